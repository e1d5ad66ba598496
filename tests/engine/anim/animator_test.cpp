// Animator: events fired once per pass in order, transitions by conditions and exit time,
// sprite frames and transform keys, stepping inside the frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"

namespace gh::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Receives clip events and writes them down with the state time at which they came.
class EventLog : public Behaviour {
  GH_CLASS(EventLog, Behaviour)
 public:
  static void describe(Reflect<EventLog>& r) {
    r.method("Hit", &EventLog::Hit).method("Mark", &EventLog::Mark).method("Jump", &EventLog::Jump);
  }
  std::vector<std::string> got;
  Animator* animator = nullptr;
  void Hit(std::string label) { got.push_back(label); }
  void Mark() { got.push_back("mark"); }
  void Jump() {
    got.push_back("jump");
    animator->play("B");
  }
  void update() override {
    if (setInUpdate) animator->setBool("go", true);
  }
  bool setInUpdate = false;
};

// Stands in for a sprite renderer: the animator finds it by its "sprite" and "color" fields.
class FakePicture : public Component {
  GH_CLASS(FakePicture, Component)
 public:
  static void describe(Reflect<FakePicture>& r) { r.field("sprite", &FakePicture::sprite).field("color", &FakePicture::color); }
  SpritePtr sprite;
  Color color{0.2f, 0.4f, 0.6f, 1};
};

AnimEvent ev(float t, std::string label) { return AnimEvent{t, "Hit", Value(std::move(label))}; }

AnimCondition cond(const AnimatorController& c, const char* param, AnimConditionMode m, float th = 0) {
  return AnimCondition{c.findParam(param), m, th};
}

struct Rig {
  World world;
  Node* node = nullptr;
  Animator* animator = nullptr;
  EventLog* log = nullptr;
  explicit Rig(std::shared_ptr<AnimatorController> c) {
    auto problems = c->finalize();
    EXPECT_TRUE(problems.empty());
    node = world.createScene("s")->createRoot("n");
    log = node->addComponent<EventLog>();
    animator = node->addComponent<Animator>();
    log->animator = animator;
    animator->setController(c);
  }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

std::shared_ptr<AnimatorController> oneClip(AnimClip clip) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "test";
  c->clips.push_back(std::move(clip));
  c->states.push_back(AnimState{"A", 0, 1, {}});
  return c;
}

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- events

TEST(AnimatorEvents, LoopWrapFiresEachEventOncePerPassInOrder) {
  AnimClip clip{"loop", 1.0f, true, {}, {}, {ev(0.0f, "start"), ev(0.5f, "mid"), ev(0.9f, "end")}};
  Rig r(oneClip(clip));
  // 0.95 s: start, mid, end of the first pass.
  r.animator->step(0.95f);
  EXPECT_EQ(r.log->got, (Lines{"start", "mid", "end"}));
  r.log->got.clear();
  // Across the wrap: nothing is repeated, the second pass's start comes once.
  r.animator->step(0.1f);
  EXPECT_EQ(r.log->got, (Lines{"start"}));
  r.log->got.clear();
  // Many small frames over one more second: each event exactly once.
  for (int i = 0; i < 60; ++i) r.animator->step(kFrame);
  EXPECT_EQ(r.log->got, (Lines{"mid", "end", "start"}));
}

TEST(AnimatorEvents, BigFrameFiresEveryEventItJumpsOverInOrder) {
  struct Case {
    const char* name;
    float first, big;
    Lines expect;
  } cases[] = {
      {"within one pass", 0.01f, 0.85f, {"mid", "late", "end"}},
      {"over the wrap", 0.6f, 0.5f, {"late", "end", "start"}},
      {"over two whole passes", 0.01f, 2.1f, {"mid", "late", "end", "start", "mid", "late", "end", "start"}},
  };
  for (const Case& c : cases) {
    AnimClip clip{"loop", 1.0f, true, {}, {}, {ev(0.0f, "start"), ev(0.5f, "mid"), ev(0.7f, "late"), ev(0.8f, "end")}};
    Rig r(oneClip(clip));
    r.animator->step(c.first);
    r.log->got.clear();
    r.animator->step(c.big);
    EXPECT_EQ(r.log->got, c.expect) << c.name;
  }
}

TEST(AnimatorEvents, EventOnAFrameBoundaryFiresOnce) {
  // Quarter-second frames land exactly on the event times (exact in binary).
  AnimClip clip{"loop", 1.0f, true, {}, {}, {ev(0.0f, "start"), ev(0.5f, "mid"), ev(1.0f, "length")}};
  Rig r(oneClip(clip));
  for (int i = 0; i < 8; ++i) r.animator->step(0.25f);
  // An event at the clip's length meets the next pass's start; neither comes twice.
  EXPECT_EQ(r.log->got, (Lines{"start", "mid", "length", "start", "mid"}));
}

