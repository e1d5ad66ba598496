// Controller data: lookups, sampling of keys and frames, and the final tidy-up after building.
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace gh {

// Looks up and samples the data of an animation controller, and puts that data into the shape the
// lookups rely on. finalize() sorts keys, frames and events by time; sample() and frameAt() walk
// those lists in order and stop early, so they need it to have run first. The three find functions
// share one linear search that returns the first match, or -1.
Vec3 AnimCurve::sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Few keys per curve: a linear walk beats a binary search here.
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& b = keys[i];
    // The first key at or after t ends the segment. Two keys at the same time therefore make a
    // step: t exactly there gives the first one's value, anything later starts from the second.
    if (t > b.time) continue;
    const CurveKey& a = keys[i - 1];
    float span = b.time - a.time;
    // Keys at 0 s and 2 s sampled at 0.5 s give u = 0.25.
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    return lerp(a.value, b.value, u);
  }
  return keys.back().value;
}

int AnimClip::frameAt(float t) const {
  if (frames.empty()) return -1;
  // Starting from 0 shows the first frame even before its own time. With frames at 0, 0.1 and 0.2,
  // t = 0.15 gives 1; among equal times the last frame wins.
  int found = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].time <= t) found = static_cast<int>(i);
    else break;
  }
  return found;
}

namespace {
template <class List, class Name>
int indexOf(const List& list, std::string_view n, Name name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (name(list[i]) == n) return static_cast<int>(i);
  return -1;
}
}  // namespace

int AnimatorController::findParam(std::string_view n) const {
  return indexOf(params, n, [](const AnimParam& p) -> const std::string& { return p.name; });
}
int AnimatorController::findState(std::string_view n) const {
  return indexOf(states, n, [](const AnimState& s) -> const std::string& { return s.name; });
}
int AnimatorController::findClip(std::string_view n) const {
  return indexOf(clips, n, [](const AnimClip& c) -> const std::string& { return c.name; });
}

std::vector<std::string> AnimatorController::finalize() {
  std::vector<std::string> problems;
  for (AnimClip& c : clips) {
    // Must precede the clamping of events: std::clamp is undefined when its upper bound is below
    // its lower one.
    if (c.length < 0) c.length = 0;
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(c.frames.begin(), c.frames.end(), byTime);
    for (AnimCurve& cv : c.curves) std::stable_sort(cv.keys.begin(), cv.keys.end(), byTime);
    // An event outside the clip would never be reached: it fires at the nearest end instead.
    for (AnimEvent& e : c.events) e.time = std::clamp(e.time, 0.0f, c.length);
    std::stable_sort(c.events.begin(), c.events.end(), byTime);
  }
  auto checkTransition = [&](const AnimTransition& t, const std::string& where) {
    if (t.to < 0 || t.to >= static_cast<int>(states.size()))
      problems.push_back(where + ": transition to a state that does not exist");
    for (const AnimCondition& c : t.conditions)
      if (c.param < 0 || c.param >= static_cast<int>(params.size()))
        problems.push_back(where + ": condition on a parameter that does not exist");
  };
  for (AnimState& s : states) {
    if (s.clip >= static_cast<int>(clips.size())) {
      problems.push_back("state " + s.name + ": clip does not exist");
      // The state is kept as an empty one, so the indices that transitions hold stay valid.
      s.clip = -1;
    }
    if (s.speed < 0) s.speed = 0;
    for (const AnimTransition& t : s.transitions) checkTransition(t, "state " + s.name);
  }
  for (const AnimTransition& t : anyState) checkTransition(t, "any state");
  if (states.empty()) defaultState = -1;
  else if (defaultState < 0 || defaultState >= static_cast<int>(states.size())) defaultState = 0;
  // Drop what cannot work so that playing never indexes out of range.
  auto bad = [&](const AnimTransition& t) {
    if (t.to < 0 || t.to >= static_cast<int>(states.size())) return true;
    for (const AnimCondition& c : t.conditions)
      if (c.param < 0 || c.param >= static_cast<int>(params.size())) return true;
    return false;
  };
  // One bad condition drops the whole transition, since ignoring only that condition would let it
  // be taken more readily.
  for (AnimState& s : states) std::erase_if(s.transitions, bad);
  std::erase_if(anyState, bad);
  return problems;
}

}  // namespace gh
