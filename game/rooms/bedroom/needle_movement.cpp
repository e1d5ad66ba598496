// The needle's drag handler.
#include "game/rooms/bedroom/needle_movement.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

void NeedleMovement::describe(Reflect<NeedleMovement>& r) {
  r.field("mPosition", &NeedleMovement::mPosition);
  r.field("worldPosition", &NeedleMovement::worldPosition);
  r.field("isToolPosSaved", &NeedleMovement::isToolPosSaved);
  r.field("toolPos", &NeedleMovement::toolPos);
  r.method("AfterEndDrag", &NeedleMovement::AfterEndDrag);
}

bool NeedleMovement::ready() const {
  const BedRoom* room = bedRoomOf(*world());
  return !room || room->PosSaved;
}

void NeedleMovement::onBeginDrag(PointerEvent&) {
  // While the panel still grows the needle is not at its place yet: its resting place would
  // be taken half-way, and the opening's move would then shift it under the finger.
  carried_ = ready();
  if (!carried_) return;
  Node* n = node();
  drag::pickUp(*n, toolPos, isToolPosSaved);
  tween::rotateTo(n, {{"z", kTiltDegrees}, {"time", kTurnSeconds}, {"easetype", "linear"}});
  room::setColliderEnabled(n, true);
}

// No target to snap to: the stitches are met by the needle's collider.
void NeedleMovement::onDrag(PointerEvent& e) {
  if (carried_) drag::follow(*node(), e, {mPosition, worldPosition});
}

void NeedleMovement::onEndDrag(PointerEvent&) {
  if (!carried_) return;
  carried_ = false;
  AfterEndDrag();
}

void NeedleMovement::AfterEndDrag() {
  Node* n = node();
  room::setColliderEnabled(n, false);
  drag::letGo(*n, toolPos, kReturnSeconds, drag::kDropSound, kOfferPulse);
  tween::rotateTo(n, {{"z", 0}, {"time", kReturnSeconds}, {"easetype", "linear"}});
}

void NeedleMovement::onBeginOverlap(Node& other) {
  if (!enabled() || !other.compareTag("Stitches")) return;
  setEnabled(false);  // the drag ends here: no drag end follows
  if (BedRoom* room = bedRoomOf(*world())) room->CollidedStitch(NodeRef(&other), toolPos);
}

Vec3 NeedleMovement::pointOffsetWhenHeld() const {
  const Node* n = node();
  const BoxCollider2D* c = n ? n->getComponent<BoxCollider2D>() : nullptr;
  if (!c) return {};
  // The point's offset in world units with the needle as it is now (lying straight), then
  // turned by the tilt it takes in the hand.
  Vec3 d = n->transformPoint({c->offset.x, c->offset.y, 0}) - n->position();
  const float a = kTiltDegrees * kDegToRad;
  return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a), 0};
}

GH_REGISTER(NeedleMovement)

}  // namespace gh::game
