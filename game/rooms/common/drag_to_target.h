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
//     drag::letGo(*node(), objectRef, kReturnSeconds);       // "Sounds/Drop Brush", slide back
//   }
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

/// Drag begin: the node's position goes into `rest` the first time (`saved` then set, and the
/// handler clears it when its rest must be taken anew); `sound` plays; the node's own tweens
/// pause (its pulse holds) and its scale goes back to one.
void pickUp(Node& n, Vec3& rest, bool& saved, std::string_view sound = kPickSound);

/// Whether the node is within `distance` of the target, in x and y. False without a target.
bool within(const Node& n, const Node* target, float distance = kSnapDistance);

/// Drag: records the pointer. When the node is already within `snapDistance` of `target`,
/// returns true and leaves the node where it is (the handler snaps it its own way);
/// otherwise the node moves to the pointer's world point (z 0) and the result is false.
bool follow(Node& n, const PointerEvent& e, Pointer p, const Node* target = nullptr,
            float snapDistance = kSnapDistance);

/// Puts the node on the target's position (nothing without a target).
void snapTo(Node& n, const Node* target);

/// Let go away from the target: `sound` plays, the paused tweens resume and the node slides
/// back to `rest` in `seconds`, linear.
void letGo(Node& n, Vec3 rest, float seconds, std::string_view sound = kDropSound);

}  // namespace gh::game::drag
