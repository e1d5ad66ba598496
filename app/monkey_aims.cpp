// The monkey's aims in colour by number.
#include "app/monkey_aims.h"

#include <string>

#include "engine/components/camera.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/pixelart/pixel_scene.h"
#include "game/state/rooms.h"

namespace gh::app {
namespace {
// Turns the colour-by-number labels that still carry the picked number into screen points for the
// monkey, and tells when the picture is finished. Both answers need the pixel art scene among the
// world's scenes and read the static state of ColourByNumber. Without that scene there are no
// points and nothing counts as finished.
Scene* pixelArtScene(World& world) {
  for (Scene* s : world.scenes())
    if (s && s->name() == game::kScenePixelart) return s;
  return nullptr;
}
}  // namespace

bool colourByNumberFinished(World& world) {
  // The total must be above zero, or a picture with nothing counted yet would pass as finished (0
  // >= 0).
  return pixelArtScene(world) && game::ColourByNumber::TotalColorsPixels > 0 &&
         game::ColourByNumber::correctColors >= game::ColourByNumber::TotalColorsPixels;
}

std::vector<Vec2> colourByNumberTargets(World& world, size_t limit) {
  std::vector<Vec2> out;
  Scene* scene = pixelArtScene(world);
  if (!scene || colourByNumberFinished(world)) return out;
  auto* picture = game::pixelart::findInScene<game::PixelArtPicture>(scene);
  SpriteRenderer* layer = picture ? picture->GreyImage.get() : nullptr;
  if (!layer || !layer->sprite || !layer->sprite->texture) return out;
  const Texture& tex = *layer->sprite->texture;
  const auto& labels = game::ColourByNumber::TextsObj;
  // One label per pixel, row by row, is what the index arithmetic below rests on. A texture of
  // width 0 passes only with no labels, so the loop never divides by zero.
  if (labels.size() != static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height)) return out;
  const std::string picked = std::to_string(game::ColourByNumber::FinalTxtIndex);
  const Vec2 size = world.service<Screen>().size();
  const float ppu = layer->sprite->pixelsPerUnit > 0 ? layer->sprite->pixelsPerUnit : 1;
  for (size_t i = 0; i < labels.size() && out.size() < limit; ++i) {
    const game::NumberLabel& l = labels[i];
    if (!l.enabled || l.text != picked) continue;
    // With a width of 32, label 70 is pixel x = 70 % 32 = 6, y = 70 / 32 = 2.
    const int x = static_cast<int>(i % static_cast<size_t>(tex.width)), y = static_cast<int>(i / static_cast<size_t>(tex.width));
    // The layer's sprite has its pivot in the middle: pixel (x, y)'s centre in local units.
    Vec3 local{(static_cast<float>(x) + 0.5f - static_cast<float>(tex.width) * 0.5f) / ppu,
               (static_cast<float>(y) + 0.5f - static_cast<float>(tex.height) * 0.5f) / ppu, 0};
    Vec3 p = worldToScreenPoint(world, layer->node()->transformPoint(local));
    // Points off the screen don't use up the limit, so later labels can still fill it.
    if (p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y) out.push_back({p.x, p.y});
  }
  return out;
}

}  // namespace gh::app
