// The tool's drag handler.
#include "game/rooms/common/brush.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_state.h"

namespace gh::game {

void Brush::describe(Reflect<Brush>& r) {
  r.field("objectRef", &Brush::objectRef);
  r.field("mPosition", &Brush::mPosition);
  r.field("worldPosition", &Brush::worldPosition);
  r.field("isPositionSaved", &Brush::isPositionSaved);
  r.field("canMove", &Brush::canMove);
}

void Brush::onBeginDrag(PointerEvent&) {
  Node* tool = node();
  canMove = true;
  if (!isPositionSaved) {
    objectRef = tool->position();
    isPositionSaved = true;
  }
  room::playSound("Sounds/Pick");
  tween::stop(tool);  // the resting pulse ends where it is
  if (Node* cam = room::mainCameraNode(*world())) cam->sendMessage("HandOriginalPos");
  room::setColliderEnabled(tool, true);
}

void Brush::onDrag(PointerEvent& e) { drag::follow(*node(), e, {mPosition, worldPosition}); }

void Brush::onEndDrag(PointerEvent&) {
  Node* tool = node();
  canMove = false;
  room::setColliderEnabled(tool, false);
  if (Node* cam = room::mainCameraNode(*world())) cam->sendMessage("CatchBrush");
  tween::moveTo(tool, {{"position", objectRef}, {"time", kReturnSeconds}, {"easetype", "linear"}});
}

void Brush::onBeginOverlap(Node& other) {
  // Overlaps reach disabled behaviours too. While the controller holds the handler off (a
  // target being removed, the hand sliding in with the collider still armed) a touch must not
  // start a second removal.
  if (!enabled()) return;
  Node* cam = room::mainCameraNode(*world());
  // Only the current chore's targets count: other colliders of the room (stitches waiting in
  // the closed sewing panel, groups of later chores) are not dust.
  if (auto* room = cam ? cam->getComponent<RoomController>() : nullptr; room && other.parent() != room->dustType.get())
    return;
  GameState::dust = NodeRef(&other);
  if (cam) cam->sendMessage("DustFound", objectRef);
}

GH_REGISTER(Brush)

}  // namespace gh::game
