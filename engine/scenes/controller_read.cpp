// Reading animator controllers (inline in a scene or prefab, or in their own .json file under
// the resources). The format is in assets/scenes/README.md.
#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/scenes/readers.h"
#include "engine/scenes/scene_reader.h"

namespace gh {

namespace {

// Builds an AnimatorController from JSON, written inline or kept in a file. readControllerValue
// tells the two apart and shares controllers from files through ctx.controllers; both ways end in
// readController, which runs a new ControllerReader. Its read() fills the parameters, clips and
// states before any transition, because transitions and conditions are stored as indices looked up
// by name in those lists. Problems go to the LoadReport with their place in the JSON, and whatever
// could be read is kept.
class ControllerReader {
 public:
  ControllerReader(LoadContext& ctx, LoadReport& report) : ctx_(ctx), report_(report) {}

  // The result is never null: for a value that is not an object it is a controller with only its
  // name, on which finalize() has not run. c_ points into the controller being built, so the
  // helper methods may only be used during this call.
  AnimatorControllerPtr read(const Json& v, const std::string& where, const std::string& name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c_ = c.get();
    if (!v.is_object()) {
      report_.add(where, "expected an animator controller object, found " + jsonDescribe(v));
      return c;
    }
    // Parameters, clips and states first: transitions and "default" refer to them by name.
    if (auto it = v.find("parameters"); it != v.end()) readParams(*it, jsonChild(where, "parameters"));
    if (auto it = v.find("clips"); it != v.end()) readClips(*it, jsonChild(where, "clips"));
    if (auto it = v.find("states"); it != v.end()) {
      // Two passes over the same object: all the names are declared first, so a state can have a
      // transition to one that comes later, such as "idle" to a "run" written below it.
      declareStates(*it, jsonChild(where, "states"));
      readStates(*it, jsonChild(where, "states"));
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      std::string w = jsonChild(where, key);
      // The first three were read above; "comment" is accepted without a report so that files can
      // carry notes.
      if (key == "parameters" || key == "clips" || key == "states" || key == "comment") continue;
      if (key == "default") {
        // A value of the wrong type becomes -1 just like an unknown name, so one test covers both.
        // defaultState then keeps the value it had.
        int s = it.value().is_string() ? c->findState(it.value().get<std::string>()) : -1;
        if (s < 0) report_.add(w, "expected the name of a state, found " + jsonDescribe(it.value()));
        else c->defaultState = s;
      } else if (key == "anyState") {
        readTransitions(it.value(), w, c->anyState, true);
      } else {
        report_.add(w, "unknown key \"" + key + "\" in an animator controller (parameters, clips, states, default, anyState)");
      }
    }
    if (c->states.empty()) report_.add(where, "animator controller without states");
    // Runs last, when the lists and the transitions are complete. Each problem it returns is
    // reported at the place of the whole controller.
    for (const std::string& p : c->finalize()) report_.add(where, p);
    return c;
  }

