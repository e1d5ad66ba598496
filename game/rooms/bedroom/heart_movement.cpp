// The heart's drag handler.
#include "game/rooms/bedroom/heart_movement.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/drag_to_target.h"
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

// The first drag stores the resting position in toolPos, which AfterEndDrag later slides back to.
// The target is fetched again at each drag start.
void HeartMovement::onBeginDrag(PointerEvent&) {
  drag::pickUp(*node(), toolPos, isToolPosSaved);
  if (BedRoom* room = bedRoomOf(*world())) targetPoint = NodeRef(room->pillowPicture());
}

void HeartMovement::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, targetPoint.get(), kSnapDistance)) DefinedAnimation();
}

// Runs from onDrag as soon as the heart is within kSnapDistance of the picture, without waiting
// for the finger to lift. The handler is switched off before the room is told, so the release that
// follows can't reach AfterEndDrag and slide the placed heart back to where it came from.
void HeartMovement::DefinedAnimation() {
  Node* h = node();
  room::playSound("Sounds/Conversation/Play Button");
  drag::snapTo(*h, targetPoint.get());
  h->setLocalScale(Vec3::one() * kPlacedScale);
  setEnabled(false);
  if (BedRoom* room = bedRoomOf(*world())) room->OnPillowWorkCompletion();
}

void HeartMovement::onEndDrag(PointerEvent&) { AfterEndDrag(); }

void HeartMovement::AfterEndDrag() { drag::letGo(*node(), toolPos, kReturnSeconds, drag::kDropSound, kOfferPulse); }

GH_REGISTER(HeartMovement)

}  // namespace gh::game