TEST(AnimatorEvents, NonLoopingClipFiresItsEndEventOnceAndThenStops) {
  AnimClip clip{"once", 0.5f, false, {}, {}, {ev(0.25f, "half"), ev(0.5f, "end"), ev(9.0f, "beyond")}};
  Rig r(oneClip(clip));
  r.frames(120);  // two seconds of frames, through the world's own stepping
  // "beyond" lies after the clip: it fires at the end, after "end".
  EXPECT_EQ(r.log->got, (Lines{"half", "end", "beyond"}));
}

TEST(AnimatorEvents, EventsWithTheSameTimeKeepTheirOrder) {
  AnimClip clip{"same", 1.0f, false, {}, {}, {ev(0.5f, "b"), ev(0.5f, "a"), ev(0.2f, "first")}};
  Rig r(oneClip(clip));
  r.animator->step(1.0f);
  EXPECT_EQ(r.log->got, (Lines{"first", "b", "a"}));
}

TEST(AnimatorEvents, EventThatSwitchesStateEndsTheRestOfTheFrame) {
  auto c = std::make_shared<AnimatorController>();
  c->clips.push_back({"a", 1.0f, true, {}, {}, {AnimEvent{0.2f, "Jump", {}}, ev(0.4f, "not reached")}});
  c->clips.push_back({"b", 1.0f, true, {}, {}, {ev(0.0f, "b start")}});
  c->states.push_back({"A", 0, 1, {}});
  c->states.push_back({"B", 1, 1, {}});
  Rig r(c);
  r.animator->step(0.5f);
  EXPECT_EQ(r.log->got, (Lines{"jump"}));
  EXPECT_TRUE(r.animator->isInState("B"));
  r.animator->step(0.1f);
  EXPECT_EQ(r.log->got, (Lines{"jump", "b start"}));
}

TEST(AnimatorEvents, EventArgumentReachesTheMethodAndInactiveNodeGetsNothing) {
  AnimClip clip{"loop", 1.0f, true, {}, {}, {ev(0.1f, "tick")}};
  Rig r(oneClip(clip));
  r.frames(12);
  EXPECT_EQ(r.log->got, (Lines{"tick"}));
  r.node->setActive(false);
  r.frames(120);
  EXPECT_EQ(r.log->got, (Lines{"tick"}));
  // Back on, it goes on where it stopped: the next pass's event comes 0.9 s later.
  r.node->setActive(true);
  r.frames(50);
  EXPECT_EQ(r.log->got.size(), 1u);
  r.frames(10);
  EXPECT_EQ(r.log->got, (Lines{"tick", "tick"}));
}

// ---------------------------------------------------------------- transitions

std::shared_ptr<AnimatorController> twoStates() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "two";
  c->params = {{"go", AnimParamType::Bool, 0},
               {"phase", AnimParamType::Int, 0},
               {"speed", AnimParamType::Float, 0},
               {"jump", AnimParamType::Trigger, 0}};
  c->clips.push_back({"idle", 1.0f, true, {}, {}, {}});
  c->clips.push_back({"run", 1.0f, true, {}, {}, {}});
  c->states.push_back({"Idle", 0, 1, {}});
  c->states.push_back({"Run", 1, 1, {}});
  return c;
}

TEST(AnimatorTransitions, ConditionsOfEveryParameterType) {
  struct Case {
    const char* name;
    AnimConditionMode mode;
    const char* param;
    float threshold;
    std::function<void(Animator&)> set;
  } cases[] = {
      {"bool true", AnimConditionMode::If, "go", 0, [](Animator& a) { a.setBool("go", true); }},
      {"bool false", AnimConditionMode::IfNot, "go", 0, [](Animator& a) { a.setBool("go", false); }},
      {"int equals", AnimConditionMode::Equals, "phase", 2, [](Animator& a) { a.setInteger("phase", 2); }},
      {"int not equal", AnimConditionMode::NotEqual, "phase", 0, [](Animator& a) { a.setInteger("phase", 3); }},
      {"float greater", AnimConditionMode::Greater, "speed", 0.5f, [](Animator& a) { a.setFloat("speed", 0.6f); }},
      {"float less", AnimConditionMode::Less, "speed", -0.5f, [](Animator& a) { a.setFloat("speed", -1); }},
      {"trigger", AnimConditionMode::If, "jump", 0, [](Animator& a) { a.setTrigger("jump"); }},
  };
  for (const Case& k : cases) {
    auto c = twoStates();
    if (k.mode == AnimConditionMode::IfNot) c->params[0].defaultValue = 1;
    c->states[0].transitions.push_back({1, {cond(*c, k.param, k.mode, k.threshold)}});
    Rig r(c);
    r.frames(3);
    EXPECT_TRUE(r.animator->isInState("Idle")) << k.name;
    k.set(*r.animator);
    r.frames(1);
    EXPECT_TRUE(r.animator->isInState("Run")) << k.name;
  }
}

