// The vase pieces' drag handler.
#include "game/rooms/livingroom/vase_parts_movement.h"

#include <cstdlib>
#include <string>

#include "engine/components/image.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/livingroom/living_room.h"

namespace gh::game {

// Carries one vase piece from the loose pile to its slot on the board, or back again. start()
// finds the pile and the slot; a drag then lifts the piece out to the board and switches off the
// handlers of the pieces left in the pile. They come on again in DefinedAnimation, when the piece
// snaps, or in SetParent, at the end of the return slide. The pile's child count is the only
// record of progress: a snap that finds it empty reports the vase to the room.
void VasePartsMovement::describe(Reflect<VasePartsMovement>& r) {
  r.field("mPosition", &VasePartsMovement::mPosition);
  r.field("worldPosition", &VasePartsMovement::worldPosition);
  r.field("partSiblingIndex", &VasePartsMovement::partSiblingIndex);
  r.field("partParent", &VasePartsMovement::partParent);
  r.field("partPosition", &VasePartsMovement::partPosition);
  r.field("target", &VasePartsMovement::target);
  r.field("isPositionSaved", &VasePartsMovement::isPositionSaved);
  r.method("DefinedAnimation", &VasePartsMovement::DefinedAnimation);
  r.method("SetParent", &VasePartsMovement::SetParent);
  r.method("ActivatingRemainingParts", &VasePartsMovement::ActivatingRemainingParts);
}

void VasePartsMovement::start() {
  Node* piece = node();
  partSiblingIndex = piece->siblingIndex();
  partParent = NodeRef(piece->parent());
  // The slot: child n of the repair board's child 1, n being the piece's name.
  Node* loose = partParent.get();
  Node* board = loose ? loose->parent() : nullptr;
  Node* slots = board ? board->child(1) : nullptr;
  const std::string& name = piece->name();
  char* end = nullptr;
  long n = std::strtol(name.c_str(), &end, 10);
  // The whole name must be a number: "3" gives slot 3, while "3a", an empty name or "-1" leaves
  // target empty, which is logged below.
  if (slots && end != name.c_str() && *end == '\0' && n >= 0) target = NodeRef(slots->child(static_cast<size_t>(n)));
  if (!target) logOnce("vase-slot:" + name, LogLevel::Error, "vase piece \"" + name + "\" names no slot of the repair board");
}

void VasePartsMovement::ActivatingRemainingParts(bool on) {
  Node* loose = partParent.get();
  if (!loose) return;
  for (size_t i = 0; i < loose->childCount(); ++i)
    if (auto* h = loose->child(i)->getComponent<VasePartsMovement>()) h->setEnabled(on);
}

void VasePartsMovement::onBeginDrag(PointerEvent&) {
  Node* piece = node();
  // Above the other pieces, and no longer one of them.
  if (Node* loose = partParent.get(); loose && piece->parent() == loose && loose->parent()) piece->setParent(loose->parent());
  // Taken once, and only after the lift above, so restOnBoard_ is in the space that the return
  // slide moves in. A catch in mid-slide keeps the first value instead of saving a point on the
  // way.
  if (!isPositionSaved) {
    partPosition = piece->position();
    restOnBoard_ = piece->localPosition();
    isPositionSaved = true;
  }
  // Caught again on its way back: the slide and its SetParent end here, or the piece would be
  // put back among the loose ones while it is held.
  drag::hold(*piece);
  piece->setLocalScale(Vec3::one() * kHeldScale);
  // This piece has already left the pile, so the loop does not reach it and its own drag goes on.
  ActivatingRemainingParts(false);
  room::playSound("Sounds/Pick");
}

void VasePartsMovement::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, target.get(), kSnapDistance)) DefinedAnimation();
}

void VasePartsMovement::DefinedAnimation() {
  setEnabled(false);  // this piece is done: no drag end may send it back
  room::setImageEnabled(target.get(), true);
  ActivatingRemainingParts(true);
  world()->destroy(node());
  // The snapped piece left the pile when its drag began, so the count covers just the others: 1
  // means the repair goes on, 0 means it is done.
  Node* loose = partParent.get();
  if (loose && loose->childCount() > 0) {
    room::playSound("Sounds/Vessel Rebonding");
    return;
  }
  room::playSound("Sounds/Bell Transition");
  if (LivingRoom* room = livingRoomOf(*world())) room->VaseCompleted();
}

void VasePartsMovement::onEndDrag(PointerEvent&) {
  Node* piece = node();
  room::playSound("Sounds/Drop Brush");
  // The other pieces stay off for these 0.2 seconds; SetParent switches them on when the slide
  // ends.
  tween::moveTo(piece, {{"position", restOnBoard_}, {"islocal", true}, {"time", kReturnSeconds}, {"easetype", "linear"}, {"oncomplete", "SetParent"}});
  piece->setLocalScale(Vec3::one());
}

void VasePartsMovement::SetParent() {
  Node* piece = node();
  if (Node* loose = partParent.get()) {
    piece->setParent(loose);
    piece->setSiblingIndex(partSiblingIndex);
  }
  ActivatingRemainingParts(true);
}

GH_REGISTER(VasePartsMovement)

}  // namespace gh::game
