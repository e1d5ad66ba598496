// Running playtest scripts: selectors, pointer and key input, checks.
#include "engine/playtest/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/audio/recording_mixer.h"
#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/components/image.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input_state.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/scene_manager.h"

namespace gh::playtest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDefaultMove = 0.3f;  // seconds of a moveto / drag without "over"

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == 0;
}

std::string fmt(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

/// A field value as a playtest writes it.
std::string fieldText(const FieldValue& v, int index, bool& ok) {
  ok = true;
  auto nodeName = [](const NodeRef& r) { Node* n = r.get(); return n ? n->name() : std::string("null"); };
  auto spriteName = [](const SpritePtr& s) { return s ? s->path : std::string("null"); };
  if (index >= 0) {
    auto pick = [&](const auto& list, auto conv) -> std::string {
      if (index >= static_cast<int>(list.size())) { ok = false; return "index " + std::to_string(index) + " past the end"; }
      return conv(list[static_cast<size_t>(index)]);
    };
    if (auto p = std::get_if<std::vector<NodeRef>>(&v)) return pick(*p, nodeName);
    if (auto p = std::get_if<std::vector<SpritePtr>>(&v)) return pick(*p, spriteName);
    if (auto p = std::get_if<std::vector<float>>(&v)) return pick(*p, [](float f) { return fmt(f); });
    if (auto p = std::get_if<std::vector<int>>(&v)) return pick(*p, [](int i) { return std::to_string(i); });
    if (auto p = std::get_if<std::vector<std::string>>(&v)) return pick(*p, [](const std::string& s) { return s; });
    ok = false;
    return "not a list";
  }
  if (auto p = std::get_if<bool>(&v)) return *p ? "true" : "false";
  if (auto p = std::get_if<int>(&v)) return std::to_string(*p);
  if (auto p = std::get_if<float>(&v)) return fmt(*p);
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<NodeRef>(&v)) return nodeName(*p);
  if (auto p = std::get_if<SpritePtr>(&v)) return spriteName(*p);
  if (auto p = std::get_if<Vec3>(&v)) return fmt(p->x) + "," + fmt(p->y) + "," + fmt(p->z);
  if (auto p = std::get_if<Vec2>(&v)) return fmt(p->x) + "," + fmt(p->y);
  ok = false;
  return "a value of another kind";
}

bool sameValue(const std::string& found, const std::string& expected) {
  if (found == expected) return true;
  double a, b;
  if (toNumber(found, a) && toNumber(expected, b)) return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(b));
  return false;
}

bool argMatches(const Value& v, const std::string& text) {
  double want;
  bool numeric = toNumber(text, want);
  if (auto p = std::get_if<int>(&v)) return numeric && *p == want;
  if (auto p = std::get_if<float>(&v)) return numeric && std::fabs(*p - want) < 1e-4;
  if (auto p = std::get_if<bool>(&v)) return text == (*p ? "true" : "false");
  if (auto p = std::get_if<std::string>(&v)) return *p == text;
  if (auto p = std::get_if<NodeRef>(&v)) return p->get() && p->get()->name() == text;
  if (std::holds_alternative<std::monostate>(v)) return text.empty();
  return false;
}

/// Whether `name` matches `pattern`, in which each `*` stands for any run of characters.
bool nameMatches(std::string_view name, std::string_view pattern) {
  size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  if (name.substr(0, star) != pattern.substr(0, star)) return false;
  std::string_view rest = pattern.substr(star + 1);
  for (size_t from = star; from <= name.size(); ++from)
    if (nameMatches(name.substr(from), rest)) return true;
  return false;
}

/// Whether a file exists under the data folder. The last part of the path may hold `*`
/// (files the game names by the clock, such as saved snapshots: "Pictures/Album/img_*.png").
bool fileExists(const std::filesystem::path& dataDir, const std::string& relative) {
  std::filesystem::path p(relative);
  std::string pattern = p.filename().string();
  if (pattern.find('*') == std::string::npos) return std::filesystem::exists(dataDir / p);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dataDir / p.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && nameMatches(it->path().filename().string(), pattern)) return true;
  return false;
}

