// The interface of components that put something on the screen. Each drawing component
// (sprite renderer, UI image, text, mesh quad, line mesh, particle effect) implements
// emitDraw, so that the draw list walks the tree once and asks every component once.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/components/draw_command.h"

namespace gh {

class DrawList;
class Node;

/// What the tree walk knows at a node, handed to emitDraw.
class DrawContext {
 public:
  /// False under a disabled canvas: UI (images, text) is neither drawn nor hit.
  bool uiVisible = true;
  /// Sorting order of the nearest canvas above (0 without one); UI draws with it.
  int uiSortingOrder = 0;
  /// Building the event system's hit list: only raycast-target images are wanted.
  bool raycastOnly = false;

  /// Appends a command for that node and returns it to be filled in.
  DrawCommand& add(DrawKind kind, const Node& node, int sortingOrder);
  /// Appends world-space points for a Lines command; returns the index of the first.
  uint32_t addPoints(const Vec3* pts, size_t count);
  uint32_t addPoint(Vec3 p);

 private:
  friend class DrawList;
  std::vector<DrawCommand>* commands_ = nullptr;
  std::vector<Vec3>* points_ = nullptr;
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  /// Appends this component's commands. Called only for components on active nodes; each
  /// implementation checks its own enabled flag and what it needs (a sprite, some text, ...).
  virtual void emitDraw(DrawContext& ctx) const = 0;
};

/// Component-wise product of two colours (tints).
constexpr Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace gh
