// The asset contract: every sound the game plays has a file, every scene and prefab file
// loads without a problem (unknown classes or fields, wrong types, dangling references,
// missing pictures), and every resource path written in the game's code names a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/scenes/engine_components.h"
#include "engine/scenes/prefab.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/colour_names.h"
#include "game/state/rooms.h"
#include "tests/game/game_fixture.h"

namespace gh::game::test {
namespace {

const std::vector<std::string> kExtensionsAnyAsset = {".svg", ".png", ".jpg", ".wav", ".ogg", ".json", ".ttf", ".otf"};

class ResourceAudit : public ::testing::Test {
 protected:
  void SetUp() override { registerEngineComponents(); }
  TempFolder data, scratch;
};

std::string readText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every sound the game plays: each "Sounds/..." literal of the code and of the scene, prefab
// and animation files, each room's music, and for a folder the code completes with a number
// ("Sounds/Brushes/" + n) its first sound.
TEST_F(ResourceAudit, EverySoundOfTheGameHasAFile) {
  GameWorld g(data.path(), scratch.path());
  std::set<std::string> paths;
  std::set<std::string> numbered;
  const std::regex literal("\"(Sounds/[^\"]*)\"");
  auto scan = [&](const fs::path& root, std::initializer_list<const char*> extensions) {
    for (auto& e : fs::recursive_directory_iterator(root)) {
      if (std::find_if(extensions.begin(), extensions.end(), [&](const char* x) { return e.path().extension() == x; }) ==
          extensions.end())
        continue;
      const std::string text = readText(e.path());
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        const std::string path = (*it)[1];
        (path.back() == '/' ? numbered : paths).insert(path);
      }
    }
  };
  scan(sourceRoot() / "game", {".cpp", ".h"});
  scan(sourceRoot() / "assets" / "scenes", {".json"});
  scan(sourceRoot() / "assets" / "resources", {".json"});
  for (const RoomInfo& r : kRooms) paths.insert(r.music);
  // The picked colour's spoken lines: a folder completed with a colour's name, and every
  // number that has a line.
  numbered.erase("Sounds/Colours/");
  for (const pixelart::NamedColour& c : pixelart::childColourNames()) paths.insert("Sounds/Colours/" + std::string(c.name));
  for (int k = 0; k < ColourByNumber::kSpokenNumbers; ++k) paths.insert("Sounds/Numbers/" + std::to_string(k));
  for (const std::string& folder : numbered) paths.insert(folder + "0");
  ASSERT_GT(paths.size(), 40u) << "the scan found too few sounds to be reading the sources";

  std::vector<std::string> missing;
  for (const std::string& p : paths)
    if (g.resources->resolve(p, {".wav", ".ogg"}).empty()) missing.push_back(p);
  EXPECT_TRUE(missing.empty()) << "no sound file for: " << ::testing::PrintToString(missing)
                               << " (is the sounds target built?)";
}

TEST_F(ResourceAudit, EverySceneAndPrefabLoadsWithoutProblems) {
  LogLines log;
  GameWorld g(data.path(), scratch.path());
  auto& sm = g.world->service<SceneManager>();
  int scenes = 0;
  for (auto& e : fs::directory_iterator(sourceRoot() / "assets" / "scenes")) {
    if (e.path().extension() != ".json" || e.path().filename() == "build.json") continue;
    ++scenes;
    sm.loadFileNow(e.path(), e.path().stem().string(), -1, LoadMode::Single);
    EXPECT_TRUE(sm.lastProblems().empty()) << e.path().filename() << ":\n"
                                           << ::testing::PrintToString(sm.lastProblems());
  }
  fs::path prefabs = sourceRoot() / "assets" / "resources" / "Prefabs";
  if (fs::exists(prefabs))
    for (auto& e : fs::recursive_directory_iterator(prefabs)) {
      if (e.path().extension() != ".json") continue;
      std::string path = "Prefabs/" + fs::relative(e.path(), prefabs).replace_extension().string();
      PrefabPtr p = g.resources->prefab(path);
      ASSERT_TRUE(p) << path;
      EXPECT_TRUE(p->problems.empty()) << path << ":\n" << ::testing::PrintToString(p->problems);
    }
  SUCCEED() << scenes << " scene files checked";
}

TEST_F(ResourceAudit, ResourcePathsWrittenInTheCodeNameFiles) {
  GameWorld g(data.path(), scratch.path());
  // Top folders of the resource tree: a string literal that starts with one of them is a
  // resource path (a literal that ends with '/' is a prefix the code completes; those are
  // covered by the sound table and the scene checks).
  std::set<std::string> tops = {"Sounds"};
  for (auto& e : fs::directory_iterator(sourceRoot() / "assets" / "resources"))
    if (e.is_directory()) tops.insert(e.path().filename().string());
  std::regex literal("\"([A-Za-z][A-Za-z0-9 _-]*(/[A-Za-z0-9 _.-]+)+)\"");
  std::vector<std::string> missing;
  int checked = 0;
  for (auto& e : fs::recursive_directory_iterator(sourceRoot() / "game")) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    const std::string text = readText(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      std::string path = (*it)[1];
      std::string top = path.substr(0, path.find('/'));
      if (!tops.count(top)) continue;
      ++checked;
      bool found = !g.resources->resolve(path, kExtensionsAnyAsset).empty();
      // A sprite-sheet folder is named by its folder.
      if (!found) found = !g.resources->sprites(path).empty();
      if (!found) missing.push_back(fs::relative(e.path(), sourceRoot()).string() + ": \"" + path + "\"");
    }
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  SUCCEED() << checked << " paths checked";
}

}  // namespace
}  // namespace gh::game::test