TEST(AnimatorTransitions, AllConditionsMustHoldAndTriggerIsConsumed) {
  auto c = twoStates();
  c->anyState.push_back({1, {cond(*c, "go", AnimConditionMode::If), cond(*c, "jump", AnimConditionMode::If)}});
  c->states[1].transitions.push_back({0, {cond(*c, "go", AnimConditionMode::IfNot)}});
  Rig r(c);
  r.animator->setTrigger("jump");
  r.frames(2);
  EXPECT_TRUE(r.animator->isInState("Idle"));  // "go" is still false; the trigger waits
  r.animator->setBool("go", true);
  r.frames(1);
  EXPECT_TRUE(r.animator->isInState("Run"));
  // The trigger was used up: going back to Idle and setting "go" again does not return to Run.
  r.animator->setBool("go", false);
  r.frames(1);
  EXPECT_TRUE(r.animator->isInState("Idle"));
  r.animator->setBool("go", true);
  r.frames(5);
  EXPECT_TRUE(r.animator->isInState("Idle"));
}

TEST(AnimatorTransitions, AnyStateDoesNotRestartItsOwnTargetUnlessAsked) {
  auto c = twoStates();
  c->anyState.push_back({1, {cond(*c, "go", AnimConditionMode::If)}});
  Rig r(c);
  r.animator->setBool("go", true);
  r.frames(30);
  EXPECT_TRUE(r.animator->isInState("Run"));
  // Entered once, at the start of the first frame, and played from there.
  EXPECT_NEAR(r.animator->stateTime(), 30 * kFrame, 1e-4);
}

TEST(AnimatorTransitions, ExitTimeCarriesTheRestOfTheFrameIntoTheNextState) {
  auto c = std::make_shared<AnimatorController>();
  c->clips.push_back({"intro", 0.5f, false, {}, {}, {ev(0.5f, "intro end")}});
  c->clips.push_back({"loop", 1.0f, true, {}, {}, {ev(0.0f, "loop start"), ev(0.2f, "loop 0.2")}});
  c->states.push_back({"Intro", 0, 1, {}});
  c->states.push_back({"Loop", 1, 1, {}});
  AnimTransition t;
  t.to = 1;
  t.hasExitTime = true;
  t.exitTime = 1;
  c->states[0].transitions.push_back(t);
  Rig r(c);
  // One long frame of 0.8 s: the intro ends at 0.5 and the loop plays the other 0.3 s.
  r.animator->step(0.8f);
  EXPECT_EQ(r.log->got, (Lines{"intro end", "loop start", "loop 0.2"}));
  EXPECT_TRUE(r.animator->isInState("Loop"));
  EXPECT_NEAR(r.animator->stateTime(), 0.3, 1e-5);
}

TEST(AnimatorTransitions, ExitTimeBelowOneOnALoopWaitsForThatPointOfAPass) {
  auto c = twoStates();
  AnimTransition t;
  t.to = 1;
  t.hasExitTime = true;
  t.exitTime = 0.75f;
  t.conditions = {cond(*c, "go", AnimConditionMode::If)};
  c->states[0].transitions.push_back(t);
  Rig r(c);
  r.animator->step(0.8f);  // past 0.75 with "go" false: stays
  r.animator->setBool("go", true);
  r.animator->step(0.5f);  // 1.3: the next 0.75 point is at 1.75
  EXPECT_TRUE(r.animator->isInState("Idle"));
  r.animator->step(0.5f);  // reaches 1.75 and goes on 0.05 s in Run
  EXPECT_TRUE(r.animator->isInState("Run"));
  EXPECT_NEAR(r.animator->stateTime(), 0.05, 1e-5);
}

TEST(AnimatorTransitions, ParameterSetInUpdateActsInTheSameFrame) {
  auto c = twoStates();
  c->states[0].transitions.push_back({1, {cond(*c, "go", AnimConditionMode::If)}});
  Rig r(c);
  r.frames(1);
  r.log->setInUpdate = true;
  r.frames(1);
  EXPECT_TRUE(r.animator->isInState("Run"));
}

TEST(AnimatorTransitions, CyclesOfInstantTransitionsCannotHangAFrame) {
  auto c = twoStates();
  c->states[0].transitions.push_back({1, {}});
  c->states[1].transitions.push_back({0, {}});
  Rig r(c);
  r.frames(3);  // returns: a bounded number of hops per frame
  SUCCEED();
}

