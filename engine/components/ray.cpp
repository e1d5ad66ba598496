// Ray intersections with planes and local rectangles.
#include "engine/components/ray.h"

#include <cmath>

namespace gh {

bool intersectPlane(const Ray& ray, Vec3 planePoint, Vec3 planeNormal, float& t) {
  float denom = dot(ray.direction, planeNormal);
  if (std::fabs(denom) < 1e-9f) return false;
  float d = dot(planePoint - ray.origin, planeNormal) / denom;
  if (d < 0) return false;
  t = d;
  return true;
}

bool intersectRect(const Ray& ray, const Mat4& transform, Vec2 rectMin, Vec2 rectMax, float& t, Vec2& uv) {
  Vec3 corner = transform.transformPoint(Vec3(rectMin.x, rectMin.y, 0));
  Vec3 ex = transform.transformVector(Vec3(rectMax.x - rectMin.x, 0, 0));
  Vec3 ey = transform.transformVector(Vec3(0, rectMax.y - rectMin.y, 0));
  Vec3 n = cross(ex, ey);
  if (dot(n, n) < 1e-20f) return false;
  float dist = 0;
  if (!intersectPlane(ray, corner, n, dist)) return false;
  // Solve hit - corner = u * ex + v * ey; the 2x2 normal equations also cope with shear.
  Vec3 d = ray.at(dist) - corner;
  float a = dot(ex, ex), b = dot(ex, ey), c = dot(ey, ey);
  float p = dot(d, ex), q = dot(d, ey);
  float det = a * c - b * b;
  if (std::fabs(det) < 1e-20f) return false;
  float u = (p * c - q * b) / det;
  float v = (q * a - p * b) / det;
  constexpr float kEdge = 1e-5f;  // a point on the edge counts as inside
  if (u < -kEdge || u > 1 + kEdge || v < -kEdge || v > 1 + kEdge) return false;
  t = dist;
  uv = {clamp01(u), clamp01(v)};
  return true;
}

}  // namespace gh
