// The canvas component: registration, and whether the UI under it is drawn.
#include "engine/components/canvas.h"

#include "engine/core/node.h"

namespace gh {

bool uiShown(const Node& node) {
  if (!node.activeInHierarchy()) return false;
  for (const Node* n = &node; n; n = n->parent())
    for (auto* canvas : n->getComponents<Canvas>())
      if (!canvas->enabled()) return false;
  return true;
}

GH_REGISTER(Canvas)
}  // namespace gh
