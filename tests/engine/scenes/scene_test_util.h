// Helpers of the scene tests: a throw-away folder of resources and scene files, a log
// capture, and a behaviour with a field of every kind that scene files can set.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"

namespace gh::test {

// One step at sixty frames per second, about 16.7 ms.
inline constexpr float kFrame = 1.0f / 60.0f;

/// A fresh folder under the system's temporary folder, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gh_scenes_XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why it gets the string's own writable buffer. It
    // returns null on failure, and the path then stays empty.
    char* made = mkdtemp(tmpl.data());
    path = made ? std::filesystem::path(made) : std::filesystem::path();
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code reports trouble there instead of throwing, which a
    // destructor must not do.
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path write(const std::string& rel, const std::string& text) const {
    std::filesystem::path f = path / rel;
    // Lets callers name a file in a subfolder, such as "scenes/One.json", without making the
    // folder first.
    std::filesystem::create_directories(f.parent_path());
    // Binary mode keeps line ends as given. The stream is a temporary, so the file is closed at
    // the end of this statement and can be read as soon as the path is returned.
    std::ofstream(f, std::ios::binary) << text;
    return f;
  }
  /// A 2 x 2 picture of one colour.
  void picture(const std::string& rel, Color32 c = {255, 0, 0, 255}) const {
    // The extension is added here, so callers pass the name without it.
    std::filesystem::path f = path / (rel + ".png");
    std::filesystem::create_directories(f.parent_path());
    Texture t(2, 2, c);
    savePng(t, f);
  }
};

struct LogCapture {
  std::vector<std::string> lines;
  int id;
  LogCapture() {
    setLogToStderr(false);
    // The listener holds this object's address, so a capture has to stay where it was built: a
    // copy or a moved object would not receive the lines.
    id = addLogListener([this](LogLevel, const std::string& s) { lines.push_back(s); });
  }
  // The listener goes first, since it writes into a vector that is about to die. Logging to stderr
  // is then switched on whatever its state was before the capture.
  ~LogCapture() {
    removeLogListener(id);
    setLogToStderr(true);
  }
  // True when one of the lines has the text somewhere in it, so tests can leave out any prefix.
  bool contains(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

/// Every field type, a few methods for bindings, and what awake saw.
class Probe : public Behaviour {
  GH_CLASS(Probe, Behaviour)
 public:
  static void describe(Reflect<Probe>& r) {
    // The strings are the keys that a scene file uses under "Probe". Renaming one breaks the files
    // that set it, while the member behind it can be renamed freely.
    r.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("place", &Probe::place)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("targets", &Probe::targets)
        .field("icon", &Probe::icon)
        .field("icons", &Probe::icons)
        .field("numbers", &Probe::numbers)
        .field("weights", &Probe::weights)
        .field("names", &Probe::names)
        .field("points", &Probe::points)
        .field("colors", &Probe::colors)
        .field("sound", &Probe::sound)
        .field("picture", &Probe::picture)
        .field("font", &Probe::font)
        .field("spawn", &Probe::spawn);
    // Makes methods callable by name. Their parameters differ (int, none, Node*, bool), so that
    // bindings can be tried with each kind of argument.
    r.method("Play", &Probe::Play).method("TakeInt", &Probe::TakeInt).method("Ping", &Probe::Ping)
        .method("TakeNode", &Probe::TakeNode).method("SetFlag", &Probe::SetFlag);
  }
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vec2 offset;
  Vec3 place;
  Color tint;
  NodeRef target;
  std::vector<NodeRef> targets;
  SpritePtr icon;
  std::vector<SpritePtr> icons;
  std::vector<int> numbers;
  std::vector<float> weights;
  std::vector<std::string> names;
  std::vector<Vec3> points;
  std::vector<Color> colors;
  ClipPtr sound;
  TexturePtr picture;
  FontPtr font;
  PrefabPtr spawn;

  // What the hooks saw.
  int countAtAwake = -1;
  std::string targetAtAwake;
  std::vector<std::string>* journal = nullptr;
  // One list for all probes, so the order of hooks across several nodes can be compared. Null
  // switches the recording off; whoever sets it must clear it before the list dies.
  static std::vector<std::string>* sharedJournal;
  std::vector<std::string> calls;

  void awake() override {
    // Copied now, because the test looks only after the frame, when the fields could have changed.
    countAtAwake = count;
    // A reference that is empty or not yet resolved gives "(none)", which no test confuses with a
    // node's name.
    targetAtAwake = target ? target->name() : "(none)";
    if (sharedJournal) sharedJournal->push_back(node()->name() + ".awake");
  }
  void onEnable() override {
    if (sharedJournal) sharedJournal->push_back(node()->name() + ".onEnable");
  }
  void start() override {
    if (sharedJournal) sharedJournal->push_back(node()->name() + ".start");
  }
  void onDestroy() override {
    if (sharedJournal) sharedJournal->push_back(node()->name() + ".onDestroy");
  }
  void Play(int i) { calls.push_back("Play " + std::to_string(i)); }
  void TakeInt(int i) { calls.push_back("TakeInt " + std::to_string(i)); }
  void Ping() { calls.push_back("Ping"); }
  void SetFlag(bool on) { calls.push_back(on ? "SetFlag true" : "SetFlag false"); }
  // A null node is recorded as such and not followed, so a binding without a node can be told from
  // a call that never came.
  void TakeNode(Node* n) { calls.push_back(std::string("TakeNode ") + (n ? n->name() : "null")); }
};

}  // namespace gh::test
