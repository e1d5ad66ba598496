// Scene files: a valid scene builds exactly what it says; a broken one reports every problem
// with its file and JSON path and still builds the rest.
#include <gtest/gtest.h>

#include "engine/scenes/load_context.h"

#include "engine/anim/animator.h"
#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scenes/load_report.h"
#include "engine/scenes/node_path.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/scene_manager.h"
#include "tests/engine/scenes/scene_test_util.h"

namespace gh::test {
namespace {

// Covers the accepted value forms in one scene: colours as hex text and as arrays, positions of
// two and three numbers, a scale and a rotation given as one number, and references by name, by
// index, relative, rooted with a slash, and null. The camera comes first and points at
// "Canvas/Panel/Tick", which is built after it, so references can resolve only once the nodes
// exist.
const char* kRoundScene = R"({
  "nodes": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": {"Probe": {
        "flag": true, "count": 7, "speed": 2.5, "label": "hi", "offset": [1, 2], "place": [1, 2],
        "tint": "#FF000080", "target": "Canvas/Panel/Tick", "targets": ["Canvas", "Canvas/[0]/[1]", null],
        "icon": "Pics/Star", "icons": {"folder": "Pics/Sheet"}, "numbers": [1, 2, 3], "weights": [0.5, 2],
        "names": ["a", "b"], "points": [[1, 2, 3], [4, 5]], "colors": ["#00FF00", [0, 0, 1, 0.5]],
        "sound": "Sounds/Click", "picture": "pics/STAR", "font": "Fonts/Quicksand", "spawn": "Prefabs/Dust"}}},
    {"name": "Canvas", "transform": {"scale": 0.01}, "children": [
      {"name": "Panel", "active": false, "transform": {"position": [100, 50], "rotation": 30}, "children": [
        {"name": "Label", "components": {"Probe": {"target": "../Tick", "targets": ["./..", "."]}}},
        {"name": "Tick", "tag": "Category", "components": {
          "Image": {"sprite": "Pics/Star", "color": [1, 1, 1, 0.25], "width": 300},
          "Button": {"onClick": [
            {"target": "Main Camera", "method": "Play", "arg": 1},
            {"target": "../Label", "method": "TakeNode", "arg": {"node": "."}}]}}}
      ]},
      {"name": "Switch", "components": {"Toggle": {"onValueChanged": [{"target": "/Main Camera", "method": "SetFlag"}]}}}
    ]},
    {"prefab": "Prefabs/Dust", "name": "Dust 2", "transform": {"position": [3, 4]}, "active": true}
  ]
})";

// The scene overrides the name, position and active flag of this prefab; tag, scale and count are
// left to it, so the test can tell an override from an inherited value. "Dust/Spot" starts with
// the prefab root's own name and must still resolve when the instance is called "Dust 2".
const char* kDustPrefab = R"({
  "name": "Dust", "tag": "Dirt", "active": false,
  "transform": {"position": [1, 1], "scale": [2, 2]},
  "components": {"Probe": {"count": 3, "target": "Dust/Spot"}},
  "children": [{"name": "Spot", "components": {
    "SpriteRenderer": {"sprite": "Pics/Star"},
    "Animator": {"controller": "Animators/Walker"}}}]
})";

// "walk" gives no length, just 2 pictures per second from a folder, so each picture lasts 0.5 s.
// "idle" has a length but no frames or keys. The one transition waits for "walking" to be true,
// which a test sets by hand.
const char* kWalker = R"({
  "parameters": {"walking": false},
  "clips": {
    "idle": {"length": 1, "loop": true},
    "walk": {"loop": true, "frames": {"fps": 2, "folder": "Pics/Sheet"}}
  },
  "states": {
    "Idle": {"clip": "idle", "transitions": [{"to": "Walk", "when": [{"param": "walking", "is": true}]}]},
    "Walk": {"clip": "walk"}
  },
  "default": "Idle"
})";

