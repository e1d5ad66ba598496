// CellMarks: see cell_marks.h.
#include "game/pixelart/cell_marks.h"

#include "engine/core/node.h"

namespace gh::game {

// Draws one flat quad for each listed cell in the node's local space. describe exposes just the
// look; the cells, columns, origin and offset are set from code, and emitDraw reads them afresh on
// each call.
void CellMarks::describe(Reflect<CellMarks>& r) {
  r.field("size", &CellMarks::size);
  r.field("color", &CellMarks::color);
  r.field("sortingOrder", &CellMarks::sortingOrder);
}

void CellMarks::emitDraw(DrawContext& ctx) const {
  // The columns test guards the division below. Raycast passes get no quads, so the marks do not
  // take touches.
  if (!enabled() || ctx.raycastOnly || cells.empty() || columns <= 0 || color.a <= 0) return;
  const Mat4& toWorld = node()->worldMatrix();
  const float half = size / 2;
  for (int i : cells) {
    // With 10 columns, index 23 is cell (3, 2).
    const float cx = origin.x + offset.x + static_cast<float>(i % columns);
    const float cy = origin.y + offset.y + static_cast<float>(i / columns);
    DrawCommand& q = ctx.add(DrawKind::Quad, *node(), sortingOrder);
    q.transform = toWorld;
    q.rectMin = {cx - half, cy - half};
    q.rectMax = {cx + half, cy + half};
    q.color = color;
  }
}

GH_REGISTER(CellMarks)

}  // namespace gh::game