 private:
  // A parameter is given either by a default value, which also sets its type, or by the name of a
  // type, which leaves the default of a new AnimParam.
  void readParams(const Json& v, const std::string& where) {
    if (!v.is_object()) return report_.add(where, "expected {\"name\": default, ...}, found " + jsonDescribe(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
      const Json& d = it.value();
      AnimParam p;
      p.name = it.key();
      // Defaults are stored as floats whatever the type: true gives a Bool with 1, 3 an Int with
      // 3, and 0.5 a Float with 0.5. The whole-number test comes before the float test so that 3
      // becomes an Int.
      if (d.is_boolean()) p.type = AnimParamType::Bool, p.defaultValue = d.get<bool>() ? 1.f : 0.f;
      else if (d.is_number_integer() || d.is_number_unsigned()) p.type = AnimParamType::Int, p.defaultValue = d.get<float>();
      else if (jsonIsFloat(d)) p.type = AnimParamType::Float, p.defaultValue = d.get<float>();
      else if (d == "trigger") p.type = AnimParamType::Trigger;
      else if (d == "bool") p.type = AnimParamType::Bool;
      else if (d == "int") p.type = AnimParamType::Int;
      else if (d == "float") p.type = AnimParamType::Float;
      else {
        report_.add(jsonChild(where, it.key()),
                    "expected a default (true/false, a whole number, a number) or \"bool\", \"int\", \"float\", "
                    "\"trigger\", found " + jsonDescribe(d));
        continue;
      }
      c_->params.push_back(std::move(p));
    }
  }

  void readClips(const Json& v, const std::string& where) {
    if (!v.is_object()) return report_.add(where, "expected {\"clip name\": {...}, ...}, found " + jsonDescribe(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
      AnimClip clip;
      clip.name = it.key();
      readClip(it.value(), jsonChild(where, it.key()), clip);
      // The clip is added even when its body was bad, so that states naming it still find it and
      // do not cause a second report.
      c_->clips.push_back(std::move(clip));
    }
  }

  void readClip(const Json& v, const std::string& where, AnimClip& clip) {
    if (!v.is_object()) return report_.add(where, "expected a clip object, found " + jsonDescribe(v));
    // Set only by a valid "length". A refused one is reported, and the length is then derived as
    // if the key were absent.
    bool hasLength = false;
    float derived = 0;
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      const Json& val = it.value();
      std::string w = jsonChild(where, key);
      if (key == "length") {
        if (jsonIsFloat(val) && val.get<float>() >= 0) clip.length = val.get<float>(), hasLength = true;
        else report_.add(w, "expected seconds (a number, 0 or more), found " + jsonDescribe(val));
      } else if (key == "loop") {
        if (val.is_boolean()) clip.loop = val.get<bool>();
        else report_.add(w, "expected true or false, found " + jsonDescribe(val));
      } else if (key == "frames") {
        // Keeps the length that the frames fill. It is used only after the loop, so "length" may
        // come before or after "frames".
        derived = std::max(derived, readFrames(val, w, clip));
      } else if (key == "keys") {
        readKeys(val, w, clip);
      } else if (key == "events") {
        readEvents(val, w, clip);
      } else {
        report_.add(w, "unknown key \"" + key + "\" in a clip (length, loop, frames, keys, events)");
      }
    }
    if (!hasLength) {
      // Without a length the clip lasts until its last key, frame or event.
      for (auto& f : clip.frames) derived = std::max(derived, f.time);
      for (auto& cv : clip.curves)
        for (auto& k : cv.keys) derived = std::max(derived, k.time);
      for (auto& e : clip.events) derived = std::max(derived, e.time);
      clip.length = derived;
    }
    // Checked after the length is derived, so it also catches a looping clip whose only key is at
    // time 0. The clip is reported but kept.
    if (clip.loop && clip.length <= 0) report_.add(where, "a looping clip needs a length above 0");
  }

  // Returns null after each report. Unlike a sprite field of a component, null in the JSON is not
  // accepted as "no sprite" here.
  SpritePtr sprite(const Json& v, const std::string& where) {
    if (!v.is_string()) {
      report_.add(where, "expected a sprite resource path, found " + jsonDescribe(v));
      return nullptr;
    }
    std::string path = v.get<std::string>();
    SpritePtr s = ctx_.resources ? ctx_.resources->sprite(path) : nullptr;
    if (!s) report_.add(where, "resource not found \"" + path + "\"");
    return s;
  }

  /// Returns the length the frames fill (count / fps for the fps forms, else 0).
  float readFrames(const Json& v, const std::string& where, AnimClip& clip) {
    if (v.is_array()) {
      // [[time, "sprite"], ...]
      for (size_t i = 0; i < v.size(); ++i) {
        const Json& e = v[i];
        std::string w = jsonChild(where, i);
        if (!e.is_array() || e.size() != 2 || !jsonIsFloat(e[0])) {
          report_.add(w, "expected [time, \"sprite path\"], found " + jsonDescribe(e));
          continue;
        }
        // A missing picture keeps its place in time (it shows nothing) so the others keep theirs.
        clip.frames.push_back({e[0].get<float>(), sprite(e[1], jsonChild(w, 1))});
      }
      // Zero means that the frames set no length of their own; readClip then uses the time of the
      // last one.
      return 0;
    }
    if (!v.is_object()) {
      report_.add(where, "expected {\"fps\", \"folder\"}, {\"fps\", \"sprites\"} or [[time, sprite], ...], found " +
                             jsonDescribe(v));
      return 0;
    }
    float fps = 0;
    auto f = v.find("fps");
    // fps divides below, so it must be above 0. The test for a missing key comes first because f
    // must not be read when it is the end iterator.
    if (f == v.end() || !jsonIsFloat(*f) || f->get<float>() <= 0) {
      report_.add(jsonChild(where, "fps"), "expected frames per second above 0, found " +
                                               (f == v.end() ? std::string("nothing") : jsonDescribe(*f)));
      return 0;
    }
    fps = f->get<float>();
    // The pictures are collected first and timed after the loop, since a frame's time depends on
    // its index in the full list.
    std::vector<SpritePtr> list;
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      std::string w = jsonChild(where, key);
      if (key == "fps") continue;
      if (key == "folder") {
        if (!it.value().is_string()) {
          report_.add(w, "expected a folder resource path, found " + jsonDescribe(it.value()));
          continue;
        }
        std::string folder = it.value().get<std::string>();
        if (ctx_.resources) list = ctx_.resources->sprites(folder);
        if (list.empty()) report_.add(w, "no sprites in folder \"" + folder + "\"");
      } else if (key == "sprites") {
        if (!it.value().is_array()) {
          report_.add(w, "expected an array of sprite paths, found " + jsonDescribe(it.value()));
          continue;
        }
        // A sprite that is not found is added as null and keeps its slot. At 10 fps the third
        // picture still starts at 0.2 when the second is missing.
        for (size_t i = 0; i < it.value().size(); ++i) list.push_back(sprite(it.value()[i], jsonChild(w, i)));
      } else {
        report_.add(w, "unknown key \"" + key + "\" in frames (fps, folder, sprites)");
      }
    }
    // Frame i starts at i / fps. Three pictures at 10 fps start at 0, 0.1 and 0.2, and the
    // returned length of 0.3 leaves the last one its full tenth of a second.
    for (size_t i = 0; i < list.size(); ++i) clip.frames.push_back({static_cast<float>(i) / fps, list[i]});
    return static_cast<float>(list.size()) / fps;
  }