/// A stored preference as a playtest writes it, "(absent)" when the key is not there. A
/// store that shows its values is read as it holds them: reading an integer as a string
/// would warn that the player's preferences hold the wrong type.
std::string prefText(const Preferences& prefs, const std::string& key) {
  if (!prefs.hasKey(key)) return "(absent)";
  if (auto* memory = dynamic_cast<const MemoryPreferences*>(&prefs)) {
    auto it = memory->values().find(key);
    if (it == memory->values().end()) return "(absent)";
    if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
  }
  std::string s = prefs.getString(key, "\x01");
  return s != "\x01" ? s : std::to_string(prefs.getInt(key));
}

Component* firstLive(World& w, const std::string& cls) {
  Component* found = nullptr;
  w.forEachNode(
      [&](Node& n) {
        if (n.isDestroying()) return true;
        Component* c = n.findComponentByClass(cls);
        if (c && !c->isDestroying()) found = c;
        return found == nullptr;
      },
      false);
  return found;
}

}  // namespace

struct Runner::Impl {
  Environment env;
  std::vector<std::string> logLines;
  int logId = 0;
  size_t soundMark = 0;
  std::string file;

  World& world() { return *env.world; }
  InputState& input() { return world().service<InputState>(); }
  void frame() { env.frame(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  static int framesFor(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds / kFrame))); }

  Node* resolve(const Selector& s, std::string& why) {
    World& w = world();
    Node* n = nullptr;
    switch (s.start) {
      case Selector::Start::Tag:
        w.forEachNode([&](Node& x) {
          if (!x.isDestroying() && x.tag() == s.name) n = &x;
          return n == nullptr;
        });
        if (!n) why = "no node is tagged \"" + s.name + "\"";
        break;
      case Selector::Start::Class: {
        Component* c = firstLive(w, s.name);
        if (c) n = c->node();
        else why = "no live behaviour of class " + s.name;
        break;
      }
      case Selector::Start::ClassField: {
        Component* c = firstLive(w, s.name);
        if (!c) { why = "no live behaviour of class " + s.name; break; }
        const FieldInfo* f = c->classInfo().findField(s.field);
        if (!f) { why = s.name + " has no field " + s.field; break; }
        FieldValue v = f->get(*c);
        if (s.fieldIndex >= 0) {
          auto* list = std::get_if<std::vector<NodeRef>>(&v);
          if (!list) { why = s.name + "." + s.field + " is not a list of nodes"; break; }
          if (s.fieldIndex >= static_cast<int>(list->size())) {
            why = s.name + "." + s.field + " has " + std::to_string(list->size()) + " entries, not [" + std::to_string(s.fieldIndex) + "]";
            break;
          }
          n = (*list)[static_cast<size_t>(s.fieldIndex)].get();
        } else if (auto* r = std::get_if<NodeRef>(&v)) {
          n = r->get();
        } else {
          why = s.name + "." + s.field + " is not a node field";
          break;
        }
        if (!n) why = s.name + "." + s.field + (s.fieldIndex >= 0 ? "[" + std::to_string(s.fieldIndex) + "]" : "") + " holds no node";
        break;
      }
      case Selector::Start::Root: {
        std::vector<Scene*> scenes = w.scenes();
        scenes.push_back(w.persistentScene());
        for (Scene* sc : scenes) {
          if ((n = sc->findRoot(s.name))) break;
        }
        if (!n) why = "no scene root is named \"" + s.name + "\"";
        break;
      }
      case Selector::Start::Button:
        w.forEachNode(
            [&](Node& x) {
              if (x.isDestroying()) return true;
              for (auto* b : x.getComponents<Button>()) {
                if (!b->enabled()) continue;
                for (auto& bind : b->bindings())
                  if (bind.method == s.name && (!s.hasArg || argMatches(bind.arg, s.arg))) {
                    n = &x;
                    return false;
                  }
              }
              return true;
            },
            false);
        if (!n) why = "no active button calls " + s.name + (s.hasArg ? "(" + s.arg + ")" : "");
        break;
    }
    if (!n) return nullptr;
    std::string walked = s.text.substr(0, s.text.find('/', s.start == Selector::Start::Root ? 1 : 0));
    for (auto& st : s.steps) {
      Node* next = nullptr;
      if (st.kind == Selector::Step::Kind::Parent) {
        next = n->parent();
        if (!next) why = walked + " has no parent";
        walked += "/..";
      } else if (st.kind == Selector::Step::Kind::Index) {
        next = n->child(static_cast<size_t>(st.index));
        if (!next) why = walked + " has " + std::to_string(n->childCount()) + " children, no [" + std::to_string(st.index) + "]";
        walked += "/[" + std::to_string(st.index) + "]";
      } else {
        next = n->findChild(st.name);
        if (!next) why = walked + " has no child named \"" + st.name + "\"";
        walked += "/" + st.name;
      }
      if (!next) return nullptr;
      n = next;
    }
    return n;
  }

  /// The screen point a selector stands for (its world position through the main camera, or
  /// the centre of one of its picture's pixels).
  /// One selector per element of the list-of-nodes field CLASS.FIELD.
  bool listSelectors(const Selector& s, std::vector<Selector>& out, std::string& why) {
    Component* c = firstLive(world(), s.name);
    if (!c) return why = "no live behaviour of class " + s.name, false;
    const FieldInfo* f = c->classInfo().findField(s.field);
    if (!f) return why = s.name + " has no field " + s.field, false;
    FieldValue v = f->get(*c);
    auto* list = std::get_if<std::vector<NodeRef>>(&v);
    if (!list) return why = s.name + "." + s.field + " is not a list of nodes", false;
    if (list->empty()) return why = s.name + "." + s.field + " is empty", false;
    for (size_t k = 0; k < list->size(); ++k) {
      Selector one = s;
      one.fieldIndex = static_cast<int>(k);
      one.text = s.text + "[" + std::to_string(k) + "]";
      out.push_back(std::move(one));
    }
    return true;
  }

  bool pointOf(const Selector& s, Vec2& out, std::string& why) {
    Node* n = resolve(s, why);
    if (!n) return false;
    Vec3 world = n->position();
    if (s.hasPixel && !picturePixelToWorld(*n, s.pixelX, s.pixelY, world)) {
      why = s.text + " shows no picture to pick pixel " + std::to_string(s.pixelX) + "," + std::to_string(s.pixelY) + " of";
      return false;
    }
    const Camera* cam = cameraFor(*n);
    if (!cam) {
      why = "no camera shows " + s.text + " (no main camera, and none in its scene)";
      return false;
    }
    Vec3 sp = cam->worldToScreen(world);
    out = {sp.x, sp.y};
    return true;
  }
  World& world_() { return world(); }

  /// The camera a player sees the node through: the main camera when it is in the node's
  /// scene (or the node is in the survivors' scene, drawn by the topmost camera); otherwise the
  /// first enabled camera of the node's own scene — a room whose camera handed the main role
  /// away (retagged) still shows its UI through it.
  const Camera* cameraFor(const Node& n) {
    Camera* main = mainCamera(world_());
    if (main && (main->node()->scene() == n.scene() || n.scene() == world_().persistentScene())) return main;
    const Camera* own = nullptr;
    if (Scene* sc = n.scene())
      for (auto& r : sc->roots()) {
        std::vector<Camera*> cams;
        r->getComponentsInChildren<Camera>(cams);
        for (Camera* c : cams)
          if (c->enabled()) {
            own = c;
            break;
          }
        if (own) break;
      }
    return own ? own : main;
  }

  void moveFinger(Vec2 from, Vec2 to, double seconds) {
    int n = framesFor(seconds);
    for (int i = 1; i <= n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n);
      input().moveFinger(0, from + (to - from) * t);
      frame();
    }
  }

  Vec2 fingerPos() {
    const Touch* t = input().findTouch(0);
    return t ? t->position : input().pointerPosition();
  }

  bool execute(const Line& line, std::string& error);
  bool runLines(const std::vector<Line>& lines, std::string& error) {
    for (auto& l : lines) {
      if (!execute(l, error)) return false;
      if (!noNameNotFound(l.line, error)) return false;
    }
    return true;
  }
  /// A call by name that found nothing while the line ran fails the script at that line: the
  /// chain it belonged to has silently stopped.
  size_t namesChecked = 0;
  bool noNameNotFound(int line, std::string& error) {
    for (; namesChecked < logLines.size(); ++namesChecked)
      if (isNameNotFound(logLines[namesChecked])) return fail(line, logLines[namesChecked++], error);
    return true;
  }
  bool check(const Check& c, std::string& why, bool missingIsFalse);
  bool fail(int line, const std::string& why, std::string& error) {
    error = file + ":" + std::to_string(line) + ": " + why;
    return false;
  }
};