// A folder with resources, prefabs, a controller and a build list, and a world that reads it.
struct SceneRig {
  // Members are destroyed in reverse order: the world goes before resources, to which its scene
  // manager was given a raw pointer, and the folder goes last. Keep this order when adding
  // members.
  TempDir dir;
  std::unique_ptr<Resources> resources;
  World world;
  // Belongs to the world; the constructor fills it in.
  SceneManager* scenes = nullptr;

  // Files are written before Resources is built on "res" and before the build list is read. The
  // list names Round, Broken and Second, but their files don't exist yet: load() writes them when
  // a test needs one.
  SceneRig() {
    dir.picture("res/Pics/Star");
    dir.picture("res/Pics/Sheet/1", {0, 0, 255, 255});
    dir.picture("res/Pics/Sheet/2", {0, 255, 0, 255});
    // With 1 and 2 this picture tells natural order from text order, which would give 1, 10, 2.
    dir.picture("res/Pics/Sheet/10", {255, 255, 255, 255});
    // Empty files are enough for the sound and the font: the tests just check that the fields get
    // a non-null handle and that no problem is reported.
    dir.write("res/Sounds/Click.wav", "");
    dir.write("res/Fonts/Quicksand.ttf", "");
    dir.write("res/Prefabs/Dust.json", kDustPrefab);
    dir.write("res/Animators/Walker.json", kWalker);
    dir.write("scenes/build.json", R"({"scenes": ["Round", "Broken", "Second"]})");
    resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir.path / "res"});
    scenes = &world.service<SceneManager>();
    scenes->setResources(resources.get());
    scenes->setBuildList(dir.path / "scenes/build.json");
  }
  // Writes the scene file, asks for a replacing load and runs the frame that carries it out. A
  // second call with the same name overwrites the file, so a test can load many texts in turn. The
  // result is null when the scene wasn't built, which the bad JSON test relies on.
  Scene* load(const std::string& name, const std::string& text) {
    dir.write("scenes/" + name + ".json", text);
    scenes->loadScene(name);
    // loadScene() just queues the request; without this step findScene() would look before the
    // scene exists.
    world.step(kFrame);
    return world.findScene(name);
  }
};

