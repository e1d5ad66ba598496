// The heart's drag handler.
#include "game/rooms/bedroom/heart_movement.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

void HeartMovement::describe(Reflect<HeartMovement>& r) {
  r.field("mPosition", &HeartMovement::mPosition);
  r.field("worldPosition", &HeartMovement::worldPosition);
  r.field("isToolPosSaved", &HeartMovement::isToolPosSaved);
  r.field("toolPos", &HeartMovement::toolPos);
  r.field("targetPoint", &HeartMovement::targetPoint);
  r.method("DefinedAnimation", &HeartMovement::DefinedAnimation);
  r.method("AfterEndDrag", &HeartMovement::AfterEndDrag);
}

void HeartMovement::onBeginDrag(PointerEvent&) {
  Node* h = node();
  if (!isToolPosSaved) {
    toolPos = h->position();
    isToolPosSaved = true;
  }
  room::playSound("Sounds/Pick");
  tween::pause(h);
  h->setLocalScale(Vec3::one());
  if (BedRoom* room = bedRoomOf(*world())) targetPoint = NodeRef(room->pillowPicture());
}

void HeartMovement::onDrag(PointerEvent& e) {
  Node* h = node();
  Node* target = targetPoint.get();
  mPosition = {e.position.x, e.position.y, 0};
  if (target && room::distance2D(h->position(), target->position()) <= kSnapDistance) {
    DefinedAnimation();
    return;
  }
  Vec3 w = room::screenToWorld2D(*world(), e.position);
  worldPosition = {w.x, w.y};
  h->setPosition(w);
}

void HeartMovement::DefinedAnimation() {
  Node* h = node();
  Node* target = targetPoint.get();
  room::playSound("Sounds/Conversation/Play Button");
  if (target) h->setPosition(target->position());
  h->setLocalScale(Vec3::one() * kPlacedScale);
  setEnabled(false);
  if (BedRoom* room = bedRoomOf(*world())) room->OnPillowWorkCompletion();
}

void HeartMovement::onEndDrag(PointerEvent&) { AfterEndDrag(); }

void HeartMovement::AfterEndDrag() {
  Node* h = node();
  room::playSound("Sounds/Drop Brush");
  tween::moveTo(h, {{"position", toolPos}, {"time", kReturnSeconds}, {"easetype", "linear"}});
  tween::resume(h);
}

GH_REGISTER(HeartMovement)

}  // namespace gh::game
