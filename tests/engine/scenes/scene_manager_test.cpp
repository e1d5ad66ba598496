// The scene manager: loads at the end of the frame, replacing and additive loads, survivors,
// unloading by name, build indices, missing scenes, listeners, and awake after the whole scene.
#include <gtest/gtest.h>

#include "engine/scenes/scene_manager.h"
#include "tests/engine/scenes/scene_test_util.h"

namespace gh::test {
namespace {

using Lines = std::vector<std::string>;

// Three small scenes; "One" refers from its first node to a node built after it.
struct ManagerRig {
  // Declared before the world, so the folder outlives it.
  TempDir dir;
  World world;
  SceneManager* scenes = nullptr;
  Lines journal;

  // Loose.json is written next to the others but left out of the build list. No Resources are set,
  // since these scenes name none.
  ManagerRig() {
    dir.write("scenes/build.json", R"({"scenes": ["One", "Two", "Three"]})");
    dir.write("scenes/One.json", R"({"nodes": [
      {"name": "first", "components": {"Probe": {"count": 5, "target": "second"}}},
      {"name": "second", "components": {"Probe": {"count": 6, "target": "first"}}}]})");
    dir.write("scenes/Two.json", R"({"nodes": [{"name": "two", "components": {"Probe": {}}}]})");
    dir.write("scenes/Three.json", R"({"nodes": [{"name": "three", "components": {"Probe": {}}}]})");
    dir.write("scenes/Loose.json", R"({"nodes": [{"name": "loose"}]})");
    scenes = &world.service<SceneManager>();
    scenes->setBuildList(dir.path / "scenes/build.json");
    // Set before a test loads anything, so the journal catches the first awake.
    Probe::sharedJournal = &journal;
  }
  // This body runs before the members are destroyed, and the journal goes before the world. A
  // Probe torn down with the world must not find the pointer still set to a dead list.
  ~ManagerRig() { Probe::sharedJournal = nullptr; }
  // Names in the order the world holds its scenes. The persistent scene isn't expected among them,
  // even when it has nodes.
  std::vector<std::string> loaded() const {
    std::vector<std::string> out;
    for (Scene* s : world.scenes()) out.push_back(s->name());
    return out;
  }
};

// Looks at what is loaded while the frame runs.
class Watcher : public Behaviour {
  GH_CLASS(Watcher, Behaviour)
 public:
  // Must be set before the next frame runs: both hooks use it unchecked.
  SceneManager* scenes = nullptr;
  // Both flags are written anew in each frame, so they tell about the latest one.
  bool loadedInUpdate = false;
  bool loadedInLateUpdate = false;
  void update() override { loadedInUpdate = scenes->isLoaded("Two"); }
  void lateUpdate() override { loadedInLateUpdate = scenes->isLoaded("Two"); }
};

TEST(SceneManager, LoadTakesEffectAtTheEndOfTheFrame) {
  ManagerRig rig;
  // Lives in the persistent scene, or the replacing load would take the watcher away with the old
  // scenes.
  Node* keeper = rig.world.persistentScene()->createRoot("keeper");
  auto* w = keeper->addComponent<Watcher>();
  w->scenes = rig.scenes;
  rig.world.step(kFrame);
  rig.scenes->loadScene("Two");
  EXPECT_FALSE(rig.scenes->isLoaded("Two"));
  rig.world.step(kFrame);
  // These flags come from the very frame that did the load. Both are false though the scene is now
  // loaded, so the load came after lateUpdate.
  EXPECT_FALSE(w->loadedInUpdate);
  EXPECT_FALSE(w->loadedInLateUpdate);
  EXPECT_TRUE(rig.scenes->isLoaded("Two"));
  // Built, awake and enabled at the end of that frame; started in the next.
  EXPECT_EQ(rig.journal, (Lines{"two.awake", "two.onEnable"}));
  rig.world.step(kFrame);
  EXPECT_EQ(rig.journal, (Lines{"two.awake", "two.onEnable", "two.start"}));
}

