// Running playtest scripts: the commands (time, blocks, scenes and keys, the pointer,
// output), one function per verb. Selectors are in selectors.cpp, checks in checks.cpp.
#include "engine/playtest/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/recording_mixer.h"
#include "engine/components/image.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/input/input_state.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/prefs.h"
#include "engine/playtest/runner_impl.h"
#include "engine/playtest/values.h"
#include "engine/scenes/scene_manager.h"

namespace gh::playtest {

InputState& Runner::Impl::input() { return world().service<InputState>(); }

// Rounds to the nearest frame but never below one, so callers can divide by the result. With 1/60
// s frames, 0.25 s gives 15 and 0 s gives 1.
int Runner::Impl::framesFor(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds / kFrame))); }

// Slides finger 0 along a straight line in equal steps, one per frame. Counting starts at 1
// because the finger is already at the start, and the last step has t = 1, the target: over 4
// frames t is 0.25, 0.5, 0.75, 1. The finger is neither pressed nor lifted here; that is up to the
// caller.
void Runner::Impl::moveFinger(Vec2 from, Vec2 to, double seconds) {
  int n = framesFor(seconds);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    input().moveFinger(0, from + (to - from) * t);
    frame();
  }
}

// When finger 0 is not down, the pointer position stands in, so moveto and release still have a
// point to work from.
Vec2 Runner::Impl::fingerPos() {
  const Touch* t = input().findTouch(0);
  return t ? t->position : input().pointerPosition();
}

// Stops at the first failing line. The bodies of if and for come through here too, so the log is
// scanned after each nested line and a message is charged to that inner line, not to the block
// around it.
bool Runner::Impl::runLines(const std::vector<Line>& lines, std::string& error) {
  for (auto& l : lines) {
    if (!execute(l, error)) return false;
    if (!noNameNotFound(l.line, error)) return false;
  }
  return true;
}

bool Runner::Impl::noNameNotFound(int line, std::string& error) {
  // namesChecked carries over between calls, so a log line is examined once and charged to the
  // script line after which it is first seen. On a match it is stepped past before returning, so
  // the same message is not reported twice.
  for (; namesChecked < logLines.size(); ++namesChecked)
    if (isNameNotFound(logLines[namesChecked])) return fail(line, logLines[namesChecked++], error);
  return true;
}