// Walks the built tree in the order of the text, then fires the bindings and the animator, so a
// reference is checked both as a pointer and by what it does when used.
TEST(SceneFile, ValidSceneBuildsNodesFieldsReferencesAndBindings) {
  LogCapture logs;
  SceneRig rig;
  Scene* s = rig.load("Round", kRoundScene);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(rig.scenes->lastProblems().empty()) << (rig.scenes->lastProblems().empty() ? "" : rig.scenes->lastProblems()[0]);
  ASSERT_EQ(s->rootCount(), 3u);

  Node* cam = s->root(0);
  EXPECT_EQ(cam->name(), "Main Camera");
  EXPECT_EQ(cam->tag(), "MainCamera");
  EXPECT_EQ(cam->localPosition(), Vec3(0, 0, -10));
  Node* canvas = s->root(1);
  Node* panel = canvas->child(0);
  Node* label = panel->child(0);
  Node* tick = panel->child(1);
  // One number scales all three axes, z included.
  EXPECT_EQ(canvas->localScale(), Vec3(0.01f, 0.01f, 0.01f));
  EXPECT_FALSE(panel->activeSelf());
  // A position of two numbers gets z = 0.
  EXPECT_EQ(panel->localPosition(), Vec3(100, 50, 0));
  // One number is a rotation about z, in degrees.
  EXPECT_EQ(panel->localEuler(), Vec3(0, 0, 30));
  EXPECT_EQ(tick->tag(), "Category");

  auto* p = cam->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, Vec2(1, 2));
  EXPECT_EQ(p->place, Vec3(1, 2, 0));
  // The last hex pair is alpha: 0x80 is 128, so 128/255, about 0.5.
  EXPECT_EQ(p->tint, Color(1, 0, 0, 128 / 255.0f));
  // Tick is built after the camera and sits under an inactive panel; neither may stop the lookup.
  EXPECT_EQ(p->target.get(), tick);
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[0].get(), canvas);
  EXPECT_EQ(p->targets[1].get(), tick);  // by child index
  // A null in the text keeps its place in the list as an empty reference, so the size stays 3. An
  // entry of the wrong type is dropped instead, as the broken scene shows.
  EXPECT_EQ(p->targets[2].get(), nullptr);
  SpritePtr star = rig.resources->sprite("Pics/Star");
  // Compares the handles themselves, not the paths: the scene and a later lookup must share one
  // sprite.
  EXPECT_EQ(p->icon, star);
  ASSERT_EQ(p->icons.size(), 3u);  // natural order: 1, 2, 10
  EXPECT_EQ(p->icons[0]->path, "Pics/Sheet/1");
  EXPECT_EQ(p->icons[2]->path, "Pics/Sheet/10");
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 2.0f}));
  EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p->points, (std::vector<Vec3>{{1, 2, 3}, {4, 5, 0}}));
  EXPECT_EQ(p->colors, (std::vector<Color>{{0, 1, 0, 1}, {0, 0, 1, 0.5f}}));
  ASSERT_NE(p->sound, nullptr);
  EXPECT_EQ(p->picture, rig.resources->texture("Pics/Star"));  // letter case does not matter
  ASSERT_NE(p->font, nullptr);
  EXPECT_EQ(p->spawn, rig.resources->prefab("Prefabs/Dust"));

  // Relative references from the label's own node.
  auto* lp = label->getComponent<Probe>();
  EXPECT_EQ(lp->target.get(), tick);
  // "./.." stays on Label, then climbs to Panel.
  EXPECT_EQ(lp->targets[0].get(), panel);
  EXPECT_EQ(lp->targets[1].get(), label);

  auto* img = tick->getComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->sprite, star);
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
  EXPECT_FLOAT_EQ(img->width, 300);
  auto* button = tick->getComponent<Button>();
  ASSERT_NE(button, nullptr);
  const auto& b = button->bindings();
  ASSERT_EQ(b.size(), 2u);
  // "Main Camera" has no leading dot or slash and is looked up from the scene's roots; "../Label"
  // below starts at Tick, the node that holds the button, climbs to Panel and goes down to Label.
  EXPECT_EQ(b[0].target.get(), cam);
  EXPECT_EQ(b[0].method, "Play");
  EXPECT_EQ(std::get<int>(b[0].arg), 1);
  EXPECT_EQ(b[1].target.get(), label);
  // The node argument "." is also read from the button's node. It gives Tick, not Label, although
  // Label is the one that receives the call.
  EXPECT_EQ(std::get<NodeRef>(b[1].arg).get(), tick);
  // The panel was loaded inactive, so Tick is switched on through its parent before the click.
  panel->setActive(true);
  button->click();
  // One click runs both bindings, and each call lands on the Probe of its own target.
  EXPECT_EQ(p->calls, (std::vector<std::string>{"Play 1"}));
  EXPECT_EQ(lp->calls, (std::vector<std::string>{"TakeNode Tick"}));
  // A toggle's binding without an argument gets the new state.
  canvas->child(1)->getComponent<Toggle>()->setIsOn(true);
  // The calls pile up in one list, so "Play 1" from the click is still there. The slash in "/Main
  // Camera" starts the path at the scene's roots.
  EXPECT_EQ(p->calls, (std::vector<std::string>{"Play 1", "SetFlag true"}));

  // The prefab instance: its root takes the overrides, its own references stay inside it.
  Node* dust = s->root(2);
  EXPECT_EQ(dust->name(), "Dust 2");
  // The scene gives no tag, so the prefab's stays.
  EXPECT_EQ(dust->tag(), "Dirt");
  EXPECT_TRUE(dust->activeSelf());
  // The override replaces the prefab's [1, 1]; adding the two would give (4, 5, 0).
  EXPECT_EQ(dust->localPosition(), Vec3(3, 4, 0));
  // The instance has a "transform" without a scale, and that must not reset the prefab's. A scale
  // of two numbers gets z = 1, where a position gets 0.
  EXPECT_EQ(dust->localScale(), Vec3(2, 2, 1));
  auto* dp = dust->getComponent<Probe>();
  ASSERT_NE(dp, nullptr);
  EXPECT_EQ(dp->count, 3);
  EXPECT_EQ(dp->target.get(), dust->child(0));
  auto* anim = dust->child(0)->getComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->isInState("Idle"));
  anim->setBool("walking", true);
  // The parameter is set between frames; the animator takes the transition during this step.
  rig.world.step(kFrame);
  EXPECT_TRUE(anim->isInState("Walk"));
  // Entering Walk shows the folder's first picture in place of the prefab's "Pics/Star". One frame
  // is far short of the 0.5 s after which the next picture is due.
  EXPECT_EQ(dust->child(0)->getComponent<SpriteRenderer>()->sprite->path, "Pics/Sheet/1");
}

