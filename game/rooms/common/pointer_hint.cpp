// The pointing-hand hint of the rooms.
#include "game/rooms/common/pointer_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

namespace {
// Counts idle time in update and, at idleSeconds, has showNow ask the room controller for a path
// and run the Show coroutine along it. showNow sets showing_ and routine_; Show clears them at its
// end, or hide does when a finger touches the screen. The idle count stands still while a hint
// shows, so the next one waits a full idleSeconds after it.
constexpr float kFadeSeconds = 0.25f;
constexpr float kTapSeconds = 0.35f;
constexpr float kTapScale = 0.85f;

float smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void PointerHint::describe(Reflect<PointerHint>& r) {
  r.field("room", &PointerHint::room);
  r.field("idleSeconds", &PointerHint::idleSeconds);
  r.field("moveSeconds", &PointerHint::moveSeconds);
  r.field("fingertip", &PointerHint::fingertip);
}

RoomController* PointerHint::controller() const {
  if (Node* n = room.get())
    if (auto* c = n->getComponent<RoomController>()) return c;
  // Reached when room is unset or its node carries no controller.
  return world()->findObjectOfType<RoomController>();
}

void PointerHint::start() { hide(); }

void PointerHint::hide() {
  // A routine left running would go on setting the colour and scale that are reset below.
  if (routine_) stopRoutine(routine_);
  routine_ = {};
  showing_ = false;
  room::setColor(node(), {1, 1, 1, 0});
  node()->setLocalScale(Vec3::one());
}

void PointerHint::update() {
  if (room::pointerOnScreen(*world())) {
    idle_ = 0;
    if (showing_) hide();
    return;
  }
  if (showing_) return;
  idle_ += time().deltaTime;
  if (idle_ < idleSeconds) return;
  showNow();
}

void PointerHint::showNow() {
  if (showing_) return;
  // Reset even if no hint follows, so a controller with no step to show is asked again after
  // another idleSeconds, not every frame.
  idle_ = 0;
  RoomController* c = controller();
  Vec3 from, to;
  if (c && c->hintPath(from, to)) {
    showing_ = true;
    routine_ = startRoutine(Show(from, to));
  }
}

// The points are taken by value because they must outlive showNow's locals across the waits.
Routine PointerHint::Show(Vec3 from, Vec3 to) {
  Node* n = node();
  auto place = [&](Vec3 p) { n->setPosition(Vec3{p.x, p.y, 0} - fingertip); };
  place(from);
  for (float t = 0; t < kFadeSeconds; t += time().deltaTime) {
    room::setColor(n, {1, 1, 1, t / kFadeSeconds});
    co_await WaitFrame{};
  }
  room::setColor(n, Color::white());
  // Points closer than 0.05 units count as one spot to press, so the glide is skipped.
  bool tap = room::distance2D(from, to) < 0.05f;
  if (!tap) {
    for (float t = 0; t < moveSeconds; t += time().deltaTime) {
      place(lerp(from, to, smooth(std::min(t / moveSeconds, 1.0f))));
      co_await WaitFrame{};
    }
    // The loop's last frame falls short of moveSeconds, so the end point is set exactly here.
    place(to);
  }
  // A press at the end: the hand dips and comes back up.
  for (float t = 0; t < kTapSeconds; t += time().deltaTime) {
    // The sine goes 0, 1, 0 over the tap, which takes the scale from 1 to 0.85 and back.
    float k = std::sin(kPi * t / kTapSeconds);
    n->setLocalScale(Vec3::one() * (1 - (1 - kTapScale) * k));
    co_await WaitFrame{};
  }
  n->setLocalScale(Vec3::one());
  for (float t = 0; t < kFadeSeconds; t += time().deltaTime) {
    room::setColor(n, {1, 1, 1, 1 - t / kFadeSeconds});
    co_await WaitFrame{};
  }
  room::setColor(n, {1, 1, 1, 0});
  showing_ = false;
  routine_ = {};
}

GH_REGISTER(PointerHint)

}  // namespace gh::game