namespace {

using Impl = Runner::Impl;

/// What a verb's function gets: the runner, the parsed command, the line (with its block)
/// and where a failure goes.
struct Run {
  Impl& r;
  const Command& c;
  const Line& line;
  std::string& error;
  bool fail(const std::string& why) const { return r.fail(line.line, why, error); }
};

// ------------------------------------------------------------ time

bool framesVerb(const Run& x) {
  x.r.frames(static_cast<int>(x.c.number));
  return true;
}

bool waitVerb(const Run& x) {
  // Rounded here rather than through framesFor, which would turn a wait of 0 into one frame.
  x.r.frames(static_cast<int>(std::lround(x.c.number / kFrame)));
  return true;
}

// Checks once before any time passes and again after each frame: a 1 s timeout plays up to 60
// frames and makes up to 61 checks. The check comes before the quit test, so a condition that
// holds in the very frame the game quits still passes.
bool untilVerb(const Run& x) {
  std::string why;
  int limit = Impl::framesFor(x.c.timeout);
  for (int i = 0; i <= limit; ++i) {
    // The last argument makes a missing node count as not true yet, so a script can wait for
    // something to appear.
    if (x.r.check(*x.c.check, why, true)) return true;
    if (x.r.env.quitRequested && x.r.env.quitRequested()) break;
    if (i < limit) x.r.frame();
  }
  return x.fail("still not true after " + fmt(x.c.timeout) + " s: " + why);
}

// ------------------------------------------------------------ checks and blocks

bool expectVerb(const Run& x) {
  std::string why;
  return x.r.check(*x.c.check, why, false) || x.fail(why);
}

bool ifVerb(const Run& x) {
  std::string why;
  // A false condition is a success that skips the body, and a missing node counts as false. Only a
  // failure inside the body fails the line.
  return !x.r.check(*x.c.check, why, true) || x.r.runLines(x.line.body, x.error);
}

bool forVerb(const Run& x) {
  // A wide counter: a range ending at the largest int must not wrap.
  for (long long i = x.c.from; i <= x.c.to; ++i) {
    // Each value gets its own copy of the body with the variable filled in, and the script's own
    // lines stay untouched for the next pass. Both ends are included, and a range whose start lies
    // above its end runs nothing.
    std::vector<Line> body;
    for (auto& b : x.line.body) body.push_back(substitute(b, x.c.var, static_cast<int>(i)));
    if (!x.r.runLines(body, x.error)) return false;
  }
  return true;
}

bool markVerb(const Run& x) {
  // Keeps the number of sounds started so far, which is also the index of the next one to start.
  // Without a mixer the mark is 0.
  x.r.soundMark = x.r.env.mixer ? x.r.env.mixer->starts().size() : 0;
  return true;
}

// ------------------------------------------------------------ scenes, preferences and keys

// set pref KEY VALUE: a whole number is stored as an integer, anything else as text.
bool setVerb(const Run& x) {
  Preferences* prefs = x.r.env.prefs;
  if (!prefs) return x.fail("no preferences store");
  const std::string& key = x.c.words[1];
  const std::string& value = x.c.words[2];
  double d;
  // The value test drops fractions; the character test also keeps spellings such as 2.0 or 1e3 as
  // text, though their values are whole. So 10 is stored as an integer and 2.0 as a string.
  if (toNumber(value, d) && d == static_cast<int>(d) && value.find_first_not_of("-0123456789") == std::string::npos)
    prefs->setInt(key, static_cast<int>(d));
  else
    prefs->setString(key, value);
  return true;
}

bool loadVerb(const Run& x) {
  auto& sm = x.r.world().service<SceneManager>();
  const std::string& what = x.c.words[0];
  double idx;
  // Anything that reads as a number is taken as a build index, so a scene whose name is a number
  // cannot be loaded by name. Both branches look the scene up first, so that an unknown one fails
  // on this line.
  if (toNumber(what, idx)) {
    if (sm.sceneNameAt(static_cast<int>(idx)).empty()) return x.fail("no scene at build index " + what);
    sm.loadScene(static_cast<int>(idx));
  } else {
    if (sm.fileOf(what).empty()) return x.fail("no scene named \"" + what + "\"");
    sm.loadScene(what);
  }
  x.r.frame();
  return true;
}

bool keyVerb(const Run& x) {
  const std::string& k = x.c.words[0];
  // Digits are offsets from Digit1, so 3 becomes Digit1 + 2. This relies on the digit keys being
  // consecutive in Key and on the word being either back or a digit.
  Key key = k == "back" ? Key::Back : static_cast<Key>(static_cast<int>(Key::Digit1) + (k[0] - '1'));
  x.r.input().tapKey(key);
  x.r.frame();
  return true;
}

// ------------------------------------------------------------ the pointer

bool wheelVerb(const Run& x) {
  x.r.input().scrollWheel(static_cast<float>(x.c.number));
  x.r.frame();
  return true;
}

bool releaseVerb(const Run& x) {
  x.r.input().releaseFinger(0, x.r.fingerPos());
  x.r.frame();
  return true;
}

// The frame between press and release lets the game see the finger down before it lifts. Without
// release, finger 0 stays down for later moveto and release lines.
void tapAt(Impl& r, Vec2 p, bool release) {
  r.input().pressFinger(0, p);
  r.frame();
  if (!release) return;
  r.input().releaseFinger(0, p);
  r.frame();
}

bool tapEach(const Run& x) {
  // The list is read once, before the first tap: a tap may change or remove what it holds.
  std::vector<Selector> each;
  std::string why;
  if (!x.r.listSelectors(*x.c.sel, each, why)) return x.fail(why);
  for (const Selector& one : each) {
    Vec2 p;
    // Points are looked up one by one, just before each tap, so a node shifted by an earlier tap
    // is hit where it is now, and one that can no longer be found fails the line.
    if (!x.r.pointOf(one, p, why)) return x.fail(why);
    tapAt(x.r, p, true);
  }
  return true;
}

// tap and press
bool tapVerb(const Run& x) {
  if (x.c.each) return tapEach(x);
  Vec2 p;
  std::string why;
  if (!x.r.pointOf(*x.c.sel, p, why)) return x.fail(why);
  tapAt(x.r, p, x.c.verb == "tap");
  return true;
}

bool movetoVerb(const Run& x) {
  Vec2 p;
  std::string why;
  if (!x.r.pointOf(*x.c.sel, p, why)) return x.fail(why);
  // A negative duration means none was given. An explicit 0 is kept and becomes a single-frame
  // move.
  x.r.moveFinger(x.r.fingerPos(), p, x.c.over >= 0 ? x.c.over : kDefaultMove);
  return true;
}

bool dragVerb(const Run& x) {
  Vec2 a, b;
  std::string why;
  if (!x.r.pointOf(*x.c.sel, a, why)) return x.fail(why);
  x.r.input().pressFinger(0, a);
  x.r.frame();
  // The target may move while the finger travels (it is looked up once, like a player
  // who aims at where it is now).
  if (!x.r.pointOf(*x.c.sel2, b, why)) return x.fail(why);
  x.r.moveFinger(a, b, x.c.over >= 0 ? x.c.over : kDefaultMove);
  // With hold the finger stays down at the target, so that later lines can go on moving it or
  // release it.
  if (!x.c.hold) {
    x.r.input().releaseFinger(0, b);
    x.r.frame();
  }
  return true;
}

bool pinchVerb(const Run& x) {
  Vec2 p;
  std::string why;
  if (!x.r.pointOf(*x.c.sel, p, why)) return x.fail(why);
  InputState& in = x.r.input();
  // The fingers start 200 pixels apart and the number is the change in that distance: 100 ends at
  // 300. The floor of 10 keeps them from meeting or crossing, so -250 ends at 10 and not at -50.
  float d0 = 200, d1 = std::max(10.0f, d0 + static_cast<float>(x.c.number));
  in.pressFinger(0, p - Vec2{d0 / 2, 0});
  in.pressFinger(1, p + Vec2{d0 / 2, 0});
  x.r.frame();
  int n = Impl::framesFor(x.c.over >= 0 ? x.c.over : kDefaultMove);
  for (int i = 1; i <= n; ++i) {
    // Half the distance goes to each side of the point, so the middle of the pinch stays put. From
    // 200 to 300 in 4 frames the distances are 225, 250, 275 and 300.
    float d = d0 + (d1 - d0) * static_cast<float>(i) / static_cast<float>(n);
    in.moveFinger(0, p - Vec2{d / 2, 0});
    in.moveFinger(1, p + Vec2{d / 2, 0});
    x.r.frame();
  }
  // Both fingers lift before the next frame, so the game never runs a frame with just one of them
  // down.
  in.releaseFinger(1, p + Vec2{d1 / 2, 0});
  in.releaseFinger(0, p - Vec2{d1 / 2, 0});
  x.r.frame();
  return true;
}

// ------------------------------------------------------------ output

bool screenshotVerb(const Run& x) {
  Texture shot;
  if (!x.r.env.screenshot || !x.r.env.screenshot(shot)) return x.fail("could not take a screenshot");
  auto saved = savePng(shot, x.c.words[0]);
  if (!saved.ok) return x.fail("could not write " + x.c.words[0] + ": " + saved.error);
  return true;
}

// print SEL: the node's path, state and components; with `pixel X Y`, that pixel's colour too.
bool printVerb(const Run& x) {
  std::string why;
  Node* n = x.r.resolve(*x.c.sel, why);
  if (!n) return x.fail(why);
  Vec3 p = n->position(), s = n->localScale();
  std::string comps;
  for (auto& comp : n->components()) comps += (comps.empty() ? "" : ", ") + comp->classInfo().name;
  // Taken from the first of image, sprite renderer and text that the node has; the dash means it
  // has none of them.
  std::string alpha = "-";
  if (auto* im = n->getComponent<Image>()) alpha = fmt(im->color.a);
  else if (auto* sr = n->getComponent<SpriteRenderer>()) alpha = fmt(sr->color.a);
  else if (auto* t = n->getComponent<Text>()) alpha = fmt(t->color.a);
  std::string pixel;
  // A pixel that cannot be read does not fail the line: the reason is printed in brackets where
  // the colour would be.
  if (x.c.sel->hasPixel) {
    Color32 colour{};
    pixel = " pixel " + std::to_string(x.c.sel->pixelX) + "," + std::to_string(x.c.sel->pixelY) + "=" +
            (picturePixel(*n, x.c.sel->pixelX, x.c.sel->pixelY, colour, why) ? colourText(colour) : "(" + why + ")");
  }
  std::printf("%s:%d: %s active=%s position=(%s, %s, %s) scale=(%s, %s, %s) alpha=%s children=%zu [%s]%s\n",
              x.r.file.c_str(), x.line.line, n->path().c_str(), n->activeInHierarchy() ? "true" : "false",
              fmt(p.x).c_str(), fmt(p.y).c_str(), fmt(p.z).c_str(), fmt(s.x).c_str(), fmt(s.y).c_str(),
              fmt(s.z).c_str(), alpha.c_str(), n->childCount(), comps.c_str(), pixel.c_str());
  // Flushed so that the line is out even if a later command brings the process down.
  std::fflush(stdout);
  return true;
}

struct Verb {
  const char* name;
  bool (*run)(const Run&);
};
// tap and press share one function, which tells them apart by the verb. A new verb needs an entry
// here and must also be accepted by parseCommand, which runs first.
constexpr Verb kVerbs[] = {
    {"frames", framesVerb},   {"wait", waitVerb},     {"until", untilVerb},   {"expect", expectVerb},
    {"if", ifVerb},           {"for", forVerb},       {"mark", markVerb},     {"set", setVerb},
    {"load", loadVerb},       {"key", keyVerb},       {"wheel", wheelVerb},   {"release", releaseVerb},
    {"tap", tapVerb},         {"press", tapVerb},     {"moveto", movetoVerb}, {"drag", dragVerb},
    {"pinch", pinchVerb},     {"screenshot", screenshotVerb}, {"print", printVerb},
};

}  // namespace

