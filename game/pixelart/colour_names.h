// A child's name for a palette colour: the nearest of sixteen plain names (red, orange,
// yellow, green, blue, purple, pink, brown, grey, black, white and a few light ones), so that
// picking a colour can be spoken ("three — orange!") by a child who cannot read its number.
#pragma once
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace gh::game::pixelart {

struct NamedColour {
  std::string_view name;  ///< also names its spoken line, Sounds/Colours/<name>
  Vec3 rgb;               ///< 0..1
};

/// The names, each with a colour it stands for (a name may come more than once).
std::span<const NamedColour> childColourNames();

/// The name whose colour is nearest to `rgb` (0..1), by a distance that weighs the channels as
/// the eye does.
std::string_view nearestColourName(Vec3 rgb);

}  // namespace gh::game::pixelart
