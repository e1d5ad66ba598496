// Playtest checks: what `expect`, `until` and `if` test, one function per kind of check.
// Each sets `why` to what was expected and what was found, so a failing line explains itself.
#include <cmath>
#include <cstdlib>

#include "engine/audio/recording_mixer.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/picture_labels.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/playtest/runner_impl.h"
#include "engine/playtest/values.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween.h"

namespace gh::playtest {

// Reads one pixel, with x and y counted from the sprite's origin within its texture. The first
// component that has something to show wins: an Image without a sprite falls through to the
// SpriteRenderer, and that to the MeshRenderer, whose texture is read with no offset. `out` is
// written only on success and `why` only on failure.
bool picturePixel(const Node& n, int x, int y, Color32& out, std::string& why) {
  TexturePtr tex;
  float ox = 0, oy = 0;
  if (auto* im = n.getComponent<Image>(); im && im->sprite) {
    tex = im->sprite->texture;
    ox = im->sprite->x;
    oy = im->sprite->y;
  } else if (auto* sr = n.getComponent<SpriteRenderer>(); sr && sr->sprite) {
    tex = sr->sprite->texture;
    ox = sr->sprite->x;
    oy = sr->sprite->y;
  } else if (auto* mr = n.getComponent<MeshRenderer>()) {
    tex = mr->mainTexture;
  }
  // The comma expression sets `why` and then yields false; the checks below refuse early in the
  // same way.
  if (!tex) return why = "shows no picture", false;
  // For a sprite placed at 64,32 in its sheet, pixel 3,5 is read from texture pixel 67,37.
  int tx = x + static_cast<int>(ox), ty = y + static_cast<int>(oy);
  if (!tex->inBounds(tx, ty)) return why = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the picture", false;
  out = tex->getPixel32(tx, ty);
  return true;
}

namespace {

using Impl = Runner::Impl;
using Args = std::vector<std::string>;

// A missing argument and one that is not a number both give the fallback; `t` is read only after
// toNumber has succeeded.
double numberOr(const Args& a, size_t i, double fallback) {
  double t;
  return i < a.size() && toNumber(a[i], t) ? t : fallback;
}

// ------------------------------------------------------------ checks on the game as a whole

bool sceneIs(Impl& r, const Check& c, std::string& why) {
  auto& sm = r.world().service<SceneManager>();
  const std::string& want = c.args[0];
  double idx;
  // An argument that parses as a number is compared with the scene index, so a scene whose name is
  // itself a number cannot be matched by name.
  if (toNumber(want, idx)) {
    int cur = sm.currentSceneIndex();
    why = "expected scene index " + want + ", found " + std::to_string(cur) + " (\"" + sm.currentSceneName() + "\")";
    return cur == static_cast<int>(idx);
  }
  why = "expected scene \"" + want + "\", found \"" + sm.currentSceneName() + "\"";
  return sm.currentSceneName() == want;
}

bool sceneLoaded(Impl& r, const Check& c, std::string& why) {
  // Any word other than "true" asks for the scene not to be loaded. The message states only what
  // was found, so it suits both wishes.
  bool want = c.args[1] == "true", is = r.world().service<SceneManager>().isLoaded(c.args[0]);
  why = "scene \"" + c.args[0] + "\" is " + (is ? "" : "not ") + "loaded";
  return want == is;
}

bool prefIs(Impl& r, const Check& c, std::string& why) {
  if (!r.env.prefs) return why = "no preferences store", false;
  std::string found = prefText(*r.env.prefs, c.args[0]);
  why = "expected pref " + c.args[0] + " = " + c.args[1] + ", found " + found;
  // Compared as exact text, unlike `global` and `field`, which go through sameValue; the script
  // must write the value just as prefText gives it.
  return found == c.args[1];
}

bool globalIs(Impl& r, const Check& c, std::string& why) {
  std::string found;
  // The reader is an optional hook: with none installed, every name is reported as an unknown
  // field.
  if (!r.env.readGlobal || !r.env.readGlobal(c.args[0], found)) return why = "the game state has no field " + c.args[0], false;
  why = "expected " + c.args[0] + " = " + c.args[1] + ", found " + found;
  return sameValue(found, c.args[1]);
}

// Splits the path at its first dot, then cuts a trailing index off the field name.
// "Player.items[2]" becomes class "Player", field "items" and index 2; without a bracket the index
// stays -1 and is passed on to fieldText like that.
bool fieldIs(Impl& r, const Check& c, std::string& why) {
  const std::string& path = c.args[0];
  size_t dot = path.find('.');
  if (dot == std::string::npos) return why = "field takes CLASS.FIELD", false;
  std::string cls = path.substr(0, dot), field = path.substr(dot + 1);
  int index = -1;
  if (size_t br = field.find('['); br != std::string::npos) {
    // atoi stops at the closing bracket, so "2]" reads as 2. The number must be taken before the
    // next line cuts the name short.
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
    // Reached when the class is unknown to findClass or has no static field of that name; an
    // instance field needs a live component to read from.
    Component* comp = firstLive(r.world(), cls);
    if (!comp) return why = "no live behaviour of class " + cls, false;
    const FieldInfo* f = comp->classInfo().findField(field);
    if (!f) return why = cls + " has no field " + field, false;
    value = f->get(*comp);
  }
  bool ok;
  std::string found = fieldText(value, index, ok);
  why = "expected " + path + " = " + c.args[1] + ", found " + found;
  return ok && sameValue(found, c.args[1]);
}

// Serves both `sound` and `nosound`, told apart by c.what on the last line. Without a mixer
// nothing counts as started, so `sound` fails and `nosound` passes. A soundMark other than zero
// also adds the words about the last mark to the message.
bool soundStarted(Impl& r, const Check& c, std::string& why) {
  bool started = r.env.mixer && r.env.mixer->wasStarted(c.args[0], r.soundMark);
  why = "sound \"" + c.args[0] + "\" was " + (started ? "" : "not ") + "started" + (r.soundMark ? " since the last mark" : "");
  return (c.what == "sound") == started;
}

// The volume the mixer plays a sound at now: what a listener hears, the source's volume times
// its group's.
bool volumeIs(Impl& r, const Check& c, std::string& why) {
  if (!r.env.mixer) return why = "no recording mixer", false;
  float is = r.env.mixer->volumeOfPath(c.args[0]);
  // A negative volume stands for "not playing", while 0 goes on to the comparison: expecting
  // volume 0 needs a sound that is playing silently, not one that has stopped.
  if (is < 0) return why = "sound \"" + c.args[0] + "\" is not playing", false;
  why = "sound \"" + c.args[0] + "\": expected volume " + c.args[1] + ", found " + fmt(is);
  // The third argument is the tolerance, 0.01 if left out: with 0.5 expected, 0.505 passes and
  // 0.52 does not.
  return std::fabs(is - std::atof(c.args[1].c_str())) <= numberOr(c.args, 2, 0.01);
}

// A plain, case-sensitive substring search over all the lines held in logLines; no mark narrows it
// as soundMark does for sounds. `why` is written only on failure.
bool logged(Impl& r, const Check& c, std::string& why) {
  for (auto& l : r.logLines)
    if (l.find(c.args[0]) != std::string::npos) return true;
  why = "no log line contains \"" + c.args[0] + "\"";
  return false;
}

bool fileIs(Impl& r, const Check& c, std::string& why) {
  bool is = fileExists(r.env.dataDir, c.args[0]);
  why = "file " + c.args[0] + (is ? " exists" : " does not exist") + " in the data folder";
  return is == (c.args[1] == "true");
}

// Resolves the selector itself instead of being a node check, because check() fails a node check
// at once when nothing is found, whereas `exists` with "false" must pass then. A node that is
// being destroyed already counts as gone.
bool exists(Impl& r, const Check& c, std::string& why) {
  std::string missing;
  Node* n = r.resolve(*c.sel, missing);
  bool is = n && !n->isDestroying();
  why = c.sel->text + (is ? " exists" : " does not exist" + (missing.empty() ? "" : ": " + missing));
  return is == (c.args[0] == "true");
}

/// The first live component, in scene order, that draws labels over a picture's pixels.
const PictureLabels* findPictureLabels(World& w, const Component*& owner) {
  // The cast goes from Component to the PictureLabels interface, so any component class that
  // implements it is found. `owner` is the same object seen as a Component, which
  // labelHiddenBecause needs for enabled() and node(). It is set only along with the result, so
  // callers must test the result first.
  const PictureLabels* found = nullptr;
  w.forEachNode([&](Node& n) {
    if (n.isDestroying()) return true;
    for (auto& comp : n.components())
      if (auto* labels = dynamic_cast<const PictureLabels*>(comp.get()); labels && !comp->isDestroying()) {
        found = labels;
        owner = comp.get();
        return false;
      }
    return true;
  });
  return found;
}

/// Why a label is not seen, or "" when it is: its own state first, then its layer's.
std::string labelHiddenBecause(const PictureLabel& label, const Component& layer) {
  // The order decides which reason is reported when several hold. A label with empty text counts
  // as hidden even if it is switched on, so `hidden` passes on it.
  if (label.text.empty()) return "has no number";
  if (!label.shown) return "is switched off";
  if (!layer.enabled()) return "is on a disabled layer";
  if (!uiShown(*layer.node())) return "is on a layer that is not drawn (inactive, or under a disabled canvas)";
  return "";
}

// label X Y "TEXT" | label X Y colour #RRGGBBAA [TOL] | label X Y hidden | label X Y shown
bool labelIs(Impl& r, const Check& c, std::string& why) {
  const Args& a = c.args;
  const Component* layer = nullptr;
  const PictureLabels* labels = findPictureLabels(r.world(), layer);
  if (!labels) return why = "no picture with labels is loaded", false;
  int x = std::atoi(a[0].c_str()), y = std::atoi(a[1].c_str());
  PictureLabel label;
  const std::string where = "label " + a[0] + "," + a[1];
  if (!labels->labelAtPixel(x, y, label)) return why = where + ": the picture has no such pixel (or no labels yet)", false;
  // The words hidden, shown and colour are recognised before the text comparison, so a label that
  // reads exactly like one of them cannot be checked by its text.
  if (a[2] == "hidden" || a[2] == "shown") {
    std::string hiddenBecause = labelHiddenBecause(label, *layer);
    why = where + " (\"" + label.text + "\"): expected " + a[2] + ", it " + (hiddenBecause.empty() ? "shows" : hiddenBecause);
    // With a reason such as "is switched off" and the word "hidden", both sides are false and the
    // check passes; with "shown" they differ and it fails.
    return hiddenBecause.empty() == (a[2] == "shown");
  }
  if (a[2] == "colour") {
    // The label's colour is converted to Color32 first, so the comparison and the tolerance work
    // in whole colour levels.
    Color32 want{}, found = toColor32(label.color);
    parseColour(a[3], want);
    why = where + ": expected colour " + a[3] + ", found " + colourText(found);
    return coloursMatch(want, found, numberOr(a, 4, 0));
  }
  why = where + ": expected \"" + a[2] + "\", found \"" + label.text + "\"";
  return label.text == a[2];
}

// ------------------------------------------------------------ checks on one node

bool activeIs(Impl&, const Check& c, Node& n, std::string& why) {
  bool is = n.activeInHierarchy();
  why = c.sel->text + " is " + (is ? "active" : "inactive");
  return is == (c.args[0] == "true");
}

bool childCount(Impl&, const Check& c, Node& n, std::string& why) {
  why = c.sel->text + " has " + std::to_string(n.childCount()) + " children, expected " + c.args[0];
  return static_cast<int>(n.childCount()) == std::atoi(c.args[0].c_str());
}

bool tweenCount(Impl&, const Check& c, Node& n, std::string& why) {
  // Counts the tweens registered under this node's address; those of its children are not added
  // here.
  why = c.sel->text + " has " + std::to_string(tween::count(&n)) + " tweens, expected " + c.args[0];
  return static_cast<int>(tween::count(&n)) == std::atoi(c.args[0].c_str());
}

bool textIs(Impl&, const Check& c, Node& n, std::string& why) {
  auto* t = n.getComponent<Text>();
  if (!t) return why = c.sel->text + " has no text label", false;
  why = "expected text \"" + c.args[0] + "\", found \"" + t->text + "\"";
  // Exact and case-sensitive, whereas spriteIs ignores letter case in paths.
  return t->text == c.args[0];
}

bool spriteIs(Impl&, const Check& c, Node& n, std::string& why) {
  SpritePtr s;
  // The presence of an Image settles the choice even if its sprite is null; the SpriteRenderer is
  // not tried then, unlike in picturePixel.
  if (auto* im = n.getComponent<Image>()) s = im->sprite;
  else if (auto* sr = n.getComponent<SpriteRenderer>()) s = sr->sprite;
  else return why = c.sel->text + " shows no sprite (no image or sprite renderer)", false;
  std::string found = s ? s->path : "(none)";
  why = "expected sprite \"" + c.args[0] + "\", found \"" + found + "\"";
  // "(none)" exists only for the message: a null sprite fails the check whatever was expected,
  // even the text "(none)".
  return s && equalsIgnoreCase(s->path, c.args[0]);
}

bool scaleIs(Impl&, const Check& c, Node& n, std::string& why) {
  double want = std::atof(c.args[0].c_str());
  // `scale` looks at the local x scale alone and `scaley` at y, so an uneven scale needs both
  // checks. Parents' scales are not included.
  double is = c.what == "scale" ? n.localScale().x : n.localScale().y;
  why = c.sel->text + ": expected " + c.what + " " + c.args[0] + ", found " + fmt(is);
  return std::fabs(is - want) <= numberOr(c.args, 1, 0.01);
}

bool alphaIs(Impl&, const Check& c, Node& n, std::string& why) {
  // Takes the colour of the first component found, in the order Image, SpriteRenderer, Text. It is
  // that component's own alpha, so a node faded through something else still reads as opaque here.
  double is;
  if (auto* im = n.getComponent<Image>()) is = im->color.a;
  else if (auto* sr = n.getComponent<SpriteRenderer>()) is = sr->color.a;
  else if (auto* t = n.getComponent<Text>()) is = t->color.a;
  else return why = c.sel->text + " has no picture or text", false;
  why = c.sel->text + ": expected alpha " + c.args[0] + ", found " + fmt(is);
  return std::fabs(is - std::atof(c.args[0].c_str())) <= numberOr(c.args, 1, 0.01);
}

bool positionIs(Impl&, const Check& c, Node& n, std::string& why) {
  Vec3 p = n.position();
  double t = numberOr(c.args, 2, 0.01);
  why = c.sel->text + ": expected position " + c.args[0] + " " + c.args[1] + ", found " + fmt(p.x) + " " + fmt(p.y);
  // Each axis is held to the tolerance by itself, and z is not compared. With 10 20 expected and a
  // tolerance of 0.5, a node at 10.4 20.4 passes although it is about 0.57 away.
  return std::fabs(p.x - std::atof(c.args[0].c_str())) <= t && std::fabs(p.y - std::atof(c.args[1].c_str())) <= t;
}

// The tolerance is in colour levels, as the colour is written: 0 to 255 per channel.
bool pixelIs(Impl&, const Check& c, Node& n, std::string& why) {
  const Args& a = c.args;
  Color32 found{}, want{};
  // picturePixel gives a bare reason such as "shows no picture"; the selector is put in front so
  // that the line names the node.
  if (!picturePixel(n, std::atoi(a[0].c_str()), std::atoi(a[1].c_str()), found, why)) return why = c.sel->text + " " + why, false;
  if (!parseColour(a[2], want)) return why = "bad colour " + a[2], false;
  why = c.sel->text + " pixel " + a[0] + "," + a[1] + ": expected " + a[2] + ", found " + colourText(found);
  // Without a fourth argument the tolerance is 0.
  return coloursMatch(want, found, numberOr(a, 3, 0));
}

// A row ties a script word to its function. One function may serve two words, and then reads
// c.what to know which was used.
struct WorldCheck {
  const char* what;
  bool (*test)(Impl&, const Check&, std::string&);
};
// Searched before kNodeChecks, so a word listed in both tables would be handled here. A check that
// needs a node but must also cope with its absence belongs in this table.
constexpr WorldCheck kWorldChecks[] = {
    {"scene", sceneIs},     {"loaded", sceneLoaded}, {"pref", prefIs},        {"global", globalIs},
    {"field", fieldIs},     {"sound", soundStarted}, {"nosound", soundStarted}, {"log", logged},
    {"volume", volumeIs},
    {"file", fileIs},       {"exists", exists},      {"label", labelIs},
};

// The function takes a Node reference: check() has already resolved the selector, so these tests
// need no null check of their own.
struct NodeCheck {
  const char* what;
  bool (*test)(Impl&, const Check&, Node&, std::string&);
};
constexpr NodeCheck kNodeChecks[] = {
    {"active", activeIs}, {"children", childCount}, {"tweens", tweenCount}, {"text", textIs},      {"sprite", spriteIs},
    {"scale", scaleIs},   {"scaley", scaleIs},      {"alpha", alphaIs},    {"position", positionIs},
    {"pixel", pixelIs},
};

}  // namespace

// A selector that finds nothing makes a check false; `until` and `if` read that as "not
// yet" / "no", `expect` as a failure, so missingIsFalse changes nothing here.
bool Runner::Impl::check(const Check& c, std::string& why, bool /*missingIsFalse*/) {
  for (const WorldCheck& k : kWorldChecks)
    if (c.what == k.what) return k.test(*this, c, why);
  for (const NodeCheck& k : kNodeChecks)
    if (c.what == k.what) {
      Node* n = resolve(*c.sel, why);
      // The && keeps a null node from being dereferenced; in that case `why` holds whatever
      // resolve wrote into it.
      return n && k.test(*this, c, *n, why);
    }
  why = "unknown check " + c.what;
  return false;
}

}  // namespace gh::playtest