// Follows one texture through a change of scene with a weak pointer, which tells whether anything
// still owns it.
TEST(SceneFile, ASceneThatWentLetsGoOfItsPicturesOnceItsLastFrameNoLongerHoldsThem) {
  SceneRig rig;
  ASSERT_NE(rig.load("Round", R"({"nodes": [{"name": "star", "components": {"SpriteRenderer": {"sprite": "Pics/Star"}}}]})"), nullptr);
  // Weak, so the test itself doesn't keep the texture alive; the handle returned here is gone at
  // the end of the line.
  std::weak_ptr<Texture> star = rig.resources->texture("Pics/Star");
  ASSERT_FALSE(star.expired());
  TexturePtr drawn = star.lock();  // the list drawn in the scene's last frame
  // The replacing load takes Round away. From here "drawn" stands for the last frame's draw list
  // and must be enough to keep the texture.
  ASSERT_NE(rig.load("Second", R"({"nodes": [{"name": "empty"}]})"), nullptr);
  EXPECT_FALSE(star.expired()) << "still drawn when the scene went";
  drawn.reset();  // the next frame's list is drawn from the new scene
  rig.world.step(kFrame);
  EXPECT_TRUE(star.expired()) << "let go a frame later";
}

// Puts many unrelated mistakes into one scene, so that it also shows one problem doesn't hide the
// next, even inside the same component.
TEST(SceneFile, BrokenSceneReportsEveryProblemAndBuildsTheRest) {
  LogCapture logs;
  SceneRig rig;
  const char* broken = R"({
  "nodes": [
    {"name": "A", "components": {
      "Nope": {"x": 1},
      "Probe": {"speed": "fast", "nosuch": 1, "target": "Missing/Node", "icon": "Pics/None", "count": 4,
                "tint": "#12345", "targets": ["A", 5], "numbers": [1, 2.5]}}},
    {"name": "B", "colour": 1, "transform": {"position": [1], "spin": 2}, "children": [
      {"name": "C", "components": {"Image": {"sprite": "Bed Room/Bed", "color": "red"}}}
    ]},
    {"name": "D", "components": {"Button": {"onClick": [
      {"target": "Nobody", "method": "Play"},
      {"target": "A", "method": "NoMethod"},
      {"target": "A", "method": "TakeInt", "arg": "x"},
      {"method": "Ping"}]}}},
    {"prefab": "Prefabs/Gone"},
    {"name": "E", "components": {"Animator": {"controller": {
      "parameters": {"go": false},
      "states": {"S": {"clip": "none", "transitions": [{"to": "T", "when": [{"param": "go", "equals": 1}]}]}}}}}}
  ]
})";
  Scene* s = rig.load("Broken", broken);
  ASSERT_NE(s, nullptr);
  std::string f = displayPath(rig.dir.path / "scenes/Broken.json");
  // The order counts. Problems found while reading come first, in the order of the text; those
  // that need the finished tree come after. So the bad "target" of node 0 is listed after problems
  // of node 4, though it stands before "icon" in the text.
  std::vector<std::string> expect = {
      f + ": /nodes/0/components/Nope: unknown component class \"Nope\"",
      f + ": /nodes/0/components/Probe/speed: expected a number, found string \"fast\"",
      f + ": /nodes/0/components/Probe/nosuch: unknown field \"nosuch\" of Probe",
      f + ": /nodes/0/components/Probe/icon: resource not found \"Pics/None\"",
      f + ": /nodes/0/components/Probe/tint: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found string \"#12345\"",
      f + ": /nodes/0/components/Probe/targets/1: expected a node path or null, found number 5",
      f + ": /nodes/0/components/Probe/numbers/1: expected a whole number, found number 2.5",
      f + ": /nodes/1/colour: unknown key \"colour\" in a node (name, tag, active, transform, components, children, prefab)",
      f + ": /nodes/1/transform/position: expected [x, y, z] or [x, y], found an array of 1",
      f + ": /nodes/1/transform/spin: unknown key \"spin\" in a transform (position, rotation, scale)",
      f + ": /nodes/1/children/0/components/Image/sprite: resource not found \"Bed Room/Bed\"",
      f + ": /nodes/1/children/0/components/Image/color: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found string \"red\"",
      f + ": /nodes/2/components/Button/onClick/3: binding without a \"target\"",
      f + ": /nodes/3/prefab: resource not found \"Prefabs/Gone\"",
      f + ": /nodes/4/components/Animator/controller/states/S/clip: expected the name of a clip, found string \"none\"",
      f + ": /nodes/4/components/Animator/controller/states/S/transitions/0/to: expected the name of a state, found string \"T\"",
      f + ": /nodes/4/components/Animator/controller/states/S/transitions/0/when/0/equals: parameter \"go\" takes \"is\": true/false, found \"equals\": number 1",
      // Found once every node exists:
      f + ": /nodes/0/components/Probe/target: no node at \"Missing/Node\"",
      f + ": /nodes/2/components/Button/onClick/0/target: no node at \"Nobody\"",
      f + ": /nodes/2/components/Button/onClick/1/method: no behaviour on \"A\" has a method \"NoMethod\"",
      f + ": /nodes/2/components/Button/onClick/2/arg: TakeInt takes an int, the binding gives \"x\"",
  };
  // Compares the whole list, so an extra, missing or reordered problem fails too.
  EXPECT_EQ(rig.scenes->lastProblems(), expect);
  for (const std::string& e : expect) EXPECT_TRUE(logs.contains(e)) << "not logged: " << e;

  // What could be understood was built.
  ASSERT_EQ(s->rootCount(), 5u);
  auto* p = s->root(0)->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  // "count" stands after four bad fields of the same Probe and is still set.
  EXPECT_EQ(p->count, 4);
  // The 5 in ["A", 5] is dropped and leaves no empty slot behind.
  ASSERT_EQ(p->targets.size(), 1u);
  EXPECT_EQ(p->targets[0].get(), s->root(0));
  // 2.5 is left out, not rounded to 2 or 3.
  EXPECT_EQ(p->numbers, (std::vector<int>{1}));
  // Both fields of this Image are wrong, yet the component itself is added with what it had.
  EXPECT_NE(s->root(1)->child(0)->getComponent<Image>(), nullptr);
  // The bindings whose target exists are kept, even with a problem in their method or argument.
  EXPECT_EQ(s->root(2)->getComponent<Button>()->bindings().size(), 2u);
}

