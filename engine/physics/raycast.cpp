// Ray cast against mesh quads.
#include "engine/physics/raycast.h"

#include "engine/components/camera.h"
#include "engine/components/mesh_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh {

// Finds the nearest mesh quad along a ray by testing the enabled renderers one by one and
// shrinking the accepted distance at each hit. raycastScreenPoint supplies the ray from the main
// camera. On a miss, hit keeps its previous contents.
bool raycastQuads(World& world, const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  float best = maxDistance;
  world.forEachNode(
      [&](Node& n) {
        for (MeshRenderer* mr : n.getComponents<MeshRenderer>()) {
          if (!mr->enabled()) continue;
          Vec2 lo, hi, uv;
          mr->localRect(lo, hi);
          float t;
          // With best at 7, a quad at 9 is skipped. An equal distance passes, so a quad exactly at
          // maxDistance counts.
          if (!intersectRect(ray, n.worldMatrix(), lo, hi, t, uv) || t > best) continue;
          best = t;
          found = true;
          hit.node = NodeRef(&n);
          hit.renderer = mr;
          hit.point = ray.at(t);
          hit.textureCoord = uv;
          hit.distance = t;
        }
        return true;
      },
      false);
  return found;
}

bool raycastScreenPoint(World& world, Vec2 screen, RaycastHit& hit) {
  Camera* cam = mainCamera(world);
  return cam && raycastQuads(world, cam->screenPointToRay(screen), hit);
}

}  // namespace gh
