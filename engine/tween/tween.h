// Tween requests: animate a node's position, scale or rotation (all axes or some of them), or a
// plain value handed to a method by name, over time, with an ease curve, a loop type and calls
// by name when the tween starts, on each update and when it completes.
//
//   tween::moveTo(hand, {{"x", hand->position().x + 4}, {"time", 1}, {"easetype", "spring"},
//                        {"oncomplete", "BrushAnimation"}, {"oncompletetarget", cam}});
//   tween::scaleTo(tool, {{"scale", Vec3::one() * 1.05f}, {"time", 1}, {"looptype", "pingPong"}});
//   tween::valueTo(cover, {{"from", 1.0f}, {"to", 0.0f}, {"time", 0.5f}, {"onupdate", "SetAlpha"}});
//
// Parameters (names matched without regard to letter case; values converted as noted):
//   position / scale / rotation  target of a "to" request: a 3D vector (a 2D vector drives x and
//                     y only; scale also takes one number for all three axes), or a node whose
//                     value is read when the tween starts
//   x, y, z           one axis of the target ("to") or of the amount ("by"); only the axes given
//                     are driven, the others stay free for other tweens or code
//   amount            the change of a "by" request, a 3D vector (or 2D: x and y)
//   from, to          the ends of a value tween: numbers, 2D or 3D vectors, or colours
//   time              duration in seconds (default 1)
//   speed             units (degrees for rotation) per second; when given, the duration is the
//                     distance to cover divided by it, measured when the tween starts
//   delay             seconds to wait before starting (default 0)
//   easetype          curve name, see easing.h (default "linear"; unknown names: linear, logged)
//   looptype          "none" (default), "loop" (restart from the start value) or "pingPong"
//                     (there and back, the ease played backwards on the way back); looping
//                     tweens never complete
//   islocal           position and rotation in the parent's space instead of the world's
//                     (default false). Scale is always the local scale.
//   ignoretimescale   advance by real time instead of game time
//   oncomplete, oncompletetarget, oncompleteparams   method name, the node that receives it
//                     (default: the tweened node) and its argument
//   onstart, onstarttarget, onstartparams            the same, when the tween starts
//   onupdate, onupdatetarget, onupdateparams         the same, on every frame the tween moves;
//                     a value tween passes its new value instead of "onupdateparams"
// Calls by name are node messages (Node::sendMessage) to the target.
//
// Meaning of the requests:
//   moveTo / scaleTo / rotateTo   from the current value, read when the tween starts, to the
//                     target. Rotation works on Euler degrees and goes from the current angles
//                     to the target angles directly (0 to 270 turns 270 degrees, not -90);
//                     only a node given as the target, whose angles are read back from its
//                     matrix, is reached the short way round.
//   moveBy / scaleBy / rotateBy   add "amount" (or "x", "y", "z") to the value the node has when
//                     the tween starts. All three add; scaleBy does not multiply.
//   valueTo           from "from" to "to"; only the update call sees the value.
//   World-space rotation is taken as the parent's world rotation (read when the tween starts)
//   plus the local angles, which is exact for parents rotated about a single axis, as in 2D
//   scenes; the tween then drives the local angles.
//
// Timing, on the game clock (World::step):
//   - A tween's clock starts at the game time of the frame in which it is requested: it does not
//     advance in the frame of the request, and advances by deltaTime in every later frame.
//   - After its delay it starts: start value read, "onstart" called, value set for the time
//     left over from the delay.
//   - The final value is set exactly on the frame whose elapsed time reaches the duration, and
//     "oncomplete" is called once, on that frame, after the value was set.
//   - Loops carry the time left over at each turn, so long runs keep their phase.
//   - A paused tween does not advance (its delay neither). A tween of an inactive node waits
//     until the node is active again.
//   - A tween ends quietly (no completion) when its node is destroyed or asked to be destroyed.
//
// Replacement: when a tween starts (after its delay), every other started tween on the same node
// (paused ones included) that drives an overlapping property (same kind, position, scale or
// rotation, with a common axis) is removed without its completion call; of two such tweens
// starting in the same frame, the one requested later stays. Value tweens never replace and are
// never replaced. Tweens still waiting in their delay neither replace nor are replaced.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"

namespace gh {

class Node;

/// What a tween drives.
enum class TweenKind : uint8_t { Position, Scale, Rotation, Value };

/// One named parameter of a tween request. The name is only looked at during the request call.
struct TweenParam {
  std::string_view name;
  Value value;

  TweenParam(std::string_view n, Value v) : name(n), value(std::move(v)) {}
  TweenParam(std::string_view n, const char* text) : name(n), value(std::string(text)) {}
  TweenParam(std::string_view n, const std::string& text) : name(n), value(text) {}
  TweenParam(std::string_view n, std::string_view text) : name(n), value(std::string(text)) {}
  TweenParam(std::string_view n, Node* node) : name(n), value(NodeRef(node)) {}
  /// Numbers of any type: bool stays bool, whole numbers become int, the others float.
  template <class T>
    requires std::is_arithmetic_v<T>
  TweenParam(std::string_view n, T number) : name(n), value(fromNumber(number)) {}

 private:
  template <class T>
  static Value fromNumber(T v) {
    if constexpr (std::is_same_v<T, bool>) return Value(v);
    else if constexpr (std::is_integral_v<T>) return Value(static_cast<int>(v));
    else return Value(static_cast<float>(v));
  }
};

using TweenParams = std::vector<TweenParam>;

namespace tween {

/// Requests a tween of node (see the top of this file). A request that names nothing to
/// animate is logged and dropped; so is one for a null node.
void moveTo(Node* node, const TweenParams& params);
void moveBy(Node* node, const TweenParams& params);
void scaleTo(Node* node, const TweenParams& params);
void scaleBy(Node* node, const TweenParams& params);
void rotateTo(Node* node, const TweenParams& params);
void rotateBy(Node* node, const TweenParams& params);
void valueTo(Node* node, const TweenParams& params);

/// Removes every tween of the node, without completion calls.
void stop(Node* node);
/// Removes the node's tweens of one kind, without completion calls.
void stop(Node* node, TweenKind kind);
/// Holds every tween the node has now where it is, delays included (later requests run).
void pause(Node* node);
/// Lets the node's paused tweens go on from where they were.
void resume(Node* node);
/// Tweens of the node that have not ended (waiting, running or paused).
size_t count(const Node* node);

}  // namespace tween
}  // namespace gh
