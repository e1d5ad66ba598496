// The waste items' drag handler.
#include "game/rooms/common/waste_movement.h"

#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

// Lets a waste item be dragged into its bin and gives the rooms the steps around that drag.
// armPieces switches the handlers on; when a drag brings the item close enough to the bin, onDrag
// hands over to DefinedAnimation, which switches the handler off and tweens the drop. The tween's
// end calls OnAnimationCompletion, which sends the item with HideTrash to the main camera node.
// pieceIn destroys a dropped piece and recognises the last one by the group's child count. All of
// this relies on the group's child order: bin, front, then pieces.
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

void WasteMovement::onEnable() {
  // A bin that is already set is kept; otherwise it is the first child of the item's own parent,
  // so the item must sit directly under the waste group.
  if (trash) return;
  if (Node* group = node()->parent()) trash = NodeRef(group->child(0));
}

void WasteMovement::onBeginDrag(PointerEvent&) { drag::pickUp(*node(), objectRef, isPositionSaved); }

void WasteMovement::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, trash.get(), kSnapDistance)) DefinedAnimation();
}

void WasteMovement::DefinedAnimation() {
  Node* item = node();
  Node* bin = trash.get();
  setEnabled(false);  // no more drag events for this item, drag end included
  if (!bin) return;
  drag::snapTo(*item, bin);
  item->setSiblingIndex(1);  // between the bin and its front
  if (ParticleEffect* puff = room::particle(bin->child(1))) puff->play();
  Node* drop = bin->child(0);
  // The drop aims at the bin's first child, or at the bin's own position when it has none.
  tween::moveTo(item, {{"position", drop ? drop->position() : bin->position()},
                       {"time", kDropSeconds},
                       {"easetype", "linear"},
                       {"oncomplete", "OnAnimationCompletion"}});
  room::playSound(canUseSoftTrashSound ? "Sounds/Trash" : "Sounds/Trash Hard");
}

void WasteMovement::onEndDrag(PointerEvent&) { drag::letGo(*node(), objectRef, kReturnSeconds, drag::kDropSound, kOfferPulse); }

void WasteMovement::OnAnimationCompletion() {
  if (Node* cam = room::mainCameraNode(*world())) cam->sendMessage("HideTrash", NodeRef(node()));
}

GH_REGISTER(WasteMovement)

namespace waste {

void raiseBin(Node* group, float rise) {
  if (!group) return;
  // Only children 0 and 1 move, by the same amount, so the front stays lined up with the bin while
  // the pieces stay where they lie.
  for (size_t i = 0; i < 2 && i < group->childCount(); ++i) {
    Node* n = group->child(i);
    tween::moveTo(n, {{"y", n->position().y + rise}, {"time", 1}, {"easetype", "spring"}});
  }
}

void armPieces(World& world, Node* group) {
  if (!group) return;
  for (size_t i = 2; i < group->childCount(); ++i) {
    Node* item = group->child(i);
    if (auto* h = item->getComponent<WasteMovement>()) h->setEnabled(true);
    // A random value for each piece keeps them from pulsing in step.
    room::pulse(item, 1.1f, world.random().range(0.8f, 1.2f));
  }
}

void pieceIn(World& world, Node* group, NodeRef piece, float sink, Node* controller, const char* completion) {
  if (Node* w = piece.get()) world.destroy(w);
  // The piece just removed still counts until the end of the frame: 3 children left are the
  // bin, its front and that piece, so no waste is left.
  if (!group || group->childCount() != 3) return;
  tween::moveTo(group, {{"y", group->position().y - sink},
                        {"time", 0.5f},
                        {"easetype", "linear"},
                        {"oncomplete", completion},
                        {"oncompletetarget", controller}});
}

bool hint(Node* group, Vec3& from, Vec3& to) {
  if (!group || group->isDestroying()) return false;
  Node* bin = group->child(0);
  for (size_t i = 2; bin && i < group->childCount(); ++i) {
    Node* item = group->child(i);
    auto* h = item->getComponent<WasteMovement>();
    // A piece already dropping has its handler switched off, so the hint passes over it and takes
    // the next one that can still be dragged.
    if (h && h->isActiveAndEnabled() && !item->isDestroying()) {
      from = item->position();
      to = bin->position();
      return true;
    }
  }
  return false;
}

}  // namespace waste

}  // namespace gh::game