// The two nodes refer to each other, so whichever wakes first needs one that was built before or
// after it; hooks run during the build would miss one of them.
TEST(SceneManager, AwakeSeesEveryFieldAndReferenceOfTheWholeScene) {
  ManagerRig rig;
  rig.scenes->loadScene("One");
  rig.world.step(kFrame);
  Scene* s = rig.world.findScene("One");
  ASSERT_NE(s, nullptr);
  auto* first = s->root(0)->getComponent<Probe>();
  auto* second = s->root(1)->getComponent<Probe>();
  EXPECT_EQ(first->countAtAwake, 5);
  EXPECT_EQ(first->targetAtAwake, "second");  // a node built after it
  EXPECT_EQ(second->targetAtAwake, "first");
  // awake and onEnable of each behaviour in creation order, all after the build.
  EXPECT_EQ(rig.journal, (Lines{"first.awake", "first.onEnable", "second.awake", "second.onEnable"}));
}

TEST(SceneManager, ReplacingUnloadsEverySceneButTheSurvivors) {
  ManagerRig rig;
  rig.scenes->loadScene("One");
  rig.world.step(kFrame);
  rig.scenes->loadScene("Two", LoadMode::Additive);
  rig.world.step(kFrame);
  EXPECT_EQ(rig.loaded(), (Lines{"One", "Two"}));
  EXPECT_EQ(rig.scenes->currentSceneName(), "One");  // an additive load leaves the active scene
  EXPECT_EQ(rig.scenes->currentSceneIndex(), 0);
  Node* survivor = rig.world.findScene("One")->root(0);
  // Moves the node to the persistent scene at once, not at the next load: the line below already
  // finds "second" at index 0.
  survivor->setSurvivesSceneLoad();
  // A NodeRef turns false when its node is destroyed, so it can be tested after the load, when a
  // plain pointer would dangle.
  NodeRef other = rig.world.findScene("One")->root(0);  // "second" is now the first root
  rig.world.step(kFrame);  // "two" starts
  // Drops the hooks so far, "two.start" among them, so the list checked at the end holds just
  // those of the replacing load.
  rig.journal.clear();
  // Index 2 is "Three" in the build list.
  rig.scenes->loadScene(2);
  rig.world.step(kFrame);
  EXPECT_EQ(rig.loaded(), (Lines{"Three"}));
  EXPECT_EQ(rig.scenes->currentSceneName(), "Three");
  EXPECT_EQ(rig.scenes->currentSceneIndex(), 2);
  EXPECT_FALSE(other);
  // Just the survivor was kept, and the journal below has no "first.onDestroy" for it.
  ASSERT_EQ(rig.world.persistentScene()->rootCount(), 1u);
  EXPECT_EQ(rig.world.persistentScene()->root(0)->name(), "first");
  // The old scenes are torn down before the new one wakes up.
  EXPECT_EQ(rig.journal, (Lines{"second.onDestroy", "two.onDestroy", "three.awake", "three.onEnable"}));
}

TEST(SceneManager, UnloadByNameAtTheEndOfTheFrame) {
  ManagerRig rig;
  // Both requests are carried out at the end of the same frame, in the order they were made.
  rig.scenes->loadScene("Two");
  rig.scenes->loadScene("Three", LoadMode::Additive);
  rig.world.step(kFrame);
  EXPECT_EQ(rig.loaded(), (Lines{"Two", "Three"}));
  rig.scenes->unloadScene("Three");
  EXPECT_TRUE(rig.scenes->isLoaded("Three"));
  rig.world.step(kFrame);
  EXPECT_EQ(rig.loaded(), (Lines{"Two"}));
  EXPECT_EQ(rig.scenes->currentSceneName(), "Two");
}

TEST(SceneManager, AReplacingLoadDropsTheRequestsBeforeItInTheSameFrame) {
  ManagerRig rig;
  rig.scenes->loadScene("One");
  rig.scenes->loadScene("Two", LoadMode::Additive);
  // Cancels the two requests above it. The additive one after it still counts, so "Two" is loaded
  // once, behind "Three". The journal shows that the dropped scenes weren't even built: "One"
  // leaves no hooks.
  rig.scenes->loadScene("Three");
  rig.scenes->loadScene("Two", LoadMode::Additive);
  rig.world.step(kFrame);
  EXPECT_EQ(rig.loaded(), (Lines{"Three", "Two"}));
  EXPECT_EQ(rig.journal, (Lines{"three.awake", "three.onEnable", "two.awake", "two.onEnable"}));
}

