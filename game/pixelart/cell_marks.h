// CellMarks: squares drawn over some cells of the colour-by-number picture, for a moment:
// the cells "where?" found, flashing in the picked colour, and a cell of another number that
// wiggles when tapped. The controller fills in the cells and drives the colour, size and
// offset from a routine; the marks draw nothing while the list is empty.
//
// The node sits on the image board, so cell (x, y) of a `columns`-wide picture is the square
// of side `size` centred at `origin` + (x, y) + `offset`, in the board's units (one per pixel).
#pragma once
#include <vector>

#include "engine/components/drawable.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class CellMarks : public Component, public Drawable {
  GH_CLASS(CellMarks, Component)
 public:
  static void describe(Reflect<CellMarks>& r);

  std::vector<int> cells;  ///< label indices, y * columns + x
  int columns = 0;
  Vec2 origin;             ///< centre of cell (0, 0), local units
  Vec2 offset;             ///< added to every square (a wiggle)
  float size = 1;          ///< side of a square, local units (1 = one cell)
  Color color{1, 1, 1, 0};
  int sortingOrder = 5;

  void emitDraw(DrawContext& ctx) const override;
};

}  // namespace gh::game
