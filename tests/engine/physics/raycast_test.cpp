// 3D rays from a camera: texture coordinates on mesh quads, and rays against planes.
#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/components/mesh_renderer.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/texture.h"
#include "engine/physics/raycast.h"

namespace gh {
namespace {

// Casts rays from a camera at flat quads and checks which one is hit, where and how far away. The
// fixture puts the camera at z = -10 and an 8 by 4 wall around (1, 0.5, 0), so the wall spans x -3
// to 5 and y -1.5 to 2.5. castAt projects a world point to the screen and casts back through it,
// so tests name targets in world units yet exercise both conversions.
struct Fixture {
  World w;
  Scene* s = w.createScene("room");
  Camera* cam;
  Node* wall;
  Fixture() {
    Node* c = s->createRoot("Main Camera");
    c->setTag("MainCamera");
    c->setLocalPosition({0, 0, -10});
    cam = c->addComponent<Camera>();
    wall = s->createRoot("wall");
    wall->setLocalPosition({1, 0.5f, 0});
    auto* mr = wall->addComponent<MeshRenderer>();
    mr->size = {8, 4};
    mr->material().mainTexture = Texture::create(800, 400);
  }
  bool castAt(Vec3 worldPoint, RaycastHit& hit) {
    Vec2 screen = mainCamera(w)->worldToScreen(worldPoint).xy();
    return raycastScreenPoint(w, screen, hit);
  }
};

TEST(Raycast, ReportsTheTextureCoordinateUnderAScreenPoint) {
  Fixture f;
  struct Case {
    Vec3 world;
    Vec2 uv;
  } cases[] = {
      {{1, 0.5f, 0}, {0.5f, 0.5f}},        // centre
      {{-3, -1.5f, 0}, {0, 0}},            // bottom-left corner
      {{-2, 2, 0}, {0.125f, 0.875f}},      // near the top-left
      {{4.6f, -1, 0}, {0.95f, 0.125f}},
  };
  // A coordinate is the offset from the bottom-left corner over the size: (4.6, -1) gives 7.6 / 8
  // = 0.95 and 0.5 / 4 = 0.125. The distance stays 10 off centre because these rays run parallel.
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(f.castAt(c.world, hit));
    EXPECT_EQ(hit.node.get(), f.wall);
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.world.x, 1e-4f);
    EXPECT_NEAR(hit.distance, 10, 1e-4f);
  }
  RaycastHit miss;
  EXPECT_FALSE(f.castAt({5.5f, 0, 0}, miss));
}

TEST(Raycast, WorksThroughPerspectiveAndRotatedQuads) {
  Fixture f;
  f.cam->orthographic = false;
  f.wall->setLocalEuler({0, 0, 90});  // turned a quarter: the texture's u now runs up the screen
  RaycastHit hit;
  // Three units above the centre is local x = 3 after the turn, so u = (3 + 4) / 8. Unturned, the
  // wall would end at y = 2.5 and be missed.
  ASSERT_TRUE(f.castAt({1, 0.5f + 3, 0}, hit));
  EXPECT_NEAR(hit.textureCoord.x, 7.0f / 8, 1e-3f);
  EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-3f);
}

TEST(Raycast, NearestQuadWinsAndHiddenOnesAreMissed) {
  Fixture f;
  Node* front = f.s->createRoot("front");
  front->setLocalPosition({1, 0.5f, -2});
  front->addComponent<MeshRenderer>()->size = {1, 1};
  RaycastHit hit;
  ASSERT_TRUE(f.castAt({1, 0.5f, 0}, hit));
  EXPECT_EQ(hit.node.get(), front);
  EXPECT_NEAR(hit.distance, 8, 1e-4f);

  front->setLocalScale({0, 0, 0});  // a panel closed by scaling it to nothing
  ASSERT_TRUE(f.castAt({1, 0.5f, 0}, hit));
  EXPECT_EQ(hit.node.get(), f.wall);
  f.wall->getComponent<MeshRenderer>()->setEnabled(false);
  EXPECT_FALSE(f.castAt({1, 0.5f, 0}, hit));
}

TEST(Raycast, RayAgainstAPlane) {
  Ray r{{0, 0, -10}, Vec3{1, 0, 1}.normalized()};
  float t = 0;
  // The plane is 12 units ahead in z and the ray gains x as fast as z, so it lands at x = 12.
  ASSERT_TRUE(intersectPlane(r, {0, 0, 2}, {0, 0, -1}, t));
  EXPECT_NEAR(r.at(t).x, 12, 1e-4f);
  EXPECT_FALSE(intersectPlane(r, {0, 0, -20}, {0, 0, 1}, t));  // behind the origin
  EXPECT_FALSE(intersectPlane({{0, 0, 0}, {1, 0, 0}}, {0, 0, 5}, {0, 0, 1}, t));  // parallel
}

}  // namespace
}  // namespace gh
