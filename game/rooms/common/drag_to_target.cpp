// The shared drag mechanics of the rooms' drag handlers.
#include "game/rooms/common/drag_to_target.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/pointer_handlers.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game::drag {

// Moves a dragged node between its resting place, the pointer and a target. pickUp saves the rest
// and ends running tweens through hold, follow places the node at each drag event, and letGo
// tweens it back. No state is kept here: pickUp and follow write through references to the
// caller's fields.
void pickUp(Node& n, Vec3& rest, bool& saved, std::string_view sound) {
  if (!saved) {
    rest = n.position();
    saved = true;
  }
  if (!sound.empty()) room::playSound(sound);
  hold(n);
}

void hold(Node& n) {
  tween::stop(&n);
  n.setLocalScale(Vec3::one());
}

bool within(const Node& n, const Node* target, float distance) {
  return target && room::distance2D(n.position(), target->position()) <= distance;
}

bool follow(Node& n, const PointerEvent& e, Pointer p, const Node* target, float snapDistance) {
  p.screen = {e.position.x, e.position.y, 0};
  // Tests where the node stands before this event moves it, so a snap is reported one event after
  // the node comes into range, and p.world then keeps its earlier value.
  if (within(n, target, snapDistance)) return true;
  World* w = n.world();
  if (!w) return false;
  Vec3 at = room::screenToWorld2D(*w, e.position);
  p.world = {at.x, at.y};
  n.setPosition(at);
  return false;
}

void snapTo(Node& n, const Node* target) {
  if (target) n.setPosition(target->position());
}

void letGo(Node& n, Vec3 rest, float seconds, std::string_view sound, Pulse pulse) {
  if (!sound.empty()) room::playSound(sound);
  tween::moveTo(&n, {{"position", rest}, {"time", seconds}, {"easetype", "linear"}});
  startPulse(n, pulse);
}

void startPulse(Node& n, Pulse pulse) {
  if (pulse.factor > 0) room::pulse(&n, pulse.factor, pulse.seconds);
}

}  // namespace gh::game::drag
