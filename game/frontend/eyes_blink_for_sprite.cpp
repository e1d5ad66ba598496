// EyesBlinkForSprite: sprite eyes, coloured through their SpriteRenderer.
#include "game/frontend/eyes_blink_for_sprite.h"

#include "engine/components/sprite_renderer.h"

namespace gh::game {

void EyesBlinkForSprite::awake() {
  // A later blinker takes the place only if the earlier one is gone when it wakes.
  if (!Instance) Instance = CompRef<EyesBlinkForSprite>(node()->ref());
}

void EyesBlinkForSprite::setPartAlpha(const NodeRef& part, float alpha) {
  Node* n = part.get();
  if (!n) return;
  // The whole colour is replaced, so a tint set on the sprite is lost.
  if (auto* sr = n->getComponent<SpriteRenderer>()) sr->color = Color(1, 1, 1, alpha);
}

void EyesBlinkForSprite::hideClosedPart(const NodeRef& part) { setPartAlpha(part, 0); }

GH_REGISTER(EyesBlinkForSprite)

}  // namespace gh::game