TEST(SceneFile, NumbersBeyondTheirTypeAreLoadProblemsWithFileAndPath) {
  // Each number here is valid JSON but fits no value of its place: reported like every other
  // load problem, never converted into something else (1e10 into an int is undefined).
  SceneRig rig;
  // A float ends near 3.4e38, so 1e39 and 1e300 don't fit; an int ends at 2147483647, so 1e10 and
  // -3e9 don't either. The last two bindings are the valid border cases: the largest int, and
  // 12.0, which is written with a point but is whole.
  const char* scene = R"({
  "nodes": [
    {"name": "A", "components": {"Probe": {
      "count": 1e10, "speed": 1e300, "numbers": [1, 18446744073709551615], "weights": [0.5, -1e39],
      "offset": [1e300, 0], "place": [0, 0, 1e40], "tint": [1, 1, 1e39]}}},
    {"name": "B", "components": {"Button": {"onClick": [
      {"target": "A", "method": "TakeInt", "arg": 1e10},
      {"target": "A", "method": "TakeInt", "arg": -3e9},
      {"target": "A", "method": "TakeInt", "arg": 1e300},
      {"target": "A", "method": "TakeInt", "arg": 2147483647},
      {"target": "A", "method": "TakeInt", "arg": 12.0}]}}},
    {"name": "C", "transform": {"rotation": 1e300, "scale": -1e39}}
  ]
})";
  LogCapture logs;
  Scene* s = rig.load("Broken", scene);
  ASSERT_NE(s, nullptr);
  std::string f = displayPath(rig.dir.path / "scenes/Broken.json");
  // The binding arguments fail at two stages. 1e300 fits no float and is reported while reading.
  // 1e10 and -3e9 do fit a float, so they pass the reading and are refused later, when the method
  // turns out to take an int. In vectors and colours, one bad number makes the whole array the
  // problem, so the message gives its size and not the number.
  std::vector<std::string> expect = {
      f + ": /nodes/0/components/Probe/count: expected a whole number, found number 10000000000.0",
      f + ": /nodes/0/components/Probe/speed: expected a number, found number 1e+300",
      f + ": /nodes/0/components/Probe/numbers/1: expected a whole number, found number 18446744073709551615",
      f + ": /nodes/0/components/Probe/weights/1: expected a number, found number -1e+39",
      f + ": /nodes/0/components/Probe/offset: expected [x, y], found an array of 2",
      f + ": /nodes/0/components/Probe/place: expected [x, y, z] or [x, y], found an array of 3",
      f + ": /nodes/0/components/Probe/tint: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found an array of 3",
      f + ": /nodes/1/components/Button/onClick/2/arg: expected a number a float can hold, found number 1e+300",
      f + ": /nodes/2/transform/rotation: expected [x, y, z] degrees or one number (about z), found number 1e+300",
      f + ": /nodes/2/transform/scale: expected [x, y, z], [x, y] or one number, found number -1e+39",
      // Found once every node exists:
      f + ": /nodes/1/components/Button/onClick/0/arg: TakeInt takes an int, the binding gives 1e+10",
      f + ": /nodes/1/components/Button/onClick/1/arg: TakeInt takes an int, the binding gives -3e+09",
  };
  // Equality also shows that the arguments 2147483647 and 12.0 raise no problem.
  EXPECT_EQ(rig.scenes->lastProblems(), expect);
}

