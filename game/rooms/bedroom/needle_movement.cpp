// The needle's drag handler.
#include "game/rooms/bedroom/needle_movement.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

void NeedleMovement::describe(Reflect<NeedleMovement>& r) {
  r.field("mPosition", &NeedleMovement::mPosition);
  r.field("worldPosition", &NeedleMovement::worldPosition);
  r.field("isToolPosSaved", &NeedleMovement::isToolPosSaved);
  r.field("toolPos", &NeedleMovement::toolPos);
  r.method("AfterEndDrag", &NeedleMovement::AfterEndDrag);
}

void NeedleMovement::onBeginDrag(PointerEvent&) {
  Node* n = node();
  if (!isToolPosSaved) {
    toolPos = n->position();
    isToolPosSaved = true;
  }
  room::playSound("Sounds/Pick");
  tween::pause(n);
  n->setLocalScale(Vec3::one());
  tween::rotateTo(n, {{"z", kTiltDegrees}, {"time", kTurnSeconds}, {"easetype", "linear"}});
  room::setColliderEnabled(n, true);
}

void NeedleMovement::onDrag(PointerEvent& e) {
  mPosition = {e.position.x, e.position.y, 0};
  Vec3 w = room::screenToWorld2D(*world(), e.position);
  worldPosition = {w.x, w.y};
  node()->setPosition(w);
}

void NeedleMovement::onEndDrag(PointerEvent&) { AfterEndDrag(); }

void NeedleMovement::AfterEndDrag() {
  Node* n = node();
  room::playSound("Sounds/Drop Brush");
  room::setColliderEnabled(n, false);
  tween::moveTo(n, {{"position", toolPos}, {"time", kReturnSeconds}, {"easetype", "linear"}});
  tween::rotateTo(n, {{"z", 0}, {"time", kReturnSeconds}, {"easetype", "linear"}});
  tween::resume(n);
}

void NeedleMovement::onBeginOverlap(Node& other) {
  if (!enabled() || !other.compareTag("Stitches")) return;
  setEnabled(false);  // the drag ends here: no drag end follows
  if (BedRoom* room = bedRoomOf(*world())) room->CollidedStitch(NodeRef(&other), toolPos);
}

GH_REGISTER(NeedleMovement)

}  // namespace gh::game
