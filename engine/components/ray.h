// Rays and the two intersections everything else is built from: a ray against a plane, and a
// ray against a rectangle of a node's local XY plane (sprites, UI images, textured quads).
#pragma once
#include "engine/core/math.h"

namespace gh {

/// A half line: points origin + direction * t for t >= 0. Cameras hand out unit directions.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 at(float t) const { return origin + direction * t; }
};

/// Distance t >= 0 along the ray at which it meets the plane through planePoint with that
/// normal; false when the ray is parallel to the plane or the plane lies behind the origin.
bool intersectPlane(const Ray& ray, Vec3 planePoint, Vec3 planeNormal, float& t);

/// Where the ray meets the rectangle [rectMin, rectMax] of the local XY plane of `transform`
/// (local -> world). On a hit, t is the distance along the ray and uv the position inside the
/// rectangle, (0, 0) at its bottom-left and (1, 1) at its top-right. Both faces count. A
/// rectangle squashed to a line or a point (a node scaled to zero) is never hit.
bool intersectRect(const Ray& ray, const Mat4& transform, Vec2 rectMin, Vec2 rectMax, float& t, Vec2& uv);

}  // namespace gh
