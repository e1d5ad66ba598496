// The fridge items' drag handler.
#include "game/rooms/kitchen/grocery_movement.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/kitchen.h"

namespace gh::game {

void GroceryMovement::describe(Reflect<GroceryMovement>& r) {
  r.field("objectRef", &GroceryMovement::objectRef);
  r.field("mPosition", &GroceryMovement::mPosition);
  r.field("worldPosition", &GroceryMovement::worldPosition);
  r.field("trash", &GroceryMovement::trash);
  r.field("grocerySiblingIndex", &GroceryMovement::grocerySiblingIndex);
  r.method("PauseAnimation", &GroceryMovement::PauseAnimation);
  r.method("DefinedAnimation", &GroceryMovement::DefinedAnimation);
}

bool GroceryMovement::isVeg() const { return node()->compareTag(kTagVeg); }

void GroceryMovement::onEnable() {
  Node* item = node();
  // The resting place is where the item first shows. Later enablings come with the fridge
  // opened again, and an item let go just before it was closed is still on its way home then
  // (its slide waited with the panel): taking its place anew would strand it there.
  if (!restTaken_) {
    objectRef = item->position();
    restTaken_ = true;
  }
  room::pulse(item, 1.1f, world()->random().range(0.9f, 1.2f));
  tween::resume(item);
  if (Kitchen* k = kitchenOf(*world())) {
    if (isVeg()) {
      Node* places = k->shelfPlaces();
      trash = NodeRef(places ? places->child(static_cast<size_t>(item->siblingIndex())) : nullptr);
    } else {
      trash = NodeRef(k->binDrop());
    }
  }
  room::playSound("Sounds/Pick");
}

void GroceryMovement::onDisable() { PauseAnimation(); }

void GroceryMovement::PauseAnimation() {
  tween::pause(node());
  node()->setLocalScale(Vec3::one());
}

void GroceryMovement::onBeginDrag(PointerEvent&) {
  drag::hold(*node());
  if (!isVeg()) return;
  // The grocery is drawn over its neighbours while it is carried; it goes back to its place
  // among them when it is let go or placed.
  grocerySiblingIndex = node()->siblingIndex();
  node()->setAsLastSibling();
  if (Node* place = trash.get()) {
    room::setImageEnabled(place, true);
    room::setColor(place, {1, 1, 1, kPreviewAlpha});
  }
}

void GroceryMovement::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, trash.get(), kSnapDistance)) DefinedAnimation();
}

void GroceryMovement::DefinedAnimation() {
  setEnabled(false);  // no more drag events for this item, drag end included
  Kitchen* k = kitchenOf(*world());
  Node* target = trash.get();
  if (isVeg()) {
    startRoutine(SoundEffectOnPlacement("Sounds/Grocery Drop", 0));
    node()->setSiblingIndex(grocerySiblingIndex);
    if (target) node()->setPosition(target->position());
    if (k) k->OnPlacingFreshVeg(target ? target->position() : node()->position());
  } else {
    startRoutine(SoundEffectOnPlacement("Sounds/Trash Hard", kTrashSoundDelay));
    if (k) k->TrashObjectsMovement(NodeRef(node()), objectRef);
  }
}

Routine GroceryMovement::SoundEffectOnPlacement(std::string soundClip, float delay) {
  if (delay > 0) co_await WaitSeconds{delay};
  room::playSound(soundClip);
}

void GroceryMovement::onEndDrag(PointerEvent&) {
  if (isVeg()) {
    node()->setSiblingIndex(grocerySiblingIndex);
    room::setColor(trash.get(), Color::clear());
  }
  drag::letGo(*node(), objectRef, kReturnSeconds, drag::kDropSound, kOfferPulse);
}

GH_REGISTER(GroceryMovement)

}  // namespace gh::game