// Lines are parsed as they are run, since a for body has its values filled in only then.
bool Runner::Impl::execute(const Line& line, std::string& error) {
  Command c;
  std::string why;
  if (!parseCommand(line.words, line.line, c, why)) return fail(line.line, why, error);
  // After a quit only expect still runs, so a script can check the final state. An if or for is
  // refused as a whole, even when its body holds nothing but expect lines.
  if (env.quitRequested && env.quitRequested() && c.verb != "expect")
    return fail(line.line, "the game has quit; nothing more can be played", error);
  for (const Verb& v : kVerbs)
    if (c.verb == v.name) return v.run(Run{*this, c, line, error});
  return fail(line.line, "cannot run \"" + c.verb + "\"", error);
}

Runner::Runner(Environment env) : impl_(std::make_unique<Impl>()) {
  impl_->env = std::move(env);
  // Lines of every level are collected, and noNameNotFound reads them after each command. The
  // listener holds this, so the runner must stay at one address while it is registered.
  impl_->logId = addLogListener([this](LogLevel, const std::string& s) { impl_->logLines.push_back(s); });
}

// The listener goes before impl_ is destroyed, so no log line can reach freed state.
Runner::~Runner() { removeLogListener(impl_->logId); }

bool Runner::run(const Script& script, std::string& error) {
  // The file name is set first because print puts it in front of its output. Collected log lines
  // and the sound mark are not reset between runs.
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
  // Created only once the script has parsed, so a script with a syntax error never touches the
  // game.
  Runner runner(std::move(env));
  if (!runner.run(script, error)) {
    std::printf("%s\n", error.c_str());
    return 1;
  }
  if (!quiet) std::printf("%s: passed\n", file.string().c_str());
  return 0;
}

}  // namespace gh::playtest
