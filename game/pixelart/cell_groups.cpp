// Patches and nearest cells: see cell_groups.h.
#include "game/pixelart/cell_groups.h"

#include <cstdint>

namespace gh::game::pixelart {

// Searches a picture's label grid for cells still to colour, without changing it. patchRings
// spreads breadth first from a tapped cell, one ring for each step, while nearestRemaining scans
// the whole grid for the closest cell of a number. Both use flat indices, and return no rings or
// -1 when the grid size does not fit the label list.
std::vector<std::vector<int>> patchRings(const std::vector<NumberLabel>& labels, int columns, int rows, int x, int y) {
  std::vector<std::vector<int>> rings;
  const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  if (columns <= 0 || rows <= 0 || labels.size() < cells || x < 0 || y < 0 || x >= columns || y >= rows) return rings;
  const int start = y * columns + x;
  const NumberLabel& first = labels[static_cast<size_t>(start)];
  // Transparent pixels carry an empty text; without this test a tap on one would gather its empty
  // neighbours as a patch.
  if (!first.enabled || first.text.empty()) return rings;
  const std::string& number = first.text;
  std::vector<uint8_t> seen(cells, 0);
  seen[static_cast<size_t>(start)] = 1;
  rings.push_back({start});
  for (;;) {
    std::vector<int> next;
    // New cells go into next, not into rings, because growing rings here could move the ring being
    // read.
    for (int i : rings.back()) {
      const int cx = i % columns, cy = i / columns;
      const int around[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
      for (const auto& n : around) {
        // Tested on x and y, not on the index: with 4 columns, the cell right of index 3 would
        // otherwise be index 4, at the start of the next row.
        if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows) continue;
        const int j = n[1] * columns + n[0];
        uint8_t& s = seen[static_cast<size_t>(j)];
        if (s) continue;
        // Marked before its label is looked at, so a cell reached from two sides is examined once
        // and lands in one ring at most.
        s = 1;
        const NumberLabel& l = labels[static_cast<size_t>(j)];
        if (l.enabled && l.text == number) next.push_back(j);
      }
    }
    if (next.empty()) break;
    rings.push_back(std::move(next));
  }
  return rings;
}

int nearestRemaining(const std::vector<NumberLabel>& labels, int columns, int rows, const std::string& number, Vec2 from) {
  const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  if (columns <= 0 || rows <= 0 || labels.size() < cells || number.empty()) return -1;
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < cells; ++i) {
    const NumberLabel& l = labels[i];
    if (!l.enabled || l.text != number) continue;
    const float dx = static_cast<float>(static_cast<int>(i) % columns) - from.x;
    const float dy = static_cast<float>(static_cast<int>(i) / columns) - from.y;
    // The squared distance gives the same order without a root: from (1, 1), cell (4, 5) gives 9 +
    // 16 = 25.
    const float d = dx * dx + dy * dy;
    // Strictly less, so among equally near cells the lowest index wins.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace gh::game::pixelart