bool Runner::Impl::check(const Check& c, std::string& why, bool missingIsFalse) {
  World& w = world();
  const std::string& k = c.what;
  const auto& a = c.args;
  auto& sm = w.service<SceneManager>();
  if (k == "scene") {
    double idx;
    if (toNumber(a[0], idx)) {
      int cur = sm.currentSceneIndex();
      why = "expected scene index " + a[0] + ", found " + std::to_string(cur) + " (\"" + sm.currentSceneName() + "\")";
      return cur == static_cast<int>(idx);
    }
    why = "expected scene \"" + a[0] + "\", found \"" + sm.currentSceneName() + "\"";
    return sm.currentSceneName() == a[0];
  }
  if (k == "loaded") {
    bool want = a[1] == "true", is = sm.isLoaded(a[0]);
    why = "scene \"" + a[0] + "\" is " + (is ? "" : "not ") + "loaded";
    return want == is;
  }
  if (k == "pref") {
    if (!env.prefs) return why = "no preferences store", false;
    std::string found = prefText(*env.prefs, a[0]);
    why = "expected pref " + a[0] + " = " + a[1] + ", found " + found;
    return found == a[1];
  }
  if (k == "global") {
    std::string found;
    if (!env.readGlobal || !env.readGlobal(a[0], found)) return why = "the game state has no field " + a[0], false;
    why = "expected " + a[0] + " = " + a[1] + ", found " + found;
    return sameValue(found, a[1]);
  }
  if (k == "field") {
    std::string fieldPath = a[0];
    size_t dot = fieldPath.find('.');
    if (dot == std::string::npos) return why = "field takes CLASS.FIELD", false;
    std::string cls = fieldPath.substr(0, dot), field = fieldPath.substr(dot + 1);
    int index = -1;
    if (size_t br = field.find('['); br != std::string::npos) {
      index = std::atoi(field.c_str() + br + 1);
      field = field.substr(0, br);
    }
    FieldValue value;
    // A static field is read from the class itself: it has a value before any instance
    // exists and after the last one is gone.
    const ClassInfo* info = findClass(cls);
    if (const StaticFieldInfo* sf = info ? info->findStaticField(field) : nullptr) {
      value = sf->get();
    } else {
      Component* comp = firstLive(w, cls);
      if (!comp) return why = "no live behaviour of class " + cls, false;
      const FieldInfo* f = comp->classInfo().findField(field);
      if (!f) return why = cls + " has no field " + field, false;
      value = f->get(*comp);
    }
    bool ok;
    std::string found = fieldText(value, index, ok);
    why = "expected " + fieldPath + " = " + a[1] + ", found " + found;
    return ok && sameValue(found, a[1]);
  }
  if (k == "sound" || k == "nosound") {
    bool started = env.mixer && env.mixer->wasStarted(a[0], soundMark);
    why = "sound \"" + a[0] + "\" was " + (started ? "" : "not ") + "started" + (soundMark ? " since the last mark" : "");
    return (k == "sound") == started;
  }
  if (k == "log") {
    for (auto& l : logLines)
      if (l.find(a[0]) != std::string::npos) return true;
    why = "no log line contains \"" + a[0] + "\"";
    return false;
  }
  if (k == "file") {
    bool is = fileExists(env.dataDir, a[0]);
    why = "file " + a[0] + (is ? " exists" : " does not exist") + " in the data folder";
    return is == (a[1] == "true");
  }
  // Checks on a node.
  std::string missing;
  Node* n = resolve(*c.sel, missing);
  if (k == "exists") {
    bool is = n && !n->isDestroying();
    why = c.sel->text + (is ? " exists" : " does not exist" + (missing.empty() ? "" : ": " + missing));
    return is == (a[0] == "true");
  }
  if (!n) {
    why = missing;
    (void)missingIsFalse;
    return false;
  }
  if (k == "active") {
    bool is = n->activeInHierarchy();
    why = c.sel->text + " is " + (is ? "active" : "inactive");
    return is == (a[0] == "true");
  }
  if (k == "children") {
    why = c.sel->text + " has " + std::to_string(n->childCount()) + " children, expected " + a[0];
    return static_cast<int>(n->childCount()) == std::atoi(a[0].c_str());
  }
  if (k == "text") {
    auto* t = n->getComponent<Text>();
    if (!t) return why = c.sel->text + " has no text label", false;
    why = "expected text \"" + a[0] + "\", found \"" + t->text + "\"";
    return t->text == a[0];
  }
  if (k == "sprite") {
    SpritePtr s;
    if (auto* im = n->getComponent<Image>()) s = im->sprite;
    else if (auto* sr = n->getComponent<SpriteRenderer>()) s = sr->sprite;
    else return why = c.sel->text + " shows no sprite (no image or sprite renderer)", false;
    std::string found = s ? s->path : "(none)";
    why = "expected sprite \"" + a[0] + "\", found \"" + found + "\"";
    return s && equalsIgnoreCase(s->path, a[0]);
  }
  auto tol = [&](size_t i, double def) {
    double t;
    return i < a.size() && toNumber(a[i], t) ? t : def;
  };
  if (k == "scale" || k == "scaley") {
    double want = std::atof(a[0].c_str());
    double is = k == "scale" ? n->localScale().x : n->localScale().y;
    why = c.sel->text + ": expected " + k + " " + a[0] + ", found " + fmt(is);
    return std::fabs(is - want) <= tol(1, 0.01);
  }
  if (k == "alpha") {
    double is;
    if (auto* im = n->getComponent<Image>()) is = im->color.a;
    else if (auto* sr = n->getComponent<SpriteRenderer>()) is = sr->color.a;
    else if (auto* t = n->getComponent<Text>()) is = t->color.a;
    else return why = c.sel->text + " has no picture or text", false;
    why = c.sel->text + ": expected alpha " + a[0] + ", found " + fmt(is);
    return std::fabs(is - std::atof(a[0].c_str())) <= tol(1, 0.01);
  }
  if (k == "position") {
    Vec3 p = n->position();
    double t = tol(2, 0.01);
    why = c.sel->text + ": expected position " + a[0] + " " + a[1] + ", found " + fmt(p.x) + " " + fmt(p.y);
    return std::fabs(p.x - std::atof(a[0].c_str())) <= t && std::fabs(p.y - std::atof(a[1].c_str())) <= t;
  }
  if (k == "pixel") {
    TexturePtr tex;
    float ox = 0, oy = 0;
    if (auto* im = n->getComponent<Image>(); im && im->sprite) {
      tex = im->sprite->texture;
      ox = im->sprite->x;
      oy = im->sprite->y;
    } else if (auto* sr = n->getComponent<SpriteRenderer>(); sr && sr->sprite) {
      tex = sr->sprite->texture;
      ox = sr->sprite->x;
      oy = sr->sprite->y;
    } else if (auto* mr = n->getComponent<MeshRenderer>()) {
      tex = mr->mainTexture;
    }
    if (!tex) return why = c.sel->text + " shows no picture", false;
    int x = std::atoi(a[0].c_str()) + static_cast<int>(ox), y = std::atoi(a[1].c_str()) + static_cast<int>(oy);
    if (!tex->inBounds(x, y)) return why = "pixel " + a[0] + "," + a[1] + " is outside the picture", false;
    Color32 p = tex->getPixel32(x, y);
    unsigned r = 0, g = 0, b = 0, al = 0;
    if (std::sscanf(a[2].c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &al) != 4) return why = "bad colour " + a[2], false;
    double t = tol(3, 0);
    auto near = [&](unsigned want, uint8_t got) { return std::fabs(static_cast<double>(want) - got) <= t * 255 + 1e-9; };
    char found[16];
    std::snprintf(found, sizeof found, "#%02X%02X%02X%02X", p.r, p.g, p.b, p.a);
    why = c.sel->text + " pixel " + a[0] + "," + a[1] + ": expected " + a[2] + ", found " + found;
    return near(r, p.r) && near(g, p.g) && near(b, p.b) && near(al, p.a);
  }
  why = "unknown check " + k;
  return false;
}

