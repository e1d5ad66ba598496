// Animator: parameters, transitions, event firing and pose writing.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/anim/picture_target.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh {

namespace {
// A frame may take several transitions in a row (an exit at the end of one clip, an
// immediate hop out of the next state...), but never loop for ever between states.
constexpr int kMaxHopsPerStep = 8;
// A tiny looping clip stepped by a huge frame fires its events for this many passes at most;
// the passes before are skipped.
constexpr long kMaxPassesPerStep = 64;

// The text is used in the type-mismatch warning; a value outside the enum gives "?".
const char* typeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Int: return "int";
    case AnimParamType::Float: return "float";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::describe(Reflect<Animator>& r) { r.field("speed", &Animator::speed); }

GH_REGISTER(Animator)

Animator::~Animator() {
  if (registered_ && node() && node()->world())
    if (auto* sys = node()->world()->findService<AnimatorSystem>()) sys->remove(this);
}

// ---------------------------------------------------------------- lifecycle

void Animator::onEnable() {
  world()->service<AnimatorSystem>().add(this);
  registered_ = true;
  // Only the first enabling enters the default state. After a later disable and enable, the state
  // and its time are still there and the clip goes on from where it stopped.
  if (!entered_ && controller_) {
    entered_ = true;
    enter(controller_->defaultState, 0);
  }
}

void Animator::onDisable() {
  if (auto* sys = world()->findService<AnimatorSystem>()) sys->remove(this);
  registered_ = false;
}

// Drops all parameter values and the current state. An enabled animator enters the new default
// state at once; otherwise onEnable does it later.
void Animator::setController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  entered_ = false;
  // Raised even for a null controller: if an event receiver made this call, fire() sees the change
  // and advance() stops before touching the old clip again.
  ++generation_;
  if (!controller_) return;
  // Values are kept in the order of the controller's params, so an index from findParam fits both
  // lists.
  for (const AnimParam& p : controller_->params) values_.push_back(p.defaultValue);
  if (registered_) {
    entered_ = true;
    enter(controller_->defaultState, 0);
  }
}

// ---------------------------------------------------------------- parameters

