// The asset contract: every sound the game plays has a file, every scene and prefab file
// loads without a problem (unknown classes or fields, wrong types, dangling references,
// missing pictures), and every resource path written in the game's code names a file.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/scenes/engine_components.h"
#include "engine/scenes/prefab.h"
#include "tests/game/game_fixture.h"

namespace gh::game::test {
namespace {

const std::vector<std::string> kExtensionsAnyAsset = {".svg", ".png", ".jpg", ".wav", ".ogg", ".json", ".ttf", ".otf"};

// Every sound path the game plays by name, and the music of each scene.
const char* const kSoundPaths[] = {
    "Sounds/Conversation/Start", "Sounds/Conversation/BackToLoop", "Sounds/Bed Room", "Sounds/Sitting Room",
    "Sounds/Kitchen", "Sounds/Washroom", "Sounds/Castle", "Sounds/Click", "Sounds/Castle Click", "Sounds/Click",
    "Sounds/Pick", "Sounds/Drop Brush", "Sounds/Bell Transition", "Sounds/Brushes/0", "Sounds/Brushes/1",
    "Sounds/Brushes/2", "Sounds/Brushes/3", "Sounds/Brushes/4", "Sounds/Greeting/0", "Sounds/Greeting/1",
    "Sounds/Conversation/1", "Sounds/Conversation/2", "Sounds/Conversation/3", "Sounds/Conversation/4",
    "Sounds/Conversation/5", "Sounds/Conversation/Princess In And Out Motion", "Sounds/Conversation/PrincessEntrance",
    "Sounds/Conversation/Play Button", "Sounds/Conversation/Spell Blast", "Sounds/Conversation/Monster Vanish",
    "Sounds/Stitching", "Sounds/Hanging Frocks", "Sounds/Trash", "Sounds/Trash Hard", "Sounds/Dish Washing/Shower",
    "Sounds/Dish Washing/Soap", "Sounds/Dish Washing/Towel", "Sounds/Grocery Drop", "Sounds/Water Sucking",
    "Sounds/Water Sucking Pipe Start", "Sounds/Pipe Rebonding", "Sounds/Door Open", "Sounds/Door Close",
    "Sounds/Wiper", "Sounds/Roller Paint Boosted", "Sounds/Cement Coating Boosted", "Sounds/Vessel Rebonding",
    "Sounds/Locked", "Sounds/Map/Finish The Open Room",
};

class ResourceAudit : public ::testing::Test {
 protected:
  void SetUp() override { registerEngineComponents(); }
  TempFolder data, scratch;
};

TEST_F(ResourceAudit, EverySoundOfTheGameHasAFile) {
  GameWorld g(data.path(), scratch.path());
  std::vector<std::string> missing;
  for (const char* p : kSoundPaths)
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
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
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
