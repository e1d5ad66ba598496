// The waste items' drag handler.
#include "game/rooms/bedroom/waste_movement.h"

#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

void WasteMovement::describe(Reflect<WasteMovement>& r) {
  r.field("objectRef", &WasteMovement::objectRef);
  r.field("mPosition", &WasteMovement::mPosition);
  r.field("worldPosition", &WasteMovement::worldPosition);
  r.field("isPositionSaved", &WasteMovement::isPositionSaved);
  r.field("trash", &WasteMovement::trash);
  r.field("canUseSoftTrashSound", &WasteMovement::canUseSoftTrashSound);
  r.method("DefinedAnimation", &WasteMovement::DefinedAnimation);
  r.method("OnAnimationCompletion", &WasteMovement::OnAnimationCompletion);
}

// The bin is looked up through the parent because the items are its siblings, with the bin as
// child 0. A reference that is already set is kept.
void WasteMovement::onEnable() {
  if (trash) return;
  if (Node* group = node()->parent()) trash = NodeRef(group->child(0));
}

void WasteMovement::onBeginDrag(PointerEvent&) { drag::pickUp(*node(), objectRef, isPositionSaved); }

void WasteMovement::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, trash.get(), kSnapDistance)) DefinedAnimation();
}

// Relies on the bin's own children: child 0 marks where the item falls to and child 1 carries the
// puff. The item first snaps to the bin, then moves to the mark within kDropSeconds. If the mark
// is absent, the bin's own position is used, so the tween still runs and its completion still
// reports the item.
void WasteMovement::DefinedAnimation() {
  Node* item = node();
  Node* bin = trash.get();
  setEnabled(false);  // no more drag events for this item, drag end included
  if (!bin) return;
  drag::snapTo(*item, bin);
  item->setSiblingIndex(1);  // between the bin and its front
  if (ParticleEffect* puff = room::particle(bin->child(1))) puff->play();
  Node* drop = bin->child(0);
  tween::moveTo(item, {{"position", drop ? drop->position() : bin->position()},
                       {"time", kDropSeconds},
                       {"easetype", "linear"},
                       {"oncomplete", "OnAnimationCompletion"}});
  room::playSound(canUseSoftTrashSound ? "Sounds/Trash" : "Sounds/Trash Hard");
}

void WasteMovement::onEndDrag(PointerEvent&) { drag::letGo(*node(), objectRef, kReturnSeconds); }

// The item is reported only after the drop has ended, so it stays visible while falling. The
// message goes by name to the main camera's node, so this handler needs no knowledge of the room's
// class.
void WasteMovement::OnAnimationCompletion() {
  if (Node* cam = room::mainCameraNode(*world())) cam->sendMessage("HideTrash", NodeRef(node()));
}

GH_REGISTER(WasteMovement)

}  // namespace gh::game
