// 3D ray casts: a ray (usually from a camera through a screen point, Camera::screenPointToRay)
// against the textured quads of mesh renderers, reporting the texture coordinate of the hit,
// which wall painting turns into a pixel; and the ray / plane intersection the pixel-art
// canvas uses for sprites (intersectPlane in engine/components/ray.h).
#pragma once
#include <limits>

#include "engine/components/ray.h"
#include "engine/core/handle.h"

namespace gh {

class MeshRenderer;
class World;

struct RaycastHit {
  NodeRef node;
  MeshRenderer* renderer = nullptr;  ///< valid while node is
  Vec3 point;                        ///< world
  /// Texture coordinate, (0, 0) at the quad's bottom-left, (1, 1) at its top-right.
  Vec2 textureCoord;
  float distance = 0;  ///< along the ray, world units
};

/// The nearest quad of an enabled mesh renderer on an active node that the ray meets within
/// maxDistance. Both faces count; quads scaled to nothing are never hit.
bool raycastQuads(World& world, const Ray& ray, RaycastHit& hit,
                  float maxDistance = std::numeric_limits<float>::infinity());

/// The quad under a screen point (pixels, y up), through the main camera, without distance
/// limit. False when nothing is hit or there is no main camera.
bool raycastScreenPoint(World& world, Vec2 screen, RaycastHit& hit);

}  // namespace gh