TEST(AnimatorParameters, UnknownOrMistypedNamesAreLoggedOnceAndIgnored) {
  resetLogOnce();
  std::vector<std::string> lines;
  setLogToStderr(false);
  int id = addLogListener([&](LogLevel, const std::string& s) { lines.push_back(s); });
  Rig r(twoStates());
  r.animator->setBool("nope", true);
  r.animator->setBool("nope", true);
  r.animator->setInteger("go", 3);  // "go" is a bool
  EXPECT_FALSE(r.animator->getBool("go"));
  EXPECT_EQ(r.animator->getInteger("nope"), 0);
  removeLogListener(id);
  setLogToStderr(true);
  EXPECT_EQ(lines.size(), 2u);  // "nope" once whoever asks, and "go" as an integer
}

// ---------------------------------------------------------------- pose

SpritePtr namedSprite(const char* name) {
  auto s = std::make_shared<Sprite>();
  s->path = name;
  return s;
}

TEST(AnimatorPose, SpriteFramesFollowTheClipAndWrap) {
  AnimClip clip{"walk", 0.3f, true, {}, {}, {}};
  SpritePtr f0 = namedSprite("f0"), f1 = namedSprite("f1"), f2 = namedSprite("f2");
  clip.frames = {{0.0f, f0}, {0.1f, f1}, {0.2f, f2}};
  auto c = oneClip(clip);
  c->finalize();
  World w;
  Node* n = w.createScene("s")->createRoot("n");
  auto* pic = n->addComponent<FakePicture>();
  auto* a = n->addComponent<Animator>();
  a->setController(c);
  EXPECT_EQ(pic->sprite, f0);  // the first frame shows at once
  struct Step { float dt; SpritePtr expect; } steps[] = {
      {0.05f, f0}, {0.06f, f1}, {0.1f, f2}, {0.1f, f0} /* 0.31: wrapped */, {0.25f, f2} /* 0.56 */,
  };
  for (const Step& s : steps) {
    a->step(s.dt);
    EXPECT_EQ(pic->sprite, s.expect) << a->stateTime();
  }
  // Code may change the picture between frames; the animator only writes on a frame change.
  SpritePtr mine = namedSprite("mine");
  pic->sprite = mine;
  a->step(0.01f);  // 0.57: still frame 2
  EXPECT_EQ(pic->sprite, mine);
}

TEST(AnimatorPose, TransformAndAlphaKeysAreLinearBetweenKeys) {
  AnimClip clip{"move", 1.0f, false, {}, {}, {}};
  clip.curves.push_back({AnimProperty::Position, {{0, {0, 0, 0}}, {1, {2, 4, 0}}}});
  clip.curves.push_back({AnimProperty::Scale, {{0.5f, {1, 1, 1}}, {1, {2, 2, 1}}}});
  clip.curves.push_back({AnimProperty::Alpha, {{0, {1, 0, 0}}, {1, {0, 0, 0}}}});
  auto c = oneClip(clip);
  c->finalize();
  World w;
  Node* n = w.createScene("s")->createRoot("n");
  auto* pic = n->addComponent<FakePicture>();
  auto* a = n->addComponent<Animator>();
  a->setController(c);
  a->step(0.25f);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-5);
  EXPECT_NEAR(n->localPosition().y, 1.0f, 1e-5);
  EXPECT_NEAR(n->localScale().x, 1.0f, 1e-5);  // before its first key: the first key's value
  EXPECT_NEAR(pic->color.a, 0.75f, 1e-5);
  EXPECT_NEAR(pic->color.g, 0.4f, 1e-6);  // alpha keys leave the colour itself alone
  a->step(0.5f);
  EXPECT_NEAR(n->localScale().x, 1.5f, 1e-5);
  a->step(5.0f);  // clamps at the end
  EXPECT_NEAR(n->localPosition().x, 2.0f, 1e-5);
  EXPECT_NEAR(pic->color.a, 0.0f, 1e-5);
}

TEST(AnimatorSystemTest, DisabledAndDestroyedAnimatorsLeaveTheWorldList) {
  AnimClip clip{"loop", 1.0f, true, {}, {}, {ev(0.0f, "start")}};
  Rig r(oneClip(clip));
  auto& sys = r.world.service<AnimatorSystem>();
  EXPECT_EQ(sys.size(), 1u);
  r.animator->setEnabled(false);
  EXPECT_EQ(sys.size(), 0u);
  r.frames(5);
  EXPECT_TRUE(r.log->got.empty());
  r.animator->setEnabled(true);
  r.frames(1);
  EXPECT_EQ(r.log->got, (Lines{"start"}));
  r.world.destroy(r.node);
  r.frames(1);
  EXPECT_EQ(sys.size(), 0u);
}

}  // namespace
}  // namespace gh::test
