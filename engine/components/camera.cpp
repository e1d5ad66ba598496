// Camera projection and the main-camera lookup.
#include "engine/components/camera.h"

#include <cmath>

#include "engine/components/screen.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh {

// Converts between screen pixels, viewport fractions and world points, using the node's normalised
// axes and the half size of the view at a given distance. screenToWorld and worldToScreen hold the
// maths and mirror each other; rays and the conversions between world and viewport go through
// them, and the overloads without a size take it from screenSize(). The free functions at the end
// look up the main camera on every call and forward to it.
GH_REGISTER(Camera)

void Camera::describe(Reflect<Camera>& r) {
  r.field("orthographic", &Camera::orthographic);
  r.field("orthographicSize", &Camera::orthographicSize);
  r.field("fieldOfView", &Camera::fieldOfView);
  r.field("nearClipPlane", &Camera::nearClipPlane);
  r.field("farClipPlane", &Camera::farClipPlane);
  r.field("depth", &Camera::depth);
  r.field("clearBackground", &Camera::clearBackground);
  r.field("backgroundColor", &Camera::backgroundColor);
}

namespace {
// Columns 0 to 2 of the world matrix are the node's axes multiplied by its scale. Dividing by the
// length leaves the direction alone; an axis scaled to zero has none, so the fallback is used.
Vec3 column(const Node* n, int c, Vec3 fallback) {
  if (!n) return fallback;
  const Mat4& m = n->worldMatrix();
  Vec3 v{m.at(0, c), m.at(1, c), m.at(2, c)};
  float l = v.length();
  return l > 0 ? v / l : fallback;
}
}  // namespace

Vec3 Camera::position() const { return node() ? node()->position() : Vec3{}; }
Vec3 Camera::right() const { return column(node(), 0, {1, 0, 0}); }
Vec3 Camera::up() const { return column(node(), 1, {0, 1, 0}); }
Vec3 Camera::forward() const { return column(node(), 2, {0, 0, 1}); }

Vec2 Camera::halfExtents(float distance, float aspect) const {
  // At 16:9 an orthographic size of 5.4 gives 9.6 by 5.4 at any distance. A 60 degree field of
  // view gives a half height of tan(30) * 10, about 5.77, at distance 10.
  float h = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDegToRad) * distance;
  return {h * aspect, h};
}

Vec3 Camera::viewportToWorld(Vec3 vp) const {
  Vec2 size = screenSize();
  return screenToWorld(Vec3(vp.x * size.x, vp.y * size.y, vp.z), size);
}

Vec3 Camera::screenToWorld(Vec3 s, Vec2 size) const {
  float aspect = size.y > 0 ? size.x / size.y : 1;
  float vx = size.x > 0 ? s.x / size.x : 0, vy = size.y > 0 ? s.y / size.y : 0;
  Vec2 half = halfExtents(s.z, aspect);
  // Maps 0..1 to -1..1 around the screen centre. On a 1920 x 1080 orthographic view of size 5.4,
  // pixel (1440, 270) gives fractions 0.75 and 0.25, so lx is 4.8 and ly is -2.7.
  float lx = (vx * 2 - 1) * half.x, ly = (vy * 2 - 1) * half.y;
  return position() + right() * lx + up() * ly + forward() * s.z;
}

Vec3 Camera::worldToScreen(Vec3 w, Vec2 size) const {
  float aspect = size.y > 0 ? size.x / size.y : 1;
  Vec3 rel = w - position();
  float lx = dot(rel, right()), ly = dot(rel, up()), lz = dot(rel, forward());
  // Perspective extents grow with the depth of the point itself. Behind the camera lz and both
  // extents are negative, which mirrors x and y, so callers need the sign of the returned z to
  // tell such points apart.
  Vec2 half = halfExtents(orthographic ? 1.0f : lz, aspect);
  // A perspective point level with the camera has zero extents and no projection; the screen
  // centre stands in and avoids a division by zero.
  if (half.x == 0 || half.y == 0) return {size.x * 0.5f, size.y * 0.5f, lz};
  float vx = (lx / half.x + 1) * 0.5f, vy = (ly / half.y + 1) * 0.5f;
  return {vx * size.x, vy * size.y, lz};
}

Ray Camera::screenPointToRay(Vec2 s, Vec2 size) const {
  Ray r;
  if (orthographic) {
    r.origin = screenToWorld(Vec3(s.x, s.y, 0), size);
    r.direction = forward();
  } else {
    Vec3 far = screenToWorld(Vec3(s.x, s.y, 1), size);
    Vec3 dir = (far - position()).normalized();
    // Starts on the near plane, as a camera sees nothing closer.
    float cosA = dot(dir, forward());
    // Dividing by the cosine puts the start on a flat plane rather than a sphere: with a near
    // distance of 0.3 and a cosine of 0.6, the ray starts 0.5 along its direction.
    r.origin = position() + dir * (cosA > 0 ? nearClipPlane / cosA : 0);
    r.direction = dir;
  }
  return r;
}

Ray Camera::viewportPointToRay(Vec2 vp) const {
  Vec2 size = screenSize();
  return screenPointToRay(Vec2(vp.x * size.x, vp.y * size.y), size);
}

Vec3 Camera::worldToViewport(Vec3 w) const {
  Vec2 size = screenSize();
  Vec3 s = worldToScreen(w, size);
  return {s.x / size.x, s.y / size.y, s.z};
}

Vec2 Camera::screenSize() const {
  World* w = world();
  return w ? w->service<Screen>().size() : Vec2(Screen::kDesignWidth, Screen::kDesignHeight);
}

Vec3 Camera::screenToWorld(Vec3 s) const { return screenToWorld(s, screenSize()); }
Vec3 Camera::worldToScreen(Vec3 w) const { return worldToScreen(w, screenSize()); }
Ray Camera::screenPointToRay(Vec2 s) const { return screenPointToRay(s, screenSize()); }
float Camera::aspect() const {
  Vec2 s = screenSize();
  return s.x / s.y;
}

Vec3 Camera::screenToViewport(Vec3 s) const {
  Vec2 size = screenSize();
  return {s.x / size.x, s.y / size.y, s.z};
}

Vec3 Camera::viewportToScreen(Vec3 vp) const {
  Vec2 size = screenSize();
  return {vp.x * size.x, vp.y * size.y, vp.z};
}

Camera* mainCamera(World& world) {
  // The camera drawn on top wins: a scene added over another (the pixel-art picture over a
  // room) brings a camera of a higher depth, and it is the main one while it is there, even
  // if the room's camera keeps its tag.
  Camera* found = nullptr;
  world.forEachNode(
      [&](Node& n) {
        if (!n.compareTag("MainCamera")) return true;
        // The strict comparison keeps the camera visited first when depths are equal.
        for (Camera* c : n.getComponents<Camera>())
          if (c->enabled() && !c->isDestroying() && (!found || c->depth > found->depth)) found = c;
        return true;
      },
      false);
  return found;
}

Vec3 screenToWorldPoint(World& world, Vec3 screen) {
  if (Camera* c = mainCamera(world)) return c->screenToWorld(screen);
  // worldToScreenPoint uses the same key, so the two functions share a single warning.
  logOnce("camera:no-main", LogLevel::Warning, "no main camera (no enabled camera tagged MainCamera)");
  return {};
}

Vec3 worldToScreenPoint(World& world, Vec3 w) {
  if (Camera* c = mainCamera(world)) return c->worldToScreen(w);
  logOnce("camera:no-main", LogLevel::Warning, "no main camera (no enabled camera tagged MainCamera)");
  return {};
}

}  // namespace gh
