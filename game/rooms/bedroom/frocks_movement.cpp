// The frocks' drag handler.
#include "game/rooms/bedroom/frocks_movement.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

void FrocksMovement::describe(Reflect<FrocksMovement>& r) {
  r.field("objectRef", &FrocksMovement::objectRef);
  r.field("mPosition", &FrocksMovement::mPosition);
  r.field("worldPosition", &FrocksMovement::worldPosition);
  r.field("isPositionSaved", &FrocksMovement::isPositionSaved);
  r.field("frockPos", &FrocksMovement::frockPos);
  r.method("DefinedAnimation", &FrocksMovement::DefinedAnimation);
}

void FrocksMovement::findPlace() {
  if (frockPos) return;
  BedRoom* room = bedRoomOf(*world());
  Node* cupboard = room ? room->cupboard() : nullptr;
  if (cupboard) frockPos = NodeRef(cupboard->child(static_cast<size_t>(node()->siblingIndex())));
}

// The place is taken when the handler first runs, before any drag can reorder the frocks; a
// drag that begins in that same frame finds it already set.
void FrocksMovement::onEnable() { findPlace(); }
void FrocksMovement::start() { findPlace(); }

void FrocksMovement::onBeginDrag(PointerEvent&) {
  Node* frock = node();
  drag::pickUp(*frock, objectRef, isPositionSaved);
  room::setColor(frockPos.get(), {1, 1, 1, kPreviewAlpha});
  frock->setAsLastSibling();  // drawn above the other frocks
}

void FrocksMovement::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, frockPos.get(), kSnapDistance)) DefinedAnimation();
}

void FrocksMovement::DefinedAnimation() {
  room::playSound("Sounds/Hanging Frocks");
  if (BedRoom* room = bedRoomOf(*world())) room->FrocksHanged(NodeRef(node()));
}

void FrocksMovement::onEndDrag(PointerEvent&) {
  Node* frock = node();
  // Hung in this same frame (a last move and the release arrived together): nothing to undo.
  if (frock->isDestroying()) return;
  room::setColor(frockPos.get(), {0, 0, 0, 0});
  drag::letGo(*frock, objectRef, kReturnSeconds, drag::kDropSound, kOfferPulse);
}

GH_REGISTER(FrocksMovement)

}  // namespace gh::game
