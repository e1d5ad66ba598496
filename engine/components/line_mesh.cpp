// Line mesh: points brought to world space once per frame, into the draw list's point buffer.
#include "engine/components/line_mesh.h"

#include <cmath>

#include "engine/core/node.h"

namespace gh {

// Writes the transformed points first, then adds one Lines command that refers to them by start
// index and count.
GH_REGISTER(LineMesh)

void LineMesh::describe(Reflect<LineMesh>& r) {
  r.field("points", &LineMesh::points);
  r.field("width", &LineMesh::width);
  r.field("color", &LineMesh::color);
  r.field("segments", &LineMesh::segments);
  r.field("sortingOrder", &LineMesh::sortingOrder);
}

void LineMesh::emitDraw(DrawContext& ctx) const {
  if (!enabled() || ctx.raycastOnly || points.size() < 2) return;
  const Mat4& m = node()->worldMatrix();
  uint32_t first = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    uint32_t at = ctx.addPoint(m.transformPoint(points[i]));
    // The points are added back to back, so the first index and the count describe them all.
    if (i == 0) first = at;
  }
  DrawCommand& c = ctx.add(DrawKind::Lines, *node(), sortingOrder);
  c.firstPoint = first;
  c.pointCount = static_cast<uint32_t>(points.size());
  // The absolute value keeps the width positive on a node mirrored by a negative scale.
  c.lineWidth = width * std::fabs(node()->lossyScale().x);
  c.lineSegments = segments;
  c.color = color;
}

}  // namespace gh
