// Colour names: see colour_names.h.
#include "game/pixelart/colour_names.h"

#include <array>

namespace gh::game::pixelart {

namespace {
constexpr Vec3 rgb255(float r, float g, float b) { return {r / 255, g / 255, b / 255}; }

// Each name with one or more colours it stands for: a plain one and the soft ones the
// pictures are painted in (a pastel sky is "blue", lavender "purple", the plum outline too).
constexpr std::array<NamedColour, 42> kNames{{
    {"red", rgb255(225, 45, 45)},
    {"red", rgb255(224, 85, 74)},
    {"orange", rgb255(255, 140, 50)},
    {"orange", rgb255(255, 179, 138)},
    {"orange", rgb255(255, 122, 107)},
    {"yellow", rgb255(255, 215, 60)},
    {"yellow", rgb255(255, 211, 92)},
    {"yellow", rgb255(242, 174, 46)},
    {"green", rgb255(70, 180, 90)},
    {"green", rgb255(127, 221, 181)},
    {"green", rgb255(198, 232, 107)},
    {"green", rgb255(63, 180, 134)},
    {"green", rgb255(152, 194, 63)},
    {"blue", rgb255(60, 130, 225)},
    {"blue", rgb255(124, 200, 248)},
    {"blue", rgb255(74, 155, 221)},
    {"blue", rgb255(110, 198, 255)},
    {"purple", rgb255(140, 90, 210)},
    {"purple", rgb255(183, 156, 242)},
    {"purple", rgb255(154, 111, 224)},
    {"purple", rgb255(90, 61, 107)},
    {"purple", rgb255(141, 108, 217)},
    {"pink", rgb255(255, 130, 175)},
    {"pink", rgb255(255, 143, 177)},
    {"pink", rgb255(229, 100, 142)},
    {"brown", rgb255(150, 95, 55)},
    {"brown", rgb255(201, 139, 91)},
    {"brown", rgb255(232, 185, 140)},
    {"brown", rgb255(154, 98, 64)},
    {"brown", rgb255(169, 121, 90)},
    {"grey", rgb255(160, 158, 168)},
    {"grey", rgb255(201, 195, 211)},
    {"grey", rgb255(156, 148, 170)},
    {"black", rgb255(35, 30, 40)},
    {"white", rgb255(255, 255, 255)},
    {"white", rgb255(255, 247, 236)},
    {"light blue", rgb255(207, 235, 255)},
    {"light green", rgb255(203, 245, 226)},
    {"light pink", rgb255(255, 199, 216)},
    {"light purple", rgb255(224, 211, 255)},
    {"light yellow", rgb255(255, 237, 176)},
    {"light yellow", rgb255(243, 226, 204)},
}};

// The "red mean" distance: a cheap stand-in for a perceptual one that weighs red and blue by
// how red the pair is (greens are told apart better than raw RGB suggests).
float perceivedDistance(Vec3 a, Vec3 b) {
  const float rm = (a.x + b.x) / 2;
  const float dr = a.x - b.x, dg = a.y - b.y, db = a.z - b.z;
  return (2 + rm) * dr * dr + 4 * dg * dg + (3 - rm) * db * db;
}
}  // namespace

std::span<const NamedColour> childColourNames() { return kNames; }

std::string_view nearestColourName(Vec3 rgb) {
  const NamedColour* best = &kNames[0];
  float bestDistance = perceivedDistance(rgb, best->rgb);
  for (const NamedColour& n : kNames) {
    const float d = perceivedDistance(rgb, n.rgb);
    if (d < bestDistance) {
      best = &n;
      bestDistance = d;
    }
  }
  return best->name;
}

}  // namespace gh::game::pixelart