  // Makes one curve for each known property. A bad key is reported and skipped, and the other keys
  // of the curve stay.
  void readKeys(const Json& v, const std::string& where, AnimClip& clip) {
    if (!v.is_object())
      return report_.add(where, "expected {\"position\" | \"rotation\" | \"scale\" | \"alpha\": [[time, value], ...]}, found " +
                                    jsonDescribe(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      std::string w = jsonChild(where, key);
      AnimCurve cv;
      if (key == "position") cv.property = AnimProperty::Position;
      else if (key == "rotation") cv.property = AnimProperty::Rotation;
      else if (key == "scale") cv.property = AnimProperty::Scale;
      else if (key == "alpha") cv.property = AnimProperty::Alpha;
      else {
        report_.add(w, "unknown key \"" + key + "\" in keys (position, rotation, scale, alpha)");
        continue;
      }
      const Json& list = it.value();
      if (!list.is_array()) {
        report_.add(w, "expected [[time, value], ...], found " + jsonDescribe(list));
        continue;
      }
      for (size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        std::string kw = jsonChild(w, i);
        if (!k.is_array() || k.size() != 2 || !jsonIsFloat(k[0])) {
          report_.add(kw, "expected [time, value], found " + jsonDescribe(k));
          continue;
        }
        // This key hides the property name of the same name from the outer loop; inside this block
        // it means the curve key.
        CurveKey key{k[0].get<float>(), {}};
        if (!keyValue(cv.property, k[1], jsonChild(kw, 1), key.value)) continue;
        cv.keys.push_back(key);
      }
      // A curve left without usable keys is not added, so each curve made here has at least one
      // key.
      if (!cv.keys.empty()) clip.curves.push_back(std::move(cv));
    }
  }

  // Every property is stored as a Vec3, whatever form it was written in: an alpha of 0.5 becomes
  // {0.5, 0, 0}, a rotation of 90 becomes {0, 0, 90} and a scale of 2 becomes {2, 2, 2}. When it
  // returns false the report is already made.
  bool keyValue(AnimProperty p, const Json& v, const std::string& where, Vec3& out) {
    Vec3 vec;
    switch (p) {
      case AnimProperty::Alpha:
        if (jsonIsFloat(v)) return out = {v.get<float>(), 0, 0}, true;
        report_.add(where, "expected an alpha (a number), found " + jsonDescribe(v));
        return false;
      case AnimProperty::Rotation:
        if (jsonIsFloat(v)) return out = {0, 0, v.get<float>()}, true;
        if (jsonVec3(v, vec)) return out = vec, true;
        report_.add(where, "expected [x, y, z] degrees or one number (about z), found " + jsonDescribe(v));
        return false;
      case AnimProperty::Scale:
        if (jsonIsFloat(v)) return out = Vec3{1, 1, 1} * v.get<float>(), true;
        if (jsonVec3(v, vec)) {
          // With two numbers the depth must stay unscaled, so [2, 3] becomes {2, 3, 1}.
          if (v.size() == 2) vec.z = 1;
          return out = vec, true;
        }
        report_.add(where, "expected [x, y, z], [x, y] or one number, found " + jsonDescribe(v));
        return false;
      case AnimProperty::Position:
        if (jsonVec3(v, vec)) return out = vec, true;
        report_.add(where, "expected [x, y, z] or [x, y], found " + jsonDescribe(v));
        return false;
    }
    return false;
  }

  // An event is added only when each known key in it had a good value and both the time and the
  // method are there. Unknown keys are reported but do not drop it.
  void readEvents(const Json& v, const std::string& where, AnimClip& clip) {
    if (!v.is_array()) return report_.add(where, "expected [{\"time\", \"method\", \"arg\"}, ...], found " + jsonDescribe(v));
    for (size_t i = 0; i < v.size(); ++i) {
      const Json& e = v[i];
      std::string w = jsonChild(where, i);
      if (!e.is_object()) {
        report_.add(w, "expected {\"time\", \"method\", \"arg\"}, found " + jsonDescribe(e));
        continue;
      }
      AnimEvent ev;
      bool ok = true, hasTime = false;
      for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& key = it.key();
        std::string kw = jsonChild(w, key);
        if (key == "time") {
          if (jsonIsFloat(it.value())) ev.time = it.value().get<float>(), hasTime = true;
          else ok = false, report_.add(kw, "expected seconds (a number), found " + jsonDescribe(it.value()));
        } else if (key == "method") {
          if (it.value().is_string() && !it.value().get<std::string>().empty()) ev.method = it.value().get<std::string>();
          else ok = false, report_.add(kw, "expected a method name, found " + jsonDescribe(it.value()));
        } else if (key == "arg") {
          // Unlike readBindings, this passes no argNode and hasArgNode, so ev.arg is the only
          // place for an event's argument.
          if (!readArgValue(it.value(), kw, ctx_, report_, ev.arg)) ok = false;
        } else {
          report_.add(kw, "unknown key \"" + key + "\" in an event (time, method, arg)");
        }
      }
      // ok is tested first so that an event with a bad time, already reported at its key, is not
      // reported again as having none.
      if (ok && (!hasTime || ev.method.empty())) {
        report_.add(w, "an event needs a \"time\" and a \"method\"");
        ok = false;
      }
      if (ok) clip.events.push_back(std::move(ev));
    }
  }

