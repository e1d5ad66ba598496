// BackdropPattern: see backdrop_pattern.h.
#include "game/pixelart/backdrop_pattern.h"

#include "engine/components/sprite_renderer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "game/pixelart/pixel_rules.h"
#include "game/state/game_services.h"

namespace gh::game {

// Repeats a small tile over a private copy of a sprite's texture and then swaps the copy in. start
// loads the tile and runs CreateTexture as a routine, which fills the pixels in memory, waits a
// frame, then writes them to the copy and gives the renderer a new sprite.
void BackdropPattern::describe(Reflect<BackdropPattern>& r) {
  r.field("finalPattern", &BackdropPattern::finalPattern);
  r.method("CreateTexture", &BackdropPattern::CreateTexture);
}

void BackdropPattern::start() {
  patternSprite = loadSprite(*world(), "Pattern");
  startRoutine(CreateTexture());
}

Routine BackdropPattern::CreateTexture() {
  SpriteRenderer* target = finalPattern.get();
  // If any piece is absent the routine ends here and the renderer keeps its picture.
  if (!patternSprite || !patternSprite->texture || !target || !target->sprite || !target->sprite->texture) co_return;
  const Sprite& tile = *patternSprite;
  std::vector<Color32> tilePixels = tile.texture->getPixels32();
  // Its own texture: the board picture is a shared resource.
  const Sprite& board = *target->sprite;
  TexturePtr own = board.texture->copy();
  std::vector<Color32> pixels = own->getPixels32();
  int pw = static_cast<int>(tile.w), ph = static_cast<int>(tile.h);
  int fw = static_cast<int>(board.w), fh = static_cast<int>(board.h);
  pixelart::tilePattern(tilePixels, pw, ph, pixels, fw, fh);
  co_await WaitFrame{};
  // The renderer may have gone during the wait, so the reference is looked up again instead of
  // using target.
  if (SpriteRenderer* still = finalPattern.get()) {
    own->setPixels32(pixels);
    own->apply();
    // The sprite is copied as well as the texture: setting the texture on the sprite itself would
    // change it for whoever else holds it.
    auto copy = std::make_shared<Sprite>(*still->sprite);
    copy->texture = own;
    still->sprite = copy;
  }
}

GH_REGISTER(BackdropPattern)

}  // namespace gh::game
