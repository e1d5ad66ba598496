// Prefabs: instances are independent copies, references stay inside each copy, hooks run once
// the whole copy exists, and a prefab that contains itself is refused without a crash.
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/scene_manager.h"
#include "tests/engine/scenes/scene_test_util.h"

namespace gh::test {
namespace {

using Lines = std::vector<std::string>;

struct PrefabRig {
  TempDir dir;
  std::unique_ptr<Resources> resources;
  World world;
  Lines journal;
  PrefabRig() {
    dir.write("res/Prefabs/Pair.json", R"({
      "name": "Pair", "transform": {"position": [1, 2]},
      "components": {"Probe": {"count": 2, "target": "Pair/Right", "label": "root"}},
      "children": [
        {"name": "Left", "components": {"Probe": {"target": "../Right"}}},
        {"name": "Right", "components": {"Probe": {"target": "Pair"}}}
      ]})");
    dir.write("res/Prefabs/Nest.json", R"({"name": "Nest", "children": [{"prefab": "Prefabs/Pair", "name": "Inner"}]})");
    dir.write("res/Prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}]})");
    resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir.path / "res"});
    world.service<SceneManager>().setResources(resources.get());
    Probe::sharedJournal = &journal;
  }
  ~PrefabRig() { Probe::sharedJournal = nullptr; }
};

TEST(Prefab, InstancesAreIndependentCopiesWithTheirOwnReferences) {
  PrefabRig rig;
  PrefabPtr pair = rig.resources->prefab("Prefabs/Pair");
  ASSERT_NE(pair, nullptr);
  EXPECT_TRUE(pair->problems.empty());
  Node* parent = rig.world.createScene("s")->createRoot("parent");
  parent->setLocalPosition({10, 0, 0});
  Node* a = instantiate(pair, parent);
  Node* b = instantiate(pair, parent);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(parent->childCount(), 2u);
  EXPECT_EQ(a->localPosition(), Vec3(1, 2, 0));  // the prefab's transform, under the parent
  EXPECT_EQ(a->position(), Vec3(11, 2, 0));
  for (Node* n : {a, b}) {
    EXPECT_EQ(n->getComponent<Probe>()->target.get(), n->child(1));
    EXPECT_EQ(n->child(0)->getComponent<Probe>()->target.get(), n->child(1));
    EXPECT_EQ(n->child(1)->getComponent<Probe>()->target.get(), n);
  }
  a->getComponent<Probe>()->label = "changed";
  EXPECT_EQ(b->getComponent<Probe>()->label, "root");
  // Hooks of a copy run once all of it exists: the root's awake already sees its reference.
  EXPECT_EQ(a->getComponent<Probe>()->targetAtAwake, "Right");
  EXPECT_EQ(rig.journal.size(), 12u);  // 3 behaviours x (awake, onEnable) x 2 copies
  EXPECT_EQ(rig.journal[0], "Pair.awake");
  EXPECT_EQ(rig.journal[5], "Right.onEnable");
}

TEST(Prefab, NestedPrefabInstanceKeepsItsInnerReferencesUnderItsNewName) {
  PrefabRig rig;
  Scene* s = rig.world.createScene("s");
  Node* nest = instantiate(rig.resources->prefab("Prefabs/Nest"), *s);
  ASSERT_NE(nest, nullptr);
  EXPECT_EQ(s->rootCount(), 1u);
  Node* inner = nest->child(0);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->name(), "Inner");
  // "Pair/Right" inside the prefab still means its own root, now called "Inner".
  EXPECT_EQ(inner->getComponent<Probe>()->target.get(), inner->child(1));
}

TEST(Prefab, APrefabThatContainsItselfIsRefused) {
  LogCapture logs;
  PrefabRig rig;
  PrefabPtr loop = rig.resources->prefab("Prefabs/Loop");
  ASSERT_NE(loop, nullptr);
  ASSERT_EQ(loop->problems.size(), 1u);
  EXPECT_NE(loop->problems[0].find("/children/0/prefab: prefab \"Prefabs/Loop\" contains itself"), std::string::npos)
      << loop->problems[0];
  Node* n = instantiate(loop, *rig.world.createScene("s"));
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->childCount(), 1u);  // the child is there, without the endless copy
  EXPECT_EQ(n->child(0)->childCount(), 0u);
}

TEST(Prefab, NullPrefabOrParentGivesNothing) {
  World w;
  Node* parent = w.createScene("s")->createRoot("p");
  EXPECT_EQ(instantiate(nullptr, parent), nullptr);
  PrefabPtr empty = std::make_shared<Prefab>();
  EXPECT_EQ(instantiate(empty, static_cast<Node*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace gh::test
