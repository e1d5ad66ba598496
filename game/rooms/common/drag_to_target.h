// Drag to a target: the mechanics the rooms' drag handlers share. A handler keeps its own
// class, reflected fields, sounds and rules (what it plays on pick-up, whether it snaps, what
// a release does) and calls these from its drag events:
//
//   void WasteMovement::onBeginDrag(PointerEvent&) {
//     drag::pickUp(*node(), objectRef, isPositionSaved);     // rest taken once, "Sounds/Pick"
//   }
//   void WasteMovement::onDrag(PointerEvent& e) {
//     if (drag::follow(*node(), e, {mPosition, worldPosition}, trash.get(), kSnapDistance))
//       DefinedAnimation();                                    // close enough: the handler's snap
//   }
//   void WasteMovement::onEndDrag(PointerEvent&) {
//     drag::letGo(*node(), objectRef, kReturnSeconds, drag::kDropSound, kPulse);  // slide back
//   }
//
// Picking a thing up stops every tween on it. A child grabs things again while they still
// slide home: a slide left running (or only paused, and resumed later by anyone) would pull
// the thing out of the finger, and its completion call (put back among the loose pieces, the
// shower's spray turned off) would land on a thing that is held, placed or gone. So nothing
// of the way home survives the pick-up; the pulse that offers the thing is started again by
// the let-go, when the handler names one.
//
// A handler that snaps to one of several targets asks drag::within for each and passes no
// target to follow; one that never snaps passes none either. Sounds default to the usual
// pick-up and drop sounds; pass another path, or an empty one for none.
#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace gh {
class Node;
struct PointerEvent;
}  // namespace gh

namespace gh::game::drag {

inline constexpr float kSnapDistance = 1;   ///< world units, in x and y
inline constexpr std::string_view kPickSound = "Sounds/Pick";
inline constexpr std::string_view kDropSound = "Sounds/Drop Brush";

/// Where a handler keeps the pointer of the last drag event (its own reflected fields).
struct Pointer {
  Vec3& screen;   ///< screen pixels, z 0
  Vec2& world;    ///< world units, through the main camera
};

/// The pulse of a thing that waits to be picked up: its scale swings to `factor` and back,
/// `seconds` each way. A factor of 0 is no pulse.
struct Pulse {
  float factor = 0;
  float seconds = 1;
};

/// Drag begin: the node's position goes into `rest` the first time (`saved` then set, and the
/// handler clears it when its rest must be taken anew); `sound` plays; every tween on the node
/// stops, completion calls included (hold), and its scale goes back to one.
void pickUp(Node& n, Vec3& rest, bool& saved, std::string_view sound = kPickSound);

/// What every pick-up does to the node itself: stops every tween on it (its pulse, a slide
/// home still under way with its completion call, a bob) and sets its scale to one. For
/// handlers that take their rest their own way.
void hold(Node& n);

/// Whether the node is within `distance` of the target, in x and y. False without a target.
bool within(const Node& n, const Node* target, float distance = kSnapDistance);

/// Drag: records the pointer. When the node is already within `snapDistance` of `target`,
/// returns true and leaves the node where it is (the handler snaps it its own way);
/// otherwise the node moves to the pointer's world point (z 0) and the result is false.
bool follow(Node& n, const PointerEvent& e, Pointer p, const Node* target = nullptr,
            float snapDistance = kSnapDistance);

/// Puts the node on the target's position (nothing without a target).
void snapTo(Node& n, const Node* target);

/// Let go away from the target: `sound` plays, the node slides back to `rest` in `seconds`,
/// linear, and pulses again when `pulse` names a pulse.
void letGo(Node& n, Vec3 rest, float seconds, std::string_view sound = kDropSound, Pulse pulse = {});

/// Starts the pulse on the node (nothing for a factor of 0).
void startPulse(Node& n, Pulse pulse);

}  // namespace gh::game::drag
