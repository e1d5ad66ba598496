// Groups of cells of the colour-by-number picture, free of scenes: the patch a tap fills (the
// cells of one number joined edge to edge, in rings outwards from the tapped one, so the fill
// can spread) and the remaining cell of a number nearest to a point (where "where?" looks).
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/pixelart/number_labels.h"

namespace gh::game::pixelart {

/// The patch around cell (x, y) of a `columns` x `rows` picture: every cell still to colour
/// (label shown) with the same number, reached through its four side neighbours. Ring 0 is the
/// tapped cell, ring k the cells k steps away; each ring lists label indices (y * columns + x).
/// Empty when (x, y) is outside, transparent or already coloured.
std::vector<std::vector<int>> patchRings(const std::vector<NumberLabel>& labels, int columns, int rows, int x, int y);

/// The label index of the cell still to colour with that number that lies nearest to `from`
/// (cell coordinates, x right, y up), or -1 when none is left.
int nearestRemaining(const std::vector<NumberLabel>& labels, int columns, int rows, const std::string& number, Vec2 from);

}  // namespace gh::game::pixelart