  void declareStates(const Json& v, const std::string& where) {
    if (!v.is_object()) return report_.add(where, "expected {\"state name\": {...}, ...}, found " + jsonDescribe(v));
    // A state starts with clip -1 (none), speed 1 and no transitions; readStates fills in what the
    // JSON gives.
    for (auto it = v.begin(); it != v.end(); ++it) c_->states.push_back(AnimState{it.key(), -1, 1, {}});
  }

  void readStates(const Json& v, const std::string& where) {
    // No report is needed, as declareStates has already made it for the same value.
    if (!v.is_object()) return;
    size_t i = 0;
    // i pairs each JSON entry with the state that declareStates made from it, which works because
    // both loops walk the same unchanged object. It advances in the loop header so that a skipped
    // body does not shift the states after it.
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      // The reference stays valid through the loop because nothing adds to c_->states any more;
      // readTransitions adds only to the transitions of this state.
      AnimState& s = c_->states[i];
      std::string w = jsonChild(where, it.key());
      const Json& body = it.value();
      if (!body.is_object()) {
        report_.add(w, "expected a state object, found " + jsonDescribe(body));
        continue;
      }
      for (auto jt = body.begin(); jt != body.end(); ++jt) {
        const std::string& key = jt.key();
        std::string kw = jsonChild(w, key);
        if (key == "clip") {
          int c = jt.value().is_string() ? c_->findClip(jt.value().get<std::string>()) : -1;
          if (c < 0) report_.add(kw, "expected the name of a clip, found " + jsonDescribe(jt.value()));
          else s.clip = c;
        } else if (key == "speed") {
          if (jsonIsFloat(jt.value()) && jt.value().get<float>() >= 0) s.speed = jt.value().get<float>();
          else report_.add(kw, "expected a speed (a number, 0 or more), found " + jsonDescribe(jt.value()));
        } else if (key == "transitions") {
          readTransitions(jt.value(), kw, s.transitions, false);
        } else {
          report_.add(kw, "unknown key \"" + key + "\" in a state (clip, speed, transitions)");
        }
      }
    }
  }

