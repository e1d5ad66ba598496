// What the monkey aims at in the game's own scenes beyond what the engine sees: in colour by
// number, the cells of the picked number that are still to colour, as a child looks for the
// numbers of the colour in her hand; and whether a picture was finished.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace gh {
class World;
}

namespace gh::app {

/// Screen points of cells of the picked number still to colour in the colour-by-number
/// picture, if it is open and on screen (at most `limit`); empty otherwise, and once every
/// cell of that number is coloured (the monkey then presses the palette as before).
std::vector<Vec2> colourByNumberTargets(World& world, size_t limit = 48);

/// Whether the colour-by-number picture that is open has every cell coloured.
bool colourByNumberFinished(World& world);

}  // namespace gh::app
