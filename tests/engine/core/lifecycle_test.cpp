// Lifecycle order of behaviours and deferred destruction.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/core/core_test_util.h"

namespace gh::test {
namespace {

using Lines = std::vector<std::string>;

TEST(Lifecycle, HooksRunInTheDocumentedOrder) {
  World w;
  Journal j;
  Node* n = w.createScene("s")->createRoot("a");
  addRecorder(n, j, "a");
  EXPECT_EQ(j.lines, (Lines{"a.awake", "a.onEnable"}));
  j.clear();
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"a.start", "a.update", "a.lateUpdate"}));
  j.clear();
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"a.update", "a.lateUpdate"}));
  j.clear();
  w.destroy(n);
  w.step(kFrame);
  // Destroying takes effect at the end of the frame: no more updates once it was asked for.
  EXPECT_EQ(j.lines, (Lines{"a.onDisable", "a.onDestroy"}));
}

TEST(Lifecycle, DisabledBehaviourAwakesButNeitherEnablesNorStarts) {
  World w;
  Journal j;
  Node* n = w.createScene("s")->createRoot("a");
  w.beginLoad();
  auto* r = addRecorder(n, j, "a");
  r->setEnabled(false);
  w.endLoad();
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"a.awake"}));
  j.clear();
  r->setEnabled(true);
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
  j.clear();
  r->setEnabled(false);
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"a.onDisable"}));
}

TEST(Lifecycle, InactiveNodeWaitsForAwakeUntilActivated) {
  World w;
  Journal j;
  Node* parent = w.createScene("s")->createRoot("p");
  Node* child = parent->createChild("c");
  parent->setActive(false);
  addRecorder(child, j, "c");
  w.step(kFrame);
  EXPECT_TRUE(j.lines.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->setActive(true);
  EXPECT_EQ(j.lines, (Lines{"c.awake", "c.onEnable"}));
  j.clear();
  parent->setActive(false);
  EXPECT_EQ(j.lines, (Lines{"c.onDisable"}));
}

TEST(Lifecycle, SceneLoadingDefersAwakeUntilTheWholeSceneExists) {
  World w;
  Journal j;
  Scene* s = w.createScene("s");
  w.beginLoad();
  Node* a = s->createRoot("a");
  addRecorder(a, j, "a");
  Node* b = a->createChild("b");
  addRecorder(b, j, "b");
  EXPECT_TRUE(j.lines.empty());
  w.endLoad();
  EXPECT_EQ(j.lines, (Lines{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
}

// A behaviour created during the updates stage starts and updates in the next frame.
class Spawner : public Behaviour {
  GH_CLASS(Spawner, Behaviour)
 public:
  Journal* journal = nullptr;
  bool done = false;
  void update() override {
    if (done) return;
    done = true;
    addRecorder(node()->createChild("spawned"), *journal, "n");
  }
};

TEST(Lifecycle, BehaviourCreatedDuringUpdateStartsNextFrame) {
  World w;
  Journal j;
  auto* sp = w.createScene("s")->createRoot("a")->addComponent<Spawner>();
  sp->journal = &j;
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"n.awake", "n.onEnable"}));
  j.clear();
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"n.start", "n.update", "n.lateUpdate"}));
}

TEST(Destroy, NodeStillCountsAmongChildrenUntilTheEndOfTheFrame) {
  World w;
  Node* parent = w.createScene("s")->createRoot("p");
  Node* a = parent->createChild("a");
  parent->createChild("b");
  NodeRef ref = a;
  w.destroy(a);
  EXPECT_EQ(parent->childCount(), 2u);
  EXPECT_TRUE(a->isDestroying());
  EXPECT_EQ(ref.get(), a);
  w.step(kFrame);
  EXPECT_EQ(parent->childCount(), 1u);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(parent->child(0)->name(), "b");
}

TEST(Destroy, HandlesToASubtreeGoNullAndSlotsAreNotConfused) {
  World w;
  Node* root = w.createScene("s")->createRoot("r");
  Node* child = root->createChild("c");
  Node* grandchild = child->createChild("g");
  NodeRef rc = child, rg = grandchild;
  w.destroy(child);
  w.step(kFrame);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rg);
  // A new node may reuse the slot; the old handle must stay null.
  Node* fresh = root->createChild("fresh");
  EXPECT_FALSE(rc);
  EXPECT_EQ(NodeRef(fresh).get(), fresh);
}

