// Animator controllers: the data of an animation state machine, shared by every animator that
// plays it. A controller is made once (the scene loader builds it from JSON) and never changes
// afterwards; the per-node playing state lives in Animator.
//
// Parts:
//   parameters  named bool, int, float and trigger values that game code sets;
//   clips       a length, a loop flag, optional sprite frames, transform keys (position,
//               rotation, scale, alpha; linear between keys) and events (a method called by
//               name, with an optional argument, on the behaviours of the animator's node);
//   states      each plays one clip (or none) at a speed and lists its transitions;
//   transitions a target state, conditions on parameters (all must hold) and an optional exit
//               time; "any state" transitions are checked before the current state's own.
// Transitions are instant: sprite animation has nothing to blend.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace gh {

enum class AnimParamType { Bool, Int, Float, Trigger };

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Bool;
  float defaultValue = 0;  ///< bools and triggers: 0 or 1
};

enum class AnimConditionMode {
  If,        ///< bool is true / trigger is set
  IfNot,     ///< bool is false
  Greater,   ///< int or float > threshold
  Less,      ///< int or float < threshold
  Equals,    ///< int == threshold
  NotEqual,  ///< int != threshold
};

struct AnimCondition {
  int param = -1;  ///< index into AnimatorController::params
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  int to = -1;  ///< index into AnimatorController::states
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  /// Normalized time (1 = one clip length) at which the transition may happen. Below 1 on a
  /// looping clip it may happen once per loop; otherwise once the state has played that long.
  float exitTime = 1;
  /// Normalized time at which the target state starts.
  float offset = 0;
  /// Any-state transitions only: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

/// At `time` seconds into the clip, `method` is called by name with `arg` on the behaviours
/// of the animator's node.
struct AnimEvent {
  float time = 0;
  std::string method;
  Value arg;
};

struct SpriteKey {
  float time = 0;
  SpritePtr sprite;
};

enum class AnimProperty { Position, Rotation, Scale, Alpha };

struct CurveKey {
  float time = 0;
  Vec3 value;  ///< local position / Euler degrees / local scale; alpha in x
};

struct AnimCurve {
  AnimProperty property = AnimProperty::Position;
  std::vector<CurveKey> keys;  ///< by time
  /// Value at t seconds: the first key before it, the last after it, linear in between.
  Vec3 sample(float t) const;
};

struct AnimClip {
  std::string name;
  float length = 0;  ///< seconds
  bool loop = false;
  std::vector<SpriteKey> frames;  ///< by time; each shows from its time to the next one's
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  ///< by time; events at the same time keep their order
  /// Index of the frame shown at t seconds (-1 when there are no frames).
  int frameAt(float t) const;
};

struct AnimState {
  std::string name;
  int clip = -1;  ///< index into AnimatorController::clips; -1 = an empty state (length 0)
  float speed = 1;
  std::vector<AnimTransition> transitions;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimParam> params;
  std::vector<AnimClip> clips;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;
  int defaultState = 0;

  int findParam(std::string_view n) const;
  int findState(std::string_view n) const;
  int findClip(std::string_view n) const;
  /// Puts keys, frames and events in time order (stable) and clamps what lies outside a
  /// clip; returns the problems that would make the controller misbehave (bad indices).
  std::vector<std::string> finalize();
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace gh
