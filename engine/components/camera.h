// Cameras: what part of the world a scene shows, and the conversions between screen points and
// world points.
//
// A camera looks along its node's forward axis (+z of the node; scenes put the camera at a
// negative z looking towards +z), with the node's +x to the right of the screen and +y up. The
// node's scale plays no part. Orthographic cameras show `orthographicSize` world units above
// and below the centre of the screen, whatever the aspect ratio (5.4 for the game's 10.8 units
// of height: 19.2 x 10.8 at 16:9, 14.4 x 10.8 at 4:3); perspective cameras have a vertical
// field of view in degrees.
//
// Screen points are pixels from the bottom-left corner, y up. In a 3D screen point the z is a
// distance in front of the camera, along its forward axis, in world units.
//
// The main camera is the enabled camera of the highest depth on an active node tagged
// "MainCamera" (the first in scene order among equal depths). It is looked up afresh on every call, so retagging a camera node changes the
// main camera at once (a room hands the role to the pixel-art scene's camera that way).
#pragma once
#include "engine/components/ray.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class World;

class Camera : public Component {
  GH_CLASS(Camera, Component)

 public:
  static void describe(Reflect<Camera>& r);

  bool orthographic = true;
  float orthographicSize = 5.4f;  ///< half the visible height, world units
  float fieldOfView = 60;         ///< vertical, degrees (perspective)
  float nearClipPlane = 0.3f;     ///< world units in front of the camera (perspective rays start here)
  float farClipPlane = 1000;
  /// Cameras draw in increasing depth; the highest depth is on top.
  float depth = 0;
  bool clearBackground = true;  ///< fill the screen with backgroundColor before drawing
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // --- orientation (from the node; scale ignored) ---
  Vec3 position() const;
  Vec3 right() const;
  Vec3 up() const;
  Vec3 forward() const;

  // --- conversions with an explicit screen size in pixels ---
  Vec3 screenToWorld(Vec3 screen, Vec2 screenSize) const;
  /// x, y in pixels; z is the distance in front of the camera (negative behind it).
  Vec3 worldToScreen(Vec3 world, Vec2 screenSize) const;
  /// Orthographic: starts on the camera's plane and runs along forward. Perspective: starts at
  /// the camera and goes through the screen point. Direction of unit length.
  Ray screenPointToRay(Vec2 screen, Vec2 screenSize) const;
  /// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
  Vec3 viewportToWorld(Vec3 viewport) const;
  Vec3 worldToViewport(Vec3 world) const;
  Ray viewportPointToRay(Vec2 viewport) const;
  /// Half the visible width and height on the plane at that distance (orthographic: any).
  Vec2 halfExtents(float distance, float aspect) const;

  // --- the same with the world's screen size (World::service<Screen>()) ---
  Vec3 screenToWorld(Vec3 screen) const;
  Vec3 worldToScreen(Vec3 world) const;
  Ray screenPointToRay(Vec2 screen) const;
  Vec3 screenToViewport(Vec3 screen) const;
  Vec3 viewportToScreen(Vec3 viewport) const;
  /// Width over height of the world's screen.
  float aspect() const;

 private:
  Vec2 screenSize() const;
};

/// The main camera, or nullptr when no enabled camera sits on an active "MainCamera" node.
Camera* mainCamera(World& world);

/// Screen point to world point through the main camera. Without a main camera: logged once,
/// and the origin comes back.
Vec3 screenToWorldPoint(World& world, Vec3 screen);
/// World point to screen point through the main camera (origin without one, logged once).
Vec3 worldToScreenPoint(World& world, Vec3 worldPoint);

}  // namespace gh
