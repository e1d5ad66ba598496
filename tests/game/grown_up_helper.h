// The grown-up check in game tests: answering it by pressing the keys it asks for.
#pragma once
#include <vector>

#include "engine/components/button.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/ui/grown_up_check.h"

namespace gh::game::test {

/// Clicks, in order, the keys the showing check asks for (each key's button, without the
/// input system). False when no check is showing.
inline bool answerGrownUpCheck(World& world) {
  GrownUpCheck* check = GrownUpCheck::showing(world);
  if (!check) return false;
  std::vector<NodeRef> keys = check->answerButtons;  // a right key changes nothing in it, but be safe
  for (auto& k : keys)
    if (Node* n = k.get())
      if (auto* b = n->getComponent<Button>()) b->click();
  return true;
}

}  // namespace gh::game::test