bool Runner::Impl::execute(const Line& line, std::string& error) {
  Command c;
  std::string why;
  if (!parseCommand(line.words, line.line, c, why)) return fail(line.line, why, error);
  if (env.quitRequested && env.quitRequested() && c.verb != "expect")
    return fail(line.line, "the game has quit; nothing more can be played", error);
  const std::string& v = c.verb;
  if (v == "frames") { frames(static_cast<int>(c.number)); return true; }
  if (v == "wait") { frames(static_cast<int>(std::lround(c.number / kFrame))); return true; }
  if (v == "until") {
    int limit = framesFor(c.timeout);
    for (int i = 0; i <= limit; ++i) {
      if (check(*c.check, why, true)) return true;
      if (env.quitRequested && env.quitRequested()) break;
      if (i < limit) frame();
    }
    return fail(line.line, "still not true after " + fmt(c.timeout) + " s: " + why, error);
  }
  if (v == "expect") {
    if (check(*c.check, why, false)) return true;
    return fail(line.line, why, error);
  }
  if (v == "if") {
    if (check(*c.check, why, true)) return runLines(line.body, error);
    return true;
  }
  if (v == "for") {
    // A wide counter: a range ending at the largest int must not wrap.
    for (long long i = c.from; i <= c.to; ++i) {
      std::vector<Line> body;
      for (auto& b : line.body) body.push_back(substitute(b, c.var, static_cast<int>(i)));
      if (!runLines(body, error)) return false;
    }
    return true;
  }
  if (v == "mark") {
    soundMark = env.mixer ? env.mixer->starts().size() : 0;
    return true;
  }
  if (v == "set") {  // set pref KEY VALUE: a whole number is stored as an integer, anything else as text
    if (!env.prefs) return fail(line.line, "no preferences store", error);
    const std::string& key = c.words[1];
    const std::string& value = c.words[2];
    double d;
    if (toNumber(value, d) && d == static_cast<int>(d) && value.find_first_not_of("-0123456789") == std::string::npos)
      env.prefs->setInt(key, static_cast<int>(d));
    else
      env.prefs->setString(key, value);
    return true;
  }
  if (v == "load") {
    auto& sm = world().service<SceneManager>();
    double idx;
    const std::string& what = c.words[0];
    if (toNumber(what, idx)) {
      if (sm.sceneNameAt(static_cast<int>(idx)).empty()) return fail(line.line, "no scene at build index " + what, error);
      sm.loadScene(static_cast<int>(idx));
    } else {
      if (sm.fileOf(what).empty()) return fail(line.line, "no scene named \"" + what + "\"", error);
      sm.loadScene(what);
    }
    frame();
    return true;
  }
  if (v == "key") {
    const std::string& k = c.words[0];
    Key key = k == "back" ? Key::Back : static_cast<Key>(static_cast<int>(Key::Digit1) + (k[0] - '1'));
    input().tapKey(key);
    frame();
    return true;
  }
  if (v == "wheel") {
    input().scrollWheel(static_cast<float>(c.number));
    frame();
    return true;
  }
  if (v == "release") {
    input().releaseFinger(0, fingerPos());
    frame();
    return true;
  }
  if (v == "tap" && c.each) {
    // The list is read once, before the first tap: a tap may change or remove what it holds.
    std::vector<Selector> each;
    if (!listSelectors(*c.sel, each, why)) return fail(line.line, why, error);
    for (const Selector& one : each) {
      Vec2 p;
      if (!pointOf(one, p, why)) return fail(line.line, why, error);
      input().pressFinger(0, p);
      frame();
      input().releaseFinger(0, p);
      frame();
    }
    return true;
  }
  if (v == "tap" || v == "press") {
    Vec2 p;
    if (!pointOf(*c.sel, p, why)) return fail(line.line, why, error);
    input().pressFinger(0, p);
    frame();
    if (v == "tap") {
      input().releaseFinger(0, p);
      frame();
    }
    return true;
  }
  if (v == "moveto") {
    Vec2 p;
    if (!pointOf(*c.sel, p, why)) return fail(line.line, why, error);
    moveFinger(fingerPos(), p, c.over >= 0 ? c.over : kDefaultMove);
    return true;
  }
  if (v == "drag") {
    Vec2 a, b;
    if (!pointOf(*c.sel, a, why)) return fail(line.line, why, error);
    input().pressFinger(0, a);
    frame();
    // The target may move while the finger travels (it is looked up once, like a player
    // who aims at where it is now).
    if (!pointOf(*c.sel2, b, why)) return fail(line.line, why, error);
    moveFinger(a, b, c.over >= 0 ? c.over : kDefaultMove);
    if (!c.hold) {
      input().releaseFinger(0, b);
      frame();
    }
    return true;
  }
  if (v == "pinch") {
    Vec2 p;
    if (!pointOf(*c.sel, p, why)) return fail(line.line, why, error);
    float d0 = 200, d1 = std::max(10.0f, d0 + static_cast<float>(c.number));
    input().pressFinger(0, p - Vec2{d0 / 2, 0});
    input().pressFinger(1, p + Vec2{d0 / 2, 0});
    frame();
    int n = framesFor(c.over >= 0 ? c.over : kDefaultMove);
    for (int i = 1; i <= n; ++i) {
      float d = d0 + (d1 - d0) * static_cast<float>(i) / static_cast<float>(n);
      input().moveFinger(0, p - Vec2{d / 2, 0});
      input().moveFinger(1, p + Vec2{d / 2, 0});
      frame();
    }
    input().releaseFinger(1, p + Vec2{d1 / 2, 0});
    input().releaseFinger(0, p - Vec2{d1 / 2, 0});
    frame();
    return true;
  }
  if (v == "screenshot") {
    Texture shot;
    if (!env.screenshot || !env.screenshot(shot)) return fail(line.line, "could not take a screenshot", error);
    auto r = savePng(shot, c.words[0]);
    if (!r.ok) return fail(line.line, "could not write " + c.words[0] + ": " + r.error, error);
    return true;
  }
  if (v == "print") {
    Node* n = resolve(*c.sel, why);
    if (!n) return fail(line.line, why, error);
    Vec3 p = n->position(), s = n->localScale();
    std::string comps;
    for (auto& comp : n->components()) comps += (comps.empty() ? "" : ", ") + comp->classInfo().name;
    std::string alpha = "-";
    if (auto* im = n->getComponent<Image>()) alpha = fmt(im->color.a);
    else if (auto* sr = n->getComponent<SpriteRenderer>()) alpha = fmt(sr->color.a);
    else if (auto* t = n->getComponent<Text>()) alpha = fmt(t->color.a);
    std::printf("%s:%d: %s active=%s position=(%s, %s, %s) scale=(%s, %s, %s) alpha=%s children=%zu [%s]\n",
                file.c_str(), line.line, n->path().c_str(), n->activeInHierarchy() ? "true" : "false", fmt(p.x).c_str(),
                fmt(p.y).c_str(), fmt(p.z).c_str(), fmt(s.x).c_str(), fmt(s.y).c_str(), fmt(s.z).c_str(), alpha.c_str(),
                n->childCount(), comps.c_str());
    std::fflush(stdout);
    return true;
  }
  return fail(line.line, "cannot run \"" + v + "\"", error);
}