TEST(SceneFile, NodesNestedTooDeepAreReportedAndTheRestLoads) {
  // A chain of children far deeper than any scene (this once overflowed the stack): the levels
  // past the limit are reported at their JSON path and left out; what is above them is built.
  SceneRig rig;
  // Far above the limit of 1000 levels, so a reader that merely goes a little deeper wouldn't
  // pass.
  const int depth = 50000;
  std::string text = R"({"nodes": [)";
  // Opens a node and its "children" list per level; the next loop closes both in turn. The
  // innermost list stays empty, and the last "]}" closes "nodes" and the scene.
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  text += "]}";
  LogCapture logs;
  Scene* s = rig.load("Broken", text);
  ASSERT_NE(s, nullptr);
  // The cut is reported once, where it happens, not once for each of the levels left out.
  ASSERT_EQ(rig.scenes->lastProblems().size(), 1u);
  std::string path = "/nodes/0";
  // Starts at 1 because "/nodes/0" is already the first level: a limit of 1000 gives 999 steps
  // down. The "/children" added below then names the list that was left out. The expected message
  // spells out 1000, so it must change along with the constant.
  for (int i = 1; i < kMaxNodeDepth; ++i) path += "/children/0";
  EXPECT_EQ(rig.scenes->lastProblems()[0],
            displayPath(rig.dir.path / "scenes/Broken.json") + ": " + path +
                "/children: nodes nested deeper than 1000 levels; these children are left out");
  int levels = 0;
  // Follows the first child down; the deepest node has none, which sets n to null and ends the
  // count.
  for (Node* n = s->root(0); n; n = n->childCount() ? n->child(0) : nullptr) ++levels;
  EXPECT_EQ(levels, kMaxNodeDepth);
}

