// Cameras: the main-camera lookup and screen <-> world conversion at the design resolution.
#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/components/screen.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

Camera* addCamera(Scene* s, const char* name, Vec3 pos, const char* tag = "MainCamera") {
  Node* n = s->createRoot(name);
  n->setTag(tag);
  n->setLocalPosition(pos);
  return n->addComponent<Camera>();
}

TEST(Camera, OrthographicMainCameraShowsTheDesignAreaAt1080p) {
  World w;
  Camera* cam = addCamera(w.createScene("room"), "Main Camera", {2, 1, -10});
  ASSERT_EQ(mainCamera(w), cam);
  struct Case {
    Vec3 screen;
    Vec3 world;
  } cases[] = {
      {{960, 540, 10}, {2, 1, 0}},         // centre, 10 units in front: the z = 0 plane
      {{0, 0, 10}, {2 - 9.6f, 1 - 5.4f, 0}},  // bottom-left corner: origin of screen pixels
      {{1920, 1080, 10}, {2 + 9.6f, 1 + 5.4f, 0}},
      {{1440, 270, 10}, {2 + 4.8f, 1 - 2.7f, 0}},
  };
  for (const Case& c : cases) {
    expectNear(screenToWorldPoint(w, c.screen), c.world);
    expectNear(worldToScreenPoint(w, c.world), c.screen, 1e-2f);
  }
}

TEST(Camera, HeightStaysTenPointEightUnitsAtOtherAspectRatios) {
  World w;
  w.service<Screen>().setSize(1440, 1080);  // 4:3: the sides are cut
  addCamera(w.createScene("room"), "cam", {0, 0, -10});
  expectNear(screenToWorldPoint(w, {1440, 1080, 10}), {7.2f, 5.4f, 0});
  w.service<Screen>().setSize(1280, 720);  // 16:9 at a smaller size: same view
  expectNear(screenToWorldPoint(w, {1280, 720, 10}), {9.6f, 5.4f, 0});
}

TEST(Camera, RetaggingMovesTheMainCameraAtOnce) {
  World w;
  Camera* room = addCamera(w.createScene("room"), "room cam", {0, 0, -10});
  Camera* art = addCamera(w.createScene("Pixelart"), "art cam", {100, 50, -10}, "Untagged");
  ASSERT_EQ(mainCamera(w), room);
  expectNear(screenToWorldPoint(w, {960, 540, 10}), {0, 0, 0});

  room->node()->setTag("GameCam");
  art->node()->setTag("MainCamera");
  EXPECT_EQ(mainCamera(w), art);
  Vec3 p = screenToWorldPoint(w, {1920, 540, 10});
  expectNear(p, {109.6f, 50, 0});
  expectNear(worldToScreenPoint(w, p), {1920, 540, 10}, 1e-2f);

  // Without its tag (or disabled, or inactive) a camera is not the main one.
  art->setEnabled(false);
  EXPECT_EQ(mainCamera(w), nullptr);
  art->setEnabled(true);
  art->node()->setActive(false);
  EXPECT_EQ(mainCamera(w), nullptr);
  room->node()->setTag("MainCamera");
  EXPECT_EQ(mainCamera(w), room);
}

TEST(Camera, TheTaggedCameraDrawnOnTopIsTheMainOne) {
  // A room whose camera keeps its tag, with a scene added over it: the added scene's camera
  // draws on top and is the main one; once it is gone (or at an equal depth) the room's is.
  World w;
  Camera* room = addCamera(w.createScene("room"), "room cam", {0, 0, -10});
  Camera* art = addCamera(w.createScene("Pixelart"), "art cam", {100, 50, -10});
  EXPECT_EQ(mainCamera(w), room);  // equal depths: scene order
  art->depth = 1;
  EXPECT_EQ(mainCamera(w), art);
  expectNear(screenToWorldPoint(w, {960, 540, 10}), {100, 50, 0});
  art->node()->setActive(false);
  EXPECT_EQ(mainCamera(w), room);
}

TEST(Camera, PerspectiveRoundTripAndRays) {
  World w;
  Camera* cam = addCamera(w.createScene("s"), "cam", {0, 0, -10});
  cam->orthographic = false;
  cam->fieldOfView = 60;
  Vec2 size{1920, 1080};
  // At distance 10 the half height is 10 * tan(30 deg).
  float halfH = 10 * std::tan(30 * kDegToRad);
  expectNear(cam->screenToWorld({960, 1080, 10}, size), {0, halfH, 0});
  for (Vec3 p : {Vec3{1, 2, 0}, Vec3{-3, 0.5f, 5}, Vec3{4, -2, -2}}) {
    Vec3 s = cam->worldToScreen(p, size);
    expectNear(cam->screenToWorld(s, size), p);
    // The ray through that screen point passes through the point.
    Ray r = cam->screenPointToRay(s.xy(), size);
    Vec3 toP = p - r.origin;
    expectNear(r.direction * toP.length(), toP, 1e-3f);
  }
}

TEST(Camera, RotatedCameraFollowsItsNode) {
  World w;
  Camera* cam = addCamera(w.createScene("s"), "cam", {0, 0, -10});
  cam->node()->setLocalEuler({0, 0, 90});  // screen right now points along world +y
  expectNear(cam->screenToWorld({1920, 540, 10}, {1920, 1080}), {0, 9.6f, 0});
  // Orthographic rays go straight along the view axis whatever the screen point.
  Ray r = cam->screenPointToRay({0, 0}, {1920, 1080});
  expectNear(r.direction, {0, 0, 1});
  w.step(kFrame);
}

}  // namespace
}  // namespace gh