  // Serves both the states and the controller's anyState list. The flag only decides whether
  // "canTransitionToSelf" is a known key.
  void readTransitions(const Json& v, const std::string& where, std::vector<AnimTransition>& out, bool anyState) {
    if (!v.is_array()) return report_.add(where, "expected an array of transitions, found " + jsonDescribe(v));
    for (size_t i = 0; i < v.size(); ++i) {
      const Json& t = v[i];
      std::string w = jsonChild(where, i);
      if (!t.is_object()) {
        report_.add(w, "expected a transition object, found " + jsonDescribe(t));
        continue;
      }
      AnimTransition tr;
      bool ok = true;
      for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& key = it.key();
        const Json& val = it.value();
        std::string kw = jsonChild(w, key);
        if (key == "to") {
          tr.to = val.is_string() ? c_->findState(val.get<std::string>()) : -1;
          if (tr.to < 0) ok = false, report_.add(kw, "expected the name of a state, found " + jsonDescribe(val));
        } else if (key == "when") {
          // One bad condition drops the whole transition. Kept without it, the transition would be
          // taken in cases the author of the file had excluded.
          if (!readConditions(val, kw, tr.conditions)) ok = false;
        } else if (key == "exitTime") {
          // The flag is stored beside the number because 0 is a valid exit time and could not
          // stand for "none".
          if (jsonIsFloat(val) && val.get<float>() >= 0) tr.hasExitTime = true, tr.exitTime = val.get<float>();
          else ok = false, report_.add(kw, "expected a normalized time (a number, 0 or more), found " + jsonDescribe(val));
        } else if (key == "offset") {
          // A bad offset, like a bad canTransitionToSelf, is reported but does not drop the
          // transition, which keeps the default.
          if (jsonIsFloat(val)) tr.offset = val.get<float>();
          else report_.add(kw, "expected a normalized time, found " + jsonDescribe(val));
        } else if (anyState && key == "canTransitionToSelf") {
          if (val.is_boolean()) tr.canTransitionToSelf = val.get<bool>();
          else report_.add(kw, "expected true or false, found " + jsonDescribe(val));
        } else {
          report_.add(kw, std::string("unknown key \"") + key + "\" in a transition (to, when, exitTime, offset" +
                              (anyState ? ", canTransitionToSelf)" : ")"));
        }
      }
      // Finds a missing "to" by the index still being below 0, so it counts on that being the
      // default of a new AnimTransition. A name that matched no state has already cleared ok and
      // is not reported twice.
      if (ok && tr.to < 0) ok = false, report_.add(w, "transition without \"to\"");
      if (ok) out.push_back(std::move(tr));
    }
  }