TEST(SceneFile, BadJsonIsReportedWithLineAndColumnAndLoadsNothing) {
  LogCapture logs;
  SceneRig rig;
  // A good scene is loaded first, so there is something that a failed load could wrongly remove.
  ASSERT_NE(rig.load("Round", kRoundScene), nullptr);
  EXPECT_EQ(rig.load("Broken", "{\n  \"nodes\": [\n    {\"name\": \"A\",}\n  ]\n}"), nullptr);
  ASSERT_EQ(rig.scenes->lastProblems().size(), 1u);
  const std::string& line = rig.scenes->lastProblems()[0];
  std::string f = displayPath(rig.dir.path / "scenes/Broken.json");
  // rfind() with position 0 returns 0 only if the text starts with this prefix. The parser's own
  // wording after it is left open.
  EXPECT_EQ(line.rfind(f + ": line 3, column 18: bad JSON: ", 0), 0u) << line;
  // The scene that was there stays.
  EXPECT_EQ(rig.scenes->currentSceneName(), "Round");
  // A number too large for any type is bad JSON too (it once escaped as an exception).
  EXPECT_EQ(rig.load("Broken", R"({"nodes": [{"name": "A", "transform": {"position": [1e309, 0]}}]})"), nullptr);
  // Still one: the list holds the problems of the latest load, not those of the load before it.
  ASSERT_EQ(rig.scenes->lastProblems().size(), 1u);
  // 1e309 is beyond even a double, so the parser itself gives up and no JSON path is reported.
  // 1e300 parses and is refused later, at its field.
  EXPECT_EQ(rig.scenes->lastProblems()[0].rfind(f + ": bad JSON: number overflow", 0), 0u) << rig.scenes->lastProblems()[0];
  EXPECT_EQ(rig.scenes->currentSceneName(), "Round");
}

// The controller is written inside the component instead of being named as a resource. No
// "default" is given, and the animator is expected to start in "Wait", the first state listed.
TEST(SceneFile, InlineControllerPlaysItsKeysEventsAndTransitions) {
  SceneRig rig;
  Scene* s = rig.load("Second", R"({"nodes": [{"name": "M", "components": {
    "Probe": {},
    "SpriteRenderer": {},
    "Animator": {"controller": {
      "parameters": {"power": 0.0, "go": "trigger"},
      "clips": {
        "wait": {"length": 1, "loop": true,
                 "keys": {"position": [[0, [0, 0]], [1, [2, 0]]]},
                 "events": [{"time": 0.5, "method": "Ping"}, {"time": 0.25, "method": "TakeInt", "arg": 3}]},
        "blast": {"frames": [[0, "Pics/Sheet/2"], [0.5, "Pics/Star"]], "length": 1}
      },
      "states": {"Wait": {"clip": "wait"}, "Blast": {"clip": "blast"}},
      "anyState": [{"to": "Blast", "when": [{"param": "go"}, {"param": "power", "greater": 0.5}]}]
    }}}}]})");
  ASSERT_NE(s, nullptr);
  // The streamed part runs only when the check fails, so front() isn't called on an empty list.
  EXPECT_TRUE(rig.scenes->lastProblems().empty()) << rig.scenes->lastProblems().front();
  Node* m = s->root(0);
  auto* p = m->getComponent<Probe>();
  auto* a = m->getComponent<Animator>();
  // load() built the scene at the end of its frame, so the clip starts from 0 here. 24 steps of
  // 1/60 s pass the event at 0.25 s but not the one at 0.5 s, which stands first in the text.
  for (int i = 0; i < 24; ++i) rig.world.step(kFrame);  // 0.4 s
  EXPECT_EQ(p->calls, (std::vector<std::string>{"TakeInt 3"}));  // events come in time order
  // The key runs from x = 0 to x = 2 in one second: 0.4 of the way is 0.8.
  EXPECT_NEAR(m->localPosition().x, 0.8f, 1e-3f);
  // The transition needs both conditions, and "power" is still 0.
  a->setTrigger("go");
  rig.world.step(kFrame);
  EXPECT_TRUE(a->isInState("Wait"));  // the trigger waits for "power"
  // 1 is above the 0.5 asked for. The trigger isn't set again: it must have stayed set through the
  // frame in which the transition failed.
  a->setFloat("power", 1);
  rig.world.step(kFrame);
  EXPECT_TRUE(a->isInState("Blast"));
  EXPECT_EQ(m->getComponent<SpriteRenderer>()->sprite->path, "Pics/Sheet/2");
  // 31 steps are about 0.52 s, just past the picture key at 0.5 s; 30 would land right on it and
  // leave the result to rounding.
  for (int i = 0; i < 31; ++i) rig.world.step(kFrame);
  EXPECT_EQ(m->getComponent<SpriteRenderer>()->sprite->path, "Pics/Star");
}

