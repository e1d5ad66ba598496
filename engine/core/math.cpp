// Matrix helpers for node transforms.
//
// The products work a column (four floats) at a time: column c of a * b is a's columns
// weighted by column c of b. On x86 that is a handful of SSE instructions per column; elsewhere
// the same sums are written out for the compiler. Both add the terms in the order of a plain
// row-times-column product (k = 0..3), so the vector code gives the scalar code's results.
#include "engine/core/math.h"

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#define GH_MATH_SSE 1
#endif

namespace gh {
namespace {

#if GH_MATH_SSE
using Col = __m128;
inline Col load(const float* p) { return _mm_loadu_ps(p); }
inline void store(float* p, Col c) { _mm_storeu_ps(p, c); }
inline Col scale(Col c, float k) { return _mm_mul_ps(c, _mm_set1_ps(k)); }
inline Col add(Col a, Col b) { return _mm_add_ps(a, b); }
#else
struct Col {
  float v[4];
};
inline Col load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
inline void store(float* p, Col c) {
  for (int i = 0; i < 4; ++i) p[i] = c.v[i];
}
inline Col scale(Col c, float k) { return {{c.v[0] * k, c.v[1] * k, c.v[2] * k, c.v[3] * k}}; }
inline Col add(Col a, Col b) { return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}}; }
#endif

// a0 * w0 + a1 * w1 + a2 * w2 + a3 * w3, summed left to right.
inline Col combine(Col a0, Col a1, Col a2, Col a3, const float* w) {
  return add(add(add(scale(a0, w[0]), scale(a1, w[1])), scale(a2, w[2])), scale(a3, w[3]));
}

// The rotated case of mulTrs, kept out of line so that the common unrotated case stays small.
[[gnu::noinline]] void mulTrsRotated(const Mat4& parent, Vec3 p, Vec3 e, Vec3 s, Mat4& out) {
  out = parent * Mat4::trs(p, e, s);
}

}  // namespace

Mat4 Mat4::operator*(const Mat4& o) const {
  // General and branch-free: as vector code this is cheaper than the scalar affine shortcut it
  // replaces. Where that shortcut left out products with the zeros of affine bottom rows, this
  // adds them; a zero added to a finite sum leaves its value as it was.
  const Col a0 = load(m), a1 = load(m + 4), a2 = load(m + 8), a3 = load(m + 12);
  Mat4 r;
  for (int c = 0; c < 4; ++c) store(r.m + c * 4, combine(a0, a1, a2, a3, o.m + c * 4));
  return r;
}

void Mat4::mulTrs(const Mat4& parent, const Vec3& p, const Vec3& e, const Vec3& s, Mat4& out) {
  if (e.x != 0 || e.y != 0 || e.z != 0) {
    mulTrsRotated(parent, p, e, s, out);
    return;
  }
  // Unrotated: trs is a diagonal scale plus a translation, so the product is the parent's
  // first three columns scaled and a translation column of those columns weighted by the
  // position, plus the parent's own. What is left out are products with trs's zeros, so the
  // values are those of parent * trs(p, e, s) (a zero may come out with the other sign).
  // Everything is read before anything is written, so out may be parent.
  const Col a0 = load(parent.m), a1 = load(parent.m + 4), a2 = load(parent.m + 8), a3 = load(parent.m + 12);
  const Col t = add(add(add(scale(a0, p.x), scale(a1, p.y)), scale(a2, p.z)), a3);
  const Col c0 = scale(a0, s.x), c1 = scale(a1, s.y), c2 = scale(a2, s.z);
  store(out.m, c0);
  store(out.m + 4, c1);
  store(out.m + 8, c2);
  store(out.m + 12, t);
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::transformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::rotation(Vec3 e) {
  // Rotation about z first, then x, then y (the usual order for 2D engines with 3D transforms):
  // R = Ry * Rx * Rz.
  float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
  float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
  float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
  Mat4 r;
  r.at(0, 0) = cy * cz + sy * sx * sz;
  r.at(0, 1) = -cy * sz + sy * sx * cz;
  r.at(0, 2) = sy * cx;
  r.at(1, 0) = cx * sz;
  r.at(1, 1) = cx * cz;
  r.at(1, 2) = -sx;
  r.at(2, 0) = -sy * cz + cy * sx * sz;
  r.at(2, 1) = sy * sz + cy * sx * cz;
  r.at(2, 2) = cy * cx;
  return r;
}

Mat4 Mat4::trs(Vec3 p, Vec3 e, Vec3 s) {
  Mat4 r;
  if (e.x == 0 && e.y == 0 && e.z == 0) {
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
  } else if (e.x == 0 && e.y == 0) {
    float c = std::cos(e.z * kDegToRad), sn = std::sin(e.z * kDegToRad);
    r.at(0, 0) = c * s.x;
    r.at(1, 0) = sn * s.x;
    r.at(0, 1) = -sn * s.y;
    r.at(1, 1) = c * s.y;
    r.at(2, 2) = s.z;
  } else {
    r = rotation(e);
    for (int c = 0; c < 3; ++c) {
      float k = c == 0 ? s.x : (c == 1 ? s.y : s.z);
      for (int rr = 0; rr < 3; ++rr) r.at(rr, c) *= k;
    }
  }
  r.at(0, 3) = p.x;
  r.at(1, 3) = p.y;
  r.at(2, 3) = p.z;
  return r;
}

Mat4 Mat4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  if (det == 0) return r;  // a node scaled to zero: fall back to identity rather than NaNs
  float id = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
  return r;
}

void Mat4::decompose(Vec3& p, Vec3& e, Vec3& s) const {
  p = translation();
  Vec3 c0{at(0, 0), at(1, 0), at(2, 0)}, c1{at(0, 1), at(1, 1), at(2, 1)}, c2{at(0, 2), at(1, 2), at(2, 2)};
  s = {c0.length(), c1.length(), c2.length()};
  if (dot(cross(c0, c1), c2) < 0) s.x = -s.x;  // a mirrored node keeps its mirror on x
  if (s.x != 0) c0 = c0 / s.x;
  if (s.y != 0) c1 = c1 / s.y;
  if (s.z != 0) c2 = c2 / s.z;
  // R = Ry * Rx * Rz: r12 = -sin(x).
  float sx = -c2.y;
  sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(c2.x, c2.z);
    z = std::atan2(c0.y, c1.y);
  } else {
    y = std::atan2(-c0.z, c0.x);
    z = 0;
  }
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  e = {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
  if (std::fabs(e.x - 360.0f) < 1e-4f) e.x = 0;
  if (std::fabs(e.y - 360.0f) < 1e-4f) e.y = 0;
  if (std::fabs(e.z - 360.0f) < 1e-4f) e.z = 0;
}

}  // namespace gh
