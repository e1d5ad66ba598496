// Reduce motion, the grown-ups' corner's setting for children whom movement upsets: while it is
// on, the game makes no shakes, wiggles or flashes, and things that would fly into place
// appear or fade there instead. Each place that shakes or flies asks here first.
#pragma once

namespace gh {
class World;
}

namespace gh::game {

/// Whether the preferences ask for reduced motion ("ReduceMotion" = 1).
bool motionReduced(World& world);

}  // namespace gh::game
