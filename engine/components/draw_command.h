// One frame's drawing, as data: the commands a backend turns into pixels and the frame-cost
// benchmark counts. Nothing here draws; see draw_list.h for how the list is built.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/value.h"

namespace gh {

class Camera;

enum class DrawKind : uint8_t {
  Quad,   ///< a rectangle, textured or plain (sprites, UI images, mesh quads, particles)
  Text,   ///< a text label laid out in a box
  Lines,  ///< a polyline or a set of segments, points in world space
};

/// Where text sits in its box; the usual nine anchors.
enum class TextAnchor : int {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct DrawCommand {
  DrawKind kind = DrawKind::Quad;
  /// A UI image that catches input (the event system's raycast target).
  bool raycastTarget = false;
  /// Within one camera's pass, commands are stably sorted by this (higher on top).
  int sortingOrder = 0;
  /// The node drawn (for particles: the effect's node).
  NodeRef node;
  /// Local -> world. Identity for particles and lines, which are already in world space.
  Mat4 transform;
  /// Rectangle in local units: the quad, or the text box.
  Vec2 rectMin, rectMax;
  Color color;

  // --- quads ---
  TexturePtr texture;  ///< null: a plain coloured rectangle
  /// Texture coordinates of rectMin and rectMax (0..1, origin bottom-left); a flipped sprite
  /// has them swapped.
  Vec2 uvMin{0, 0}, uvMax{1, 1};

  // --- text ---
  std::string text;
  FontPtr font;
  float fontSize = 0;  ///< in the node's local units (UI units on a canvas)
  TextAnchor anchor = TextAnchor::MiddleCenter;

  // --- lines: points [firstPoint, firstPoint + pointCount) of DrawList::points() ---
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
  float lineWidth = 0;        ///< world units
  bool lineSegments = false;  ///< pairs of points (0-1, 2-3, ...) instead of one polyline

  /// The rectangle's corners in world space: bottom-left, bottom-right, top-right, top-left.
  void corners(Vec3 out[4]) const {
    out[0] = transform.transformPoint(Vec3(rectMin.x, rectMin.y, 0));
    out[1] = transform.transformPoint(Vec3(rectMax.x, rectMin.y, 0));
    out[2] = transform.transformPoint(Vec3(rectMax.x, rectMax.y, 0));
    out[3] = transform.transformPoint(Vec3(rectMin.x, rectMax.y, 0));
  }
};

/// The commands one camera draws: [begin, end) of DrawList::commands().
struct CameraPass {
  const Camera* camera = nullptr;  ///< valid while cameraNode is alive
  NodeRef cameraNode;
  float depth = 0;
  bool clearBackground = true;
  Color backgroundColor;
  size_t begin = 0, end = 0;
};

}  // namespace gh
