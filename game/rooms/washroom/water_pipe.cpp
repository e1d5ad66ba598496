// The suction pipe's drag handler.
#include "game/rooms/washroom/water_pipe.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/washroom/washroom.h"

namespace gh::game {

void WaterPipe::describe(Reflect<WaterPipe>& r) {
  r.field("objectRef", &WaterPipe::objectRef);
  r.field("mPosition", &WaterPipe::mPosition);
  r.field("worldPosition", &WaterPipe::worldPosition);
  r.field("isPositionSaved", &WaterPipe::isPositionSaved);
  r.field("target", &WaterPipe::target);
  r.method("DefinedAnimation", &WaterPipe::DefinedAnimation);
  r.method("WaterPipeAnimation", &WaterPipe::WaterPipeAnimation);
}

void WaterPipe::onBeginDrag(PointerEvent&) {
  drag::pickUp(*node(), objectRef, isPositionSaved);
  node()->setAsLastSibling();  // drawn above the rest of the room
}

void WaterPipe::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, target.get(), kSnapDistance)) DefinedAnimation();
}

void WaterPipe::DefinedAnimation() {
  Node* pipe = node();
  setEnabled(false);  // no more drag events, drag end included
  room::setCatchesInput(pipe, false);  // what floats under it can be taken as soon as it is free
  tween::stop(pipe);  // its paused pulse and any slide end here
  pipe->setLocalScale(Vec3::one());
  drag::snapTo(*pipe, target.get());
  room::playSound("Sounds/Water Sucking Pipe Start");
  tween::rotateBy(pipe, {{"z", kDipDegrees}, {"time", kDipSeconds}, {"easetype", "linear"}, {"oncomplete", "WaterPipeAnimation"}});
}

void WaterPipe::WaterPipeAnimation() {
  if (Washroom* room = washroomOf(*world())) room->WaterSuckingAnimation();
}

void WaterPipe::onEndDrag(PointerEvent&) { drag::letGo(*node(), objectRef, kReturnSeconds, drag::kDropSound, kOfferPulse); }

GH_REGISTER(WaterPipe)

}  // namespace gh::game