TEST(Destroy, ComponentDestroyRemovesOnlyThatComponent) {
  World w;
  Journal j;
  Node* n = w.createScene("s")->createRoot("n");
  auto* a = addRecorder(n, j, "a");
  addRecorder(n, j, "b");
  w.step(kFrame);
  j.clear();
  w.destroy(a);
  EXPECT_EQ(n->components().size(), 2u);
  w.step(kFrame);
  EXPECT_EQ(n->components().size(), 1u);
  EXPECT_EQ(j.lines, (Lines{"b.update", "b.lateUpdate", "a.onDisable", "a.onDestroy"}));
}

TEST(Destroy, UnloadingASceneEndsItsBehaviours) {
  World w;
  Journal j;
  Scene* s = w.createScene("s");
  addRecorder(s->createRoot("a"), j, "a");
  Node* keeper = s->createRoot("keeper");
  addRecorder(keeper, j, "k");
  keeper->setSurvivesSceneLoad();
  w.step(kFrame);
  j.clear();
  w.unloadScene(s);
  EXPECT_EQ(j.lines, (Lines{"a.onDisable", "a.onDestroy"}));
  EXPECT_EQ(w.scenes().size(), 0u);
  EXPECT_EQ(keeper->scene(), w.persistentScene());
  j.clear();
  w.step(kFrame);
  EXPECT_EQ(j.lines, (Lines{"k.update", "k.lateUpdate"}));
}

// A behaviour that removes a sibling component from one of its ending hooks.
class SiblingRemover : public Behaviour {
  GH_CLASS(SiblingRemover, Behaviour)
 public:
  Component* victim = nullptr;
  bool inDisable = true;
  Journal* journal = nullptr;
  void onDisable() override {
    if (inDisable) removeVictim();
  }
  void onDestroy() override {
    if (!inDisable) removeVictim();
  }

 private:
  void removeVictim() {
    if (!victim) return;
    world()->destroy(victim);
    if (journal) journal->add("remover asked");
    victim = nullptr;
  }
};

TEST(Destroy, BehaviourRemovingASiblingWhileItsNodeEndsIsSafe) {
  // Each ending path (destroying the node, unloading its scene) with the sibling removed from
  // each ending hook, and the sibling placed before and after the remover. The node and its
  // components are gone afterwards, the sibling ends once, and later frames run cleanly.
  struct Case {
    const char* name;
    bool unload;
    bool inDisable;
    bool victimFirst;
  };
  const Case cases[] = {
      {"destroy node, onDisable, victim after", false, true, false},
      {"destroy node, onDestroy, victim after", false, false, false},
      {"destroy node, onDisable, victim before", false, true, true},
      {"unload scene, onDisable, victim after", true, true, false},
      {"unload scene, onDestroy, victim after", true, false, false},
      {"unload scene, onDestroy, victim before", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Journal j;
    Scene* s = w.createScene("s");
    w.createScene("other");
    Node* n = s->createRoot("n");
    Recorder* victim = c.victimFirst ? addRecorder(n, j, "v") : nullptr;
    auto* remover = n->addComponent<SiblingRemover>();
    if (!victim) victim = addRecorder(n, j, "v");
    remover->victim = victim;
    remover->inDisable = c.inDisable;
    remover->journal = &j;
    w.step(kFrame);
    j.clear();
    NodeRef ref = n;
    if (c.unload) w.unloadScene(s);
    else w.destroy(n);
    w.step(kFrame);
    w.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "remover asked"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "v.onDestroy"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "v.onDisable"), 1);
    EXPECT_EQ(w.behaviourCount(), 0u);
  }
}

TEST(Destroy, ComponentDestroyedDuringLoadingEndsWithoutItsDeferredHooks) {
  // A behaviour built while a scene loads and destroyed before the load ends never wakes;
  // the end of the load must not reach it.
  World w;
  Journal j;
  Node* n = w.createScene("s")->createRoot("n");
  w.beginLoad();
  auto* a = addRecorder(n, j, "a");
  addRecorder(n, j, "b");
  w.destroy(a);
  w.step(kFrame);  // runs the destruction while the load is still open
  w.endLoad();
  EXPECT_EQ(n->components().size(), 1u);
  EXPECT_EQ(j.lines, (Lines{"b.awake", "b.onEnable"}));
}

}  // namespace
}  // namespace gh::test
