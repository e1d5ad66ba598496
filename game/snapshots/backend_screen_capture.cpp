// BackendScreenCapture: draw list → backend → texture, with some nodes left out.
#include "game/snapshots/backend_screen_capture.h"

#include "engine/components/canvas.h"
#include "engine/components/draw_list.h"
#include "engine/components/screen.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/texture.h"
#include "engine/host/backend.h"

namespace gh::game {

// Draws the world into a texture without certain nodes, either at once or from a picture the
// backend prepared earlier. Both ways build their draw list here: the nodes are hidden, the list
// is built and used, and they are restored before returning, so `use` must finish with the list
// during the call.
template <class Use>
void BackendScreenCapture::withHidden(const std::vector<NodeRef>& hidden, Use use) {
  std::vector<Canvas*> canvases;
  std::vector<Node*> nodes;
  for (const NodeRef& ref : hidden) {
    Node* n = ref.get();
    // Nodes already inactive are skipped, so the restoring loops never switch on something that
    // was off before.
    if (!n || !n->activeInHierarchy()) continue;
    if (auto* c = n->getComponent<Canvas>(); c && c->enabled()) {
      c->setEnabled(false);
      canvases.push_back(c);
    } else {
      n->setActive(false);
      nodes.push_back(n);
    }
  }
  DrawList list;
  list.build(world_);
  use(list);
  for (Canvas* c : canvases) c->setEnabled(true);
  for (Node* n : nodes) n->setActive(true);
}

TexturePtr BackendScreenCapture::captureScreen(const std::vector<NodeRef>& hidden, bool opaque) {
  const Screen& screen = world_.service<Screen>();
  auto tex = std::make_shared<Texture>(screen.width(), screen.height());
  // A picture made over the last frames (the hidden layers were hidden for it too), or one
  // drawn now.
  bool ok = prepared_ && backend_.takePreparedCapture(screen.width(), screen.height(), *tex);
  // Cleared whether or not the backend delivered, so a prepared picture serves one capture at
  // most; the next one draws afresh unless `prepareCapture` succeeds again.
  prepared_ = false;
  if (!ok)
    withHidden(hidden, [&](const DrawList& list) { ok = backend_.capture(list, screen.width(), screen.height(), *tex); });
  if (!ok) return nullptr;
  if (opaque)
    for (Color32& p : tex->pixels) p.a = 255;
  tex->apply();
  return tex;
}

bool BackendScreenCapture::prepareCapture(const std::vector<NodeRef>& hidden) {
  const Screen& screen = world_.service<Screen>();
  withHidden(hidden, [&](const DrawList& list) { prepared_ = backend_.prepareCapture(list, screen.width(), screen.height()); });
  return prepared_;
}

}  // namespace gh::game
