// Pieces of the grown-ups' screens.
#include "game/grownups/layer_parts.h"

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/state/game_services.h"
#include "game/ui/screen_layer.h"

namespace gh::game {

// Builds the grown-ups' screen layers in code and keeps them fitted to the camera.
// createScreenLayer makes a scaled canvas root with a backdrop and gives it a ScreenLayerFollower,
// whose lateUpdate refits the backdrop and a pinned child to the screen's current width. addButton
// adds a picture whose click is bound by a method's name string, the name the receiver registers
// in describe.
Node* addButton(Node* parent, const std::string& name, Vec3 position, const char* sprite, float width, float height,
                Node* receiver, const char* method, Value argument) {
  Node* b = parent->createChild(name);
  b->setLocalPosition(position);
  addPicture(b, sprite, width, height, true);
  b->addComponent<Button>()->addBinding({receiver->ref(), method, std::move(argument)});
  return b;
}

void ScreenLayerFollower::describe(Reflect<ScreenLayerFollower>&) {}

void ScreenLayerFollower::lateUpdate() {
  float width = followMainCamera(*node(), *world());
  // Without a usable width there is nothing to fit to, so the last sizes stay.
  if (width <= 0) return;
  if (Node* b = node()->findChild("Backdrop"))
    if (auto* img = b->getComponent<Image>()) img->width = width;
  if (Node* p = pinned.get()) {
    // The layer's origin is its centre, so a width of 1920 and an inset of 100 give x = 860, or
    // -860 on the left.
    const float x = width / 2 - pinInset.x;
    p->setLocalPosition({pinRight ? x : -x, kScreenLayerHalfHeight - pinInset.y, 0});
  }
}

Node* createScreenLayer(Component& host, const std::string& name, int sortingOrder, Color tint) {
  Scene* scene = host.node()->scene();
  Node* root = scene->createRoot(name);
  root->addComponent<Canvas>()->sortingOrder = sortingOrder;
  root->setLocalScale(Vec3::one() * kScreenLayerScale);
  Node* backdrop = root->createChild("Backdrop");
  // This width assumes a 16:9 screen until the follower sets the real one.
  addPicture(backdrop, "UI/Backdrops/Plain", 2 * kScreenLayerHalfHeight * 16 / 9, 2 * kScreenLayerHalfHeight, true)
      ->color = tint;
  // Run once by hand, so the layer fits before its first lateUpdate comes round.
  root->addComponent<ScreenLayerFollower>()->lateUpdate();
  return root;
}

GH_REGISTER(ScreenLayerFollower)

}  // namespace gh::game