TEST(SceneFile, JsonValueFormsOfVectorsAndColours) {
  SceneRig rig;
  // Hex pairs are divided by 255, so 0x33 is 51/255 = 0.2. Without a fourth part alpha is 1; "00"
  // as the last pair must give 0 and not count as absent.
  struct Case {
    const char* json;
    const char* field;
    Color color;
  } colors[] = {
      {"\"#336699\"", "tint", {0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1}},
      {"\"#33669900\"", "tint", {0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 0}},
      {"[0.5, 0.25, 1]", "tint", {0.5f, 0.25f, 1, 1}},
      {"[0.5, 0.25, 1, 0.75]", "tint", {0.5f, 0.25f, 1, 0.75f}},
  };
  // Each round overwrites Second.json and loads it again, replacing the scene of the round before.
  for (const Case& c : colors) {
    std::string text = std::string(R"({"nodes": [{"name": "N", "components": {"Probe": {"tint": )") + c.json + "}}}]}";
    Scene* s = rig.load("Second", text);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->root(0)->getComponent<Probe>()->tint, c.color) << c.json;
  }
  // One number fills z as well, while two numbers leave z at 1, so a flat scale doesn't squash the
  // node to nothing.
  struct ScaleCase {
    const char* json;
    Vec3 scale;
  } scales[] = {{"2", {2, 2, 2}}, {"[2, 3]", {2, 3, 1}}, {"[2, 3, 4]", {2, 3, 4}}};
  for (const ScaleCase& c : scales) {
    std::string text = std::string(R"({"nodes": [{"name": "N", "transform": {"scale": )") + c.json + "}}]}";
    Scene* s = rig.load("Second", text);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->root(0)->localScale(), c.scale) << c.json;
  }
}

// Calls findByPath() directly on a tree built by hand: A holds B and C, C holds D, and E is a
// second root.
TEST(SceneFile, NodePathsByNameIndexAndRelativeSteps) {
  World w;
  Scene* s = w.createScene("s");
  Node* a = s->createRoot("A");
  Node* b = a->createChild("B");
  Node* c = a->createChild("C");
  Node* d = c->createChild("D");
  s->createRoot("E");
  // "from" is the node that relative paths start at; null means there is none. "../../B" from D
  // climbs to C and A, then goes down to B. "../../.." climbs past the root A and gives null, as
  // do an unknown name, an index out of range and an empty path.
  struct Case {
    const char* path;
    Node* from;
    Node* expect;
  } cases[] = {
      {"A", nullptr, a},          {"/A/C", nullptr, c},   {"A/C/D", nullptr, d},  {"A/[1]/[0]", nullptr, d}, {"[1]", nullptr, s->root(1)},
      {"A/X", nullptr, nullptr},  {"A/[5]", nullptr, nullptr}, {".", d, d},           {"..", d, c},
      {"../../B", d, b},          {"./..", b, a},         {"../[0]", c, b},           {"../../..", d, nullptr},
      {"", a, nullptr},
  };
  for (const Case& k : cases) EXPECT_EQ(findByPath(*s, k.path, k.from), k.expect) << k.path;
}

}  // namespace
}  // namespace gh::test