TEST(SceneManager, MissingScenesAreLoggedAndLoadNothing) {
  LogCapture logs;
  ManagerRig rig;
  rig.scenes->loadScene("Two");
  rig.world.step(kFrame);
  struct Case {
    // A closure, so that loads by name, loads by index and unloads run through one loop.
    std::function<void()> request;
    const char* logged;
  } cases[] = {
      {[&] { rig.scenes->loadScene("Nowhere"); }, "no scene \"Nowhere\""},
      {[&] { rig.scenes->loadScene(7); }, "no scene at build index 7"},
      {[&] { rig.scenes->loadScene(-1, LoadMode::Additive); }, "no scene at build index -1"},
      {[&] { rig.scenes->unloadScene("Nowhere"); }, "no scene \"Nowhere\" is loaded"},
  };
  for (const Case& c : cases) {
    // Cleared so that a message from an earlier case can't satisfy this one.
    logs.lines.clear();
    c.request();
    // Runs the frame end as well, so a bad request that was queued would show its effect on the
    // loaded scenes.
    rig.world.step(kFrame);
    EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
    EXPECT_EQ(rig.loaded(), (Lines{"Two"})) << c.logged;
  }
}

TEST(SceneManager, FilesOutsideTheBuildListLoadByNameWithoutIndex) {
  ManagerRig rig;
  rig.scenes->loadScene("Loose");
  rig.world.step(kFrame);
  EXPECT_EQ(rig.scenes->currentSceneName(), "Loose");
  // -1 stands for a scene that isn't in the build list.
  EXPECT_EQ(rig.scenes->currentSceneIndex(), -1);
  EXPECT_EQ(rig.scenes->buildIndexOf("Three"), 2);
  EXPECT_EQ(rig.scenes->sceneNameAt(1), "Two");
  // The list has three entries, so 3 is one past the end and gives an empty name.
  EXPECT_EQ(rig.scenes->sceneNameAt(3), "");
}

TEST(SceneManager, ListenersHearOfEachSceneAfterItsAwake) {
  ManagerRig rig;
  Lines heard;
  // Notes the journal's size at the moment of the call. Each scene adds awake and onEnable, so 2
  // and then 4 show that a listener runs after the hooks of its own scene and before those of the
  // next.
  int id = rig.scenes->addLoadedListener([&](Scene& s, LoadMode m) {
    heard.push_back(s.name() + (m == LoadMode::Single ? " single" : " additive") + " after " +
                    std::to_string(rig.journal.size()) + " hooks");
  });
  rig.scenes->loadScene("Two");
  rig.scenes->loadScene("Three", LoadMode::Additive);
  rig.world.step(kFrame);
  // "One" is loaded after this and must leave no third line in "heard".
  rig.scenes->removeLoadedListener(id);
  rig.scenes->loadScene("One");
  rig.world.step(kFrame);
  EXPECT_EQ(heard, (Lines{"Two single after 2 hooks", "Three additive after 4 hooks"}));
}

TEST(SceneManager, EveryEngineComponentClassIsKnownByName) {
  World w;
  w.service<SceneManager>();  // registers them
  for (const char* name : {"Animator", "AudioSource", "BoxCollider2D", "Button", "Camera", "Canvas", "Image", "LineMesh",
                           "MeshRenderer", "ParticleEffect", "SpriteRenderer", "Text", "Toggle"}) {
    const ClassInfo* c = findClass(name);
    // Stops the test at an unknown name, because c is used on the next line.
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(c->factory) << name;
  }
}

TEST(SceneManager, TheGameBuildListPutsTheRoomsAtTwoToSix) {
  World w;
  auto& sm = w.service<SceneManager>();
  // This file lies in tests/engine/scenes/ of the source tree.
  std::filesystem::path root = GH_SOURCE_ROOT;
  // Reads the game's real list, so reordering that file fails here. The rooms run from "Bed Room"
  // at 2 to "Castle" at 6, and code that loads by index depends on such places.
  ASSERT_TRUE(sm.setBuildList(root / "assets/scenes/build.json"));
  EXPECT_EQ(sm.buildList(), (Lines{"Main Menu", "Selection", "Bed Room", "Living Room", "Kitchen", "Washroom",
                                   "Castle", "Pixelart"}));
}

}  // namespace
}  // namespace gh::test