Runner::Runner(Environment env) : impl_(std::make_unique<Impl>()) {
  impl_->env = std::move(env);
  impl_->logId = addLogListener([this](LogLevel, const std::string& s) { impl_->logLines.push_back(s); });
}

Runner::~Runner() { removeLogListener(impl_->logId); }

bool Runner::run(const Script& script, std::string& error) {
  impl_->file = script.file;
  return impl_->runLines(script.lines, error);
}

Node* Runner::resolve(const Selector& sel, std::string& why) { return impl_->resolve(sel, why); }

bool Runner::screenPoint(const Selector& sel, Vec2& out, std::string& why) { return impl_->pointOf(sel, out, why); }

bool Runner::evaluate(const Check& check, std::string& why, bool missingIsFalse) {
  return impl_->check(check, why, missingIsFalse);
}

int runScriptFile(const std::filesystem::path& file, Environment env, bool quiet) {
  // Only a regular file, and not a huge one: a folder, a FIFO or a device is an error, never
  // an empty script that "passes" or a read that waits or never ends.
  std::string error;
  std::optional<std::string> text = readRegularFile(file, kMaxScriptBytes, &error);
  if (!text) {
    std::printf("%s:0: cannot read the script (%s)\n", file.string().c_str(), error.c_str());
    return 1;
  }
  Script script;
  if (!parseScript(file.string(), *text, script, error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  Runner runner(std::move(env));
  if (!runner.run(script, error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  if (!quiet) std::printf("%s: passed\n", file.string().c_str());
  return 0;
}

}  // namespace gh::playtest
