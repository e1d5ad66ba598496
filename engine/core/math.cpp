// Matrix helpers for node transforms.
#include "engine/core/math.h"

namespace gh {

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  const float* a = m;
  const float* b = o.m;
  if (a[3] == 0 && a[7] == 0 && a[11] == 0 && a[15] == 1 && b[3] == 0 && b[7] == 0 && b[11] == 0 && b[15] == 1) {
    // Both affine (every node transform is): the bottom rows stay 0 0 0 1, which saves more
    // than half the work of the general product.
    for (int c = 0; c < 4; ++c) {
      const float* bc = b + c * 4;
      float* rc = r.m + c * 4;
      rc[0] = a[0] * bc[0] + a[4] * bc[1] + a[8] * bc[2];
      rc[1] = a[1] * bc[0] + a[5] * bc[1] + a[9] * bc[2];
      rc[2] = a[2] * bc[0] + a[6] * bc[1] + a[10] * bc[2];
      rc[3] = 0;
    }
    r.m[12] += a[12];
    r.m[13] += a[13];
    r.m[14] += a[14];
    r.m[15] = 1;
    return r;
  }
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
      r.at(rr, c) = s;
    }
  return r;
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
