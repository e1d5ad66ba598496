// EyesBlink: sprite-mesh eyes, reached through their renderer's colour field.
#include "game/frontend/eyes_blink.h"

namespace gh::game {
namespace {

// The part's renderer: the first component of the node whose class has a colour field (the
// skinned mesh of a part, or a plain sprite renderer standing in for one).
Component* partRenderer(Node* n) {
  if (!n) return nullptr;
  for (auto& c : n->components())
    if (c->classInfo().findField("color")) return c.get();
  return nullptr;
}

}  // namespace

void EyesBlink::awake() {
  if (!Instance) Instance = CompRef<EyesBlink>(node()->ref());
}

void EyesBlink::setPartAlpha(const NodeRef& part, float alpha) {
  if (Component* c = partRenderer(part.get())) c->classInfo().findField("color")->set(*c, Color(1, 1, 1, alpha));
}

void EyesBlink::hideClosedPart(const NodeRef& part) {
  if (Component* c = partRenderer(part.get())) c->setEnabled(false);
}

GH_REGISTER(EyesBlink)

}  // namespace gh::game