  bool readConditions(const Json& v, const std::string& where, std::vector<AnimCondition>& out) {
    if (!v.is_array()) {
      report_.add(where, "expected an array of conditions, found " + jsonDescribe(v));
      return false;
    }
    // Reading goes on after a failure so that one load reports all the bad conditions. The good
    // ones are still added to out, which does no harm as readTransitions drops the transition when
    // this is false.
    bool all = true;
    for (size_t i = 0; i < v.size(); ++i) {
      const Json& c = v[i];
      std::string w = jsonChild(where, i);
      AnimCondition cond;
      if (!readCondition(c, w, cond)) all = false;
      else out.push_back(cond);
    }
    return all;
  }

  // Takes the name of a parameter and at most one test. Which tests are allowed depends on the
  // parameter's type, so the parameter must have been read before.
  bool readCondition(const Json& c, const std::string& w, AnimCondition& cond) {
    if (!c.is_object() || !c.contains("param") || !c["param"].is_string()) {
      report_.add(w, "expected {\"param\": name, test: value}, found " + jsonDescribe(c));
      return false;
    }
    std::string name = c["param"].get<std::string>();
    cond.param = c_->findParam(name);
    if (cond.param < 0) {
      report_.add(jsonChild(w, "param"), "no parameter \"" + name + "\"");
      return false;
    }
    AnimParamType type = c_->params[cond.param].type;
    // Naming the parameter alone means "is set": {"param": "jump"} becomes If for a trigger or a
    // bool. Numbers have no such meaning and need a test.
    if (c.size() == 1) {
      if (type == AnimParamType::Trigger || type == AnimParamType::Bool) return cond.mode = AnimConditionMode::If, true;
      report_.add(w, "a condition on \"" + name + "\" needs a test (equals, notEquals, greater, less)");
      return false;
    }
    // A range therefore takes two entries in "when", such as one with "greater": 1 and one with
    // "less": 5.
    if (c.size() != 2) {
      report_.add(w, "a condition takes one test besides \"param\"");
      return false;
    }
    auto it = c.begin();
    // There are exactly two keys and one of them is "param", so after this step the iterator is on
    // the test, whichever key comes first.
    if (it.key() == "param") ++it;
    const std::string& test = it.key();
    const Json& val = it.value();
    std::string tw = jsonChild(w, test);
    bool fits = false;
    if (test == "is" && type == AnimParamType::Bool && val.is_boolean()) {
      // "is": true gives the same mode as naming the bool alone; "is": false is the way to ask for
      // the opposite.
      cond.mode = val.get<bool>() ? AnimConditionMode::If : AnimConditionMode::IfNot;
      fits = true;
    } else if ((test == "equals" || test == "notEquals") && type == AnimParamType::Int && val.is_number_integer()) {
      // Equality is offered only for Int parameters with a whole number; a Float parameter can be
      // compared only with "greater" and "less".
      cond.mode = test == "equals" ? AnimConditionMode::Equals : AnimConditionMode::NotEqual;
      cond.threshold = val.get<float>();
      fits = true;
    } else if ((test == "greater" || test == "less") && (type == AnimParamType::Int || type == AnimParamType::Float) &&
               jsonIsFloat(val)) {
      cond.mode = test == "greater" ? AnimConditionMode::Greater : AnimConditionMode::Less;
      cond.threshold = val.get<float>();
      fits = true;
    }
    // Also reached by a test that exists but does not suit the type, such as "equals" on a Float,
    // and by any test on a trigger. The message lists what this parameter does take.
    if (!fits) {
      const char* tests = type == AnimParamType::Bool      ? "\"is\": true/false"
                          : type == AnimParamType::Int     ? "\"equals\", \"notEquals\", \"greater\" or \"less\" with a whole number"
                          : type == AnimParamType::Float   ? "\"greater\" or \"less\" with a number"
                                                           : "no test (a trigger is tested by naming it)";
      report_.add(tw, "parameter \"" + name + "\" takes " + tests + ", found \"" + test + "\": " + jsonDescribe(val));
    }
    return fits;
  }

