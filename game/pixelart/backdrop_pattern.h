// BackdropPattern: fills the texture of a sprite renderer with a repeated tile (the resource
// "Pattern"), the soft pattern behind the pixel picture. The renderer gets its own copy of its
// texture first, so the picture it was loaded from stays as it is for everyone else.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class SpriteRenderer;
}

namespace gh::game {

class BackdropPattern : public Behaviour {
  GH_CLASS(BackdropPattern, Behaviour)
 public:
  static void describe(Reflect<BackdropPattern>& r);

  CompRef<SpriteRenderer> finalPattern;
  SpritePtr patternSprite;

  void start() override;
  Routine CreateTexture();
};

}  // namespace gh::game
