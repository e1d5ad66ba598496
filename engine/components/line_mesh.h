// Lines drawn through points in the node's local space: one polyline, or separate segments
// (points 0-1, 2-3, ...), as a grid of lines needs.
#pragma once
#include <vector>

#include "engine/components/drawable.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class LineMesh : public Component, public Drawable {
  GH_CLASS(LineMesh, Component)

 public:
  static void describe(Reflect<LineMesh>& r);

  std::vector<Vec3> points;  ///< local
  float width = 0.05f;       ///< local units, scaled by the node's world x scale
  Color color{0, 0, 0, 1};
  bool segments = false;     ///< pairs of points instead of one polyline
  int sortingOrder = 0;

  void emitDraw(DrawContext& ctx) const override;
};

}  // namespace gh