  LoadContext& ctx_;
  LoadReport& report_;
  // Not owned: read() holds the controller and sets this before it calls the other methods, which
  // use it without a null check.
  AnimatorController* c_ = nullptr;
};

}  // namespace

// A new reader for each call keeps c_ from being shared between two controllers.
AnimatorControllerPtr readController(const Json& v, const std::string& where, const std::string& name,
                                     LoadContext& ctx, LoadReport& report) {
  return ControllerReader(ctx, report).read(v, where, name);
}

// Returns null only when readJsonFile gives no document. Places in the report start from the root,
// hence the empty string, and without a name the file's stem is used: "hero.json" gives "hero".
AnimatorControllerPtr readControllerFile(const std::filesystem::path& file, LoadContext& ctx, LoadReport& report,
                                         const std::string& name) {
  std::optional<Json> doc = readJsonFile(file, report);
  if (!doc) return nullptr;
  return readController(*doc, "", name.empty() ? file.stem().string() : name, ctx, report);
}

// An inline object gives a new controller each time, named after its place in the JSON. A path
// gives one controller shared by all its users in this context, so a change made to it would reach
// them all.
AnimatorControllerPtr readControllerValue(const Json& v, const std::string& where, LoadContext& ctx, LoadReport& report) {
  if (v.is_object()) return readController(v, where, where, ctx, report);
  if (!v.is_string()) {
    report.add(where, "expected a controller resource path or an inline controller object, found " + jsonDescribe(v));
    return nullptr;
  }
  std::string path = v.get<std::string>();
  std::filesystem::path file = ctx.resources ? ctx.resources->resolve(path, {".json"}) : std::filesystem::path();
  // An empty path stands for both cases, no resources at all and no match for the name, and they
  // give the same report.
  if (file.empty()) {
    report.add(where, "resource not found \"" + path + "\"");
    return nullptr;
  }
  // Normalized so that different spellings of one file share an entry: "a/../b.json" and "b.json"
  // both become "b.json".
  std::string key = file.lexically_normal().string();
  // The entry found may be null, from a file that could not be read. Later users then get null
  // without a new report, so the problems of a file are listed once.
  if (auto it = ctx.controllers.find(key); it != ctx.controllers.end()) return it->second;
  // The controller's own problems name its own file; they join this file's report.
  LoadReport own(file.string());
  AnimatorControllerPtr c = readControllerFile(file, ctx, own, path);
  report.merge(own);
  // Stored even when null, so that a file that failed is not read again. The controller keeps the
  // name of the path that first loaded it.
  ctx.controllers[key] = c;
  return c;
}

}  // namespace gh