int Animator::paramIndex(std::string_view name, AnimParamType type, const char* what) const {
  std::string ctl = controller_ ? controller_->name : std::string("(none)");
  int i = controller_ ? controller_->findParam(name) : -1;
  if (i < 0) {
    // Once per name, whichever call asked: a typo in a parameter name is one problem.
    logOnce("anim:param:" + ctl + ":" + std::string(name), LogLevel::Warning,
            std::string(what) + ": animator controller " + ctl + " has no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  AnimParamType has = controller_->params[i].type;
  if (has != type) {
    // The calling method is part of the key, so setBool and getBool on the same float parameter
    // are each reported once.
    logOnce("anim:type:" + ctl + ":" + std::string(name) + what, LogLevel::Warning,
            std::string(what) + ": parameter \"" + std::string(name) + "\" of " + ctl + " is a " + typeName(has) +
                ", not a " + typeName(type));
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  int i = paramIndex(name, AnimParamType::Bool, "setBool");
  if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  int i = paramIndex(name, AnimParamType::Bool, "getBool");
  return i >= 0 && values_[i] != 0;
}
// Every parameter type is stored as a float, so integers are exact only up to 16,777,216 in size.
void Animator::setInteger(std::string_view name, int value) {
  int i = paramIndex(name, AnimParamType::Int, "setInteger");
  if (i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  int i = paramIndex(name, AnimParamType::Int, "getInteger");
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
  int i = paramIndex(name, AnimParamType::Float, "setFloat");
  if (i >= 0) values_[i] = value;
}
float Animator::getFloat(std::string_view name) const {
  int i = paramIndex(name, AnimParamType::Float, "getFloat");
  return i >= 0 ? values_[i] : 0.0f;
}
// The trigger stays set across frames until a transition that tests it is taken, or resetTrigger
// clears it.
void Animator::setTrigger(std::string_view name) {
  int i = paramIndex(name, AnimParamType::Trigger, "setTrigger");
  if (i >= 0) values_[i] = 1;
}
void Animator::resetTrigger(std::string_view name) {
  int i = paramIndex(name, AnimParamType::Trigger, "resetTrigger");
  if (i >= 0) values_[i] = 0;
}
bool Animator::hasParameter(std::string_view name) const { return controller_ && controller_->findParam(name) >= 0; }

// ---------------------------------------------------------------- state

const AnimState* Animator::state() const {
  // The index is -1 from setController until a state is entered, so callers must expect null.
  if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states.size())) return nullptr;
  return &controller_->states[state_];
}

const AnimClip* Animator::clip() const {
  const AnimState* s = state();
  if (!s || s->clip < 0) return nullptr;
  return &controller_->clips[s->clip];
}

float Animator::clipLength() const {
  const AnimClip* c = clip();
  return c ? c->length : 0.0f;
}

// The view points into the controller's own data, so it must not be kept beyond a change of
// controller.
std::string_view Animator::currentStateName() const {
  const AnimState* s = state();
  return s ? std::string_view(s->name) : std::string_view();
}

// Time is not wrapped: 2.5 s into a looping 2 s clip gives 1.25. A state without a clip, or with
// one of no length, counts as finished (1).
double Animator::normalizedTime() const {
  float len = clipLength();
  return len > 0 ? time_ / len : 1.0;
}

void Animator::play(std::string_view name, float normalizedTimeAt) {
  int i = controller_ ? controller_->findState(name) : -1;
  if (i < 0) {
    logOnce("anim:state:" + (controller_ ? controller_->name : std::string()) + ":" + std::string(name),
            LogLevel::Warning, "play: animator has no state \"" + std::string(name) + "\"");
    return;
  }
  // Marks the start as done, so that a play() made before the first enabling is not overwritten by
  // the default state in onEnable.
  entered_ = true;
  enter(i, normalizedTimeAt);
}

// Restarts even when the state is already current. The new generation tells a running advance() to
// stop, and the two -1 values make applyPose write sprite and curves again.
void Animator::enter(int stateIndex, float normalizedOffset) {
  state_ = stateIndex;
  ++generation_;
  endPassed_ = false;
  shownFrame_ = -1;
  posedAt_ = -1;
  // state_ must be set by now, as clipLength() reads the new state's clip. An offset of 0.25 in a
  // 2 s clip starts at 0.5 s; negative offsets start at 0.
  time_ = std::max(0.0f, normalizedOffset) * static_cast<double>(clipLength());
  applyPose();
}

// All conditions must hold; an empty list holds at once.
bool Animator::conditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    float v = values_[c.param];
    bool ok = false;
    switch (c.mode) {
      case AnimConditionMode::If: ok = v != 0; break;
      case AnimConditionMode::IfNot: ok = v == 0; break;
      case AnimConditionMode::Greater: ok = v > c.threshold; break;
      case AnimConditionMode::Less: ok = v < c.threshold; break;
      // Both sides are rounded to whole numbers first, so 2.4 equals 2.
      case AnimConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
      case AnimConditionMode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// The result is in clip seconds, before the speed is applied, to be compared with the horizon from
// step(). Without an exit time or a clip length the transition is due now.
double Animator::secondsUntil(const AnimTransition& t) const {
  if (!t.hasExitTime) return 0;
  const AnimClip* c = clip();
  double len = c ? c->length : 0.0;
  if (len <= 0) return 0;
  double x = t.exitTime * len;
  // An exit time below 1 comes round again in every pass of a loop. With a 2 s clip, exit time
  // 0.75 and time 2.1, x is 1.5, k is 1 and the wait is 1.5 + 2 - 2.1 = 1.4. From 1 upwards it is
  // counted from the start of the state, and once past it stays due.
  if (c->loop && t.exitTime < 1) {
    // The next moment, now or later, whose place within a pass is the exit time.
    double k = std::ceil((time_ - x) / len - 1e-9);
    if (k < 0) k = 0;
    return std::max(0.0, x + k * len - time_);
  }
  return std::max(0.0, x - time_);
}

// Finds the transition that comes due first within the horizon. On a tie the one considered first
// wins, so any-state transitions go before the state's own. Conditions are tested as they stand
// now, not at the exit moment.
const AnimTransition* Animator::pickTransition(double horizon, double& at) const {
  const AnimTransition* best = nullptr;
  double bestDelay = 0;
  auto consider = [&](const AnimTransition& t, bool anyState) {
    if (anyState && t.to == state_ && !t.canTransitionToSelf) return;
    if (!conditionsHold(t)) return;
    double d = secondsUntil(t);
    if (d > horizon + 1e-9) return;
    if (!best || d < bestDelay) {
      best = &t;
      bestDelay = d;
    }
  };
  for (const AnimTransition& t : controller_->anyState) consider(t, true);
  for (const AnimTransition& t : controller_->states[state_].transitions) consider(t, false);
  at = time_ + bestDelay;
  return best;
}

void Animator::take(const AnimTransition& t) {
  // Only the triggers this transition tests are used up; others stay set for later transitions.
  for (const AnimCondition& c : t.conditions)
    if (controller_->params[c.param].type == AnimParamType::Trigger) values_[c.param] = 0;
  enter(t.to, t.offset);
}

// ---------------------------------------------------------------- stepping

void Animator::step(float dt) {
  if (!controller_ || !state() || !isActiveAndEnabled()) return;
  double remaining = std::max(0.0f, dt);
  for (int hop = 0;; ++hop) {
    // Here remaining is in frame seconds and horizon in clip seconds. With dt 0.1 and rate 3 the
    // horizon is 0.3; an exit 0.12 ahead uses 0.04 s and leaves 0.06 s for the next state.
    double rate = std::max(0.0f, speed) * static_cast<double>(state()->speed);
    double horizon = rate * remaining;
    double at = 0;
    // After eight hops no further transition is looked for, and the rest of the frame is simply
    // played in the state reached.
    const AnimTransition* t = hop < kMaxHopsPerStep ? pickTransition(horizon, at) : nullptr;
    if (!t) {
      if (!advance(time_ + horizon)) return;
      break;
    }
    double before = time_;
    // Events before the exit moment fire first. If a receiver changed the state, the chosen
    // transition no longer applies and the step ends.
    if (at > time_ && !advance(at)) return;
    if (rate > 0) remaining = std::max(0.0, remaining - (at - before) / rate);
    take(*t);
  }
  applyPose();
}

// Moves the clock to the given clip time and fires the events from the old time up to, but not
// including, the new one. An event exactly at the new time waits for the next step, so it fires
// once. Returns false if a receiver interrupted, leaving the time as that receiver set it.
bool Animator::advance(double to) {
  const AnimClip* c = clip();
  double from = time_;
  if (!c || c->events.empty()) {
    time_ = to;
    if (c && !c->loop && to >= c->length) endPassed_ = true;
    return true;
  }
  double len = c->length;
  if (c->loop && len > 0) {
    long k1 = static_cast<long>(std::floor(to / len));
    long k0 = static_cast<long>(std::floor(from / len));
    if (k1 - k0 > kMaxPassesPerStep) k0 = k1 - kMaxPassesPerStep;
    // Start one pass early: an event at the clip's length belongs to the end of that pass.
    for (long k = std::max(0L, k0 - 1); k <= k1; ++k) {
      for (const AnimEvent& e : c->events) {
        double at = k * len + e.time;
        // In a 2 s clip, an event at 2.0 has at = 2.0 for pass 0. A step from 2.0 to 2.1 lies in
        // pass 1, and finds it only because the loop began one pass early.
        if (at < from || at >= to) continue;
        // Receivers that ask for the time see the event's own moment, not the end of the frame.
        time_ = at;
        if (!fire(e)) return false;
      }
    }
  } else {
    for (const AnimEvent& e : c->events) {
      // Events at or beyond the clip's length fire when the end is reached, and endPassed_ keeps
      // later steps from firing them again while the clock runs on.
      bool passed = e.time < len ? (e.time >= from && e.time < to) : (!endPassed_ && to >= len);
      if (!passed) continue;
      time_ = std::max(from, static_cast<double>(e.time));
      if (!fire(e)) return false;
    }
    // Set only after the loop, so that several events at the end all get their turn.
    if (to >= len) endPassed_ = true;
  }
  time_ = to;
  return true;
}

bool Animator::fire(const AnimEvent& e) {
  uint32_t gen = generation_;
  Node* n = node();
  n->sendMessage(e.method, e.arg);
  // A receiver may have switched the state, replaced the controller, or switched us off.
  return gen == generation_ && isActiveAndEnabled();
}

void Animator::applyPose() {
  const AnimClip* c = clip();
  if (!c || !node()) return;
  float len = c->length;
  // At 5 s a 2 s clip shows 1 s if it loops and its end, 2 s, if not. Wrapping is done in double,
  // so a long-running loop keeps its precision.
  float t = static_cast<float>(c->loop && len > 0 ? std::fmod(time_, static_cast<double>(len)) : std::min<double>(time_, len));
  PictureTarget pic;
  bool havePic = false;
  if (!c->frames.empty()) {
    int f = c->frameAt(t);
    // The sprite is written only when the frame changes, which also saves looking up the target on
    // the other steps.
    if (f != shownFrame_) {
      pic = findPictureTarget(*node());
      havePic = true;
      pic.setSprite(c->frames[f].sprite);
      shownFrame_ = f;
    }
  }
  // A clip held at its end gives the same time each step, so its curves are not written again.
  if (c->curves.empty() || t == posedAt_) return;
  posedAt_ = t;
  Node& n = *node();
  for (const AnimCurve& cv : c->curves) {
    Vec3 v = cv.sample(t);
    switch (cv.property) {
      case AnimProperty::Position: n.setLocalPosition(v); break;
      case AnimProperty::Rotation: n.setLocalEuler(v); break;
      case AnimProperty::Scale: n.setLocalScale(v); break;
      case AnimProperty::Alpha:
        if (!havePic) {
          pic = findPictureTarget(n);
          havePic = true;
        }
        pic.setAlpha(v.x);
        break;
    }
  }
}

}  // namespace gh
