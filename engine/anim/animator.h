// Animator: plays an animator controller on its node.
//
// Timing: animators are stepped by the AnimatorSystem in the tweens stage of every frame,
// after update(), routines and scheduled calls and before lateUpdate(). A parameter set in
// update() therefore takes effect in the same frame, and lateUpdate() sees the animated pose.
// Each step:
//   1. transitions: any-state transitions first, then the current state's, in their order;
//      a transition without exit time is taken at once when its conditions hold; one with an
//      exit time is taken at the moment within the frame at which its exit time is reached
//      (the rest of the frame is played in the new state, so long frames do not drift);
//      taking a transition clears the triggers its conditions used;
//   2. events: every event whose time the clip passed during the frame is called, in time
//      order, exactly once per pass: a looping clip that wraps fires the events of the end of
//      one pass and then those of the start of the next; a frame that jumps over several event
//      times calls each of them once. An event at the very end of a non-looping clip fires when
//      the clip reaches its end. In a looping clip an event at the clip's length is met at the
//      same moment as one at 0 of the next pass;
//   3. pose: the sprite frame (set on the node's sprite renderer or UI image when it changes)
//      and the transform keys (local position, rotation, scale; alpha of the renderer's or
//      image's colour).
// An animator whose node is inactive, or that is disabled, does not step; it keeps its state
// and parameters and goes on where it stopped when it is enabled again.
//
// Unknown parameter names and parameters of another type are logged once and ignored.
//
// Animator is a Behaviour rather than a plain Component for its enable and disable hooks,
// which put it on and take it off the AnimatorSystem's list; it has no update() of its own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/reflect.h"

namespace gh {

class Animator : public Behaviour {
  GH_CLASS(Animator, Behaviour)
 public:
  static void describe(Reflect<Animator>& r);
  ~Animator() override;

  /// Playback rate of the whole state machine (1 = normal). Scene field "speed".
  float speed = 1;

  /// Sets the controller: parameters take their defaults and the default state starts.
  void setController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }

  // --- parameters ---
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition that tests it is taken.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const;

  // --- state ---
  /// Jumps to a state at a normalized time (0 = its start); an unknown name is logged.
  void play(std::string_view state, float normalizedTime = 0);
  /// Name of the state playing; empty without a controller.
  std::string_view currentStateName() const;
  bool isInState(std::string_view state) const { return currentStateName() == state; }
  /// Seconds played in the current state (grows past the clip's length; not wrapped).
  double stateTime() const { return time_; }
  /// Seconds played divided by the clip's length (1 = one full pass).
  double normalizedTime() const;

  /// Advances the state machine by dt seconds of game time (the AnimatorSystem calls it;
  /// tests may too).
  void step(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  const AnimState* state() const;
  const AnimClip* clip() const;
  float clipLength() const;
  int paramIndex(std::string_view name, AnimParamType type, const char* what) const;
  bool conditionsHold(const AnimTransition& t) const;
  /// Seconds of state time from now until t may be taken; negative when it cannot be taken
  /// now or later in this state without a parameter change.
  double secondsUntil(const AnimTransition& t) const;
  const AnimTransition* pickTransition(double horizon, double& at) const;
  void enter(int stateIndex, float normalizedOffset);
  void take(const AnimTransition& t);
  /// Plays the current state from time_ to `to` (state seconds), calling the events passed.
  /// Returns false when an event changed the animator's state or stopped it.
  bool advance(double to);
  bool fire(const AnimEvent& e);
  void applyPose();

  AnimatorControllerPtr controller_;
  std::vector<float> values_;  // per parameter; bools and triggers as 0/1
  int state_ = -1;
  double time_ = 0;          // seconds in the current state, unwrapped
  bool endPassed_ = false;   // a non-looping clip has fired its end events
  uint32_t generation_ = 0;  // bumped on every state entry and controller change
  int shownFrame_ = -1;      // sprite frame last set; -1 = none yet in this state
  float posedAt_ = -1;       // clip time of the last pose written; -1 = none
  bool entered_ = false;     // the default state has been entered
  bool registered_ = false;  // in the AnimatorSystem's list
};

}  // namespace gh
