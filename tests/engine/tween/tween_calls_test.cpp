// Calls by name from tweens (completion, start, update, value tweens), tweens whose node goes
// away, the spaces a tween works in, and how requests are read.
#include "tests/engine/tween/tween_test_util.h"

namespace gh::test {
namespace {

// The fixture supplies the world, a scene, a node with its probe, and steps(count, seconds), which
// runs that many frames of that length.
class TweenCalls : public TweenFixture {};

TEST_F(TweenCalls, CompletionReachesItsTargetWithItsArgument) {
  Node* cam = makeProbeNode("cam");
  // One method for each kind of argument a Value can carry here. The first row passes an empty
  // Value to a method without an argument.
  struct Case { const char* method; Value arg; } cases[] = {
      {"Done", {}},
      {"DoneBool", true},
      {"DoneInt", 3},
      {"DoneFloat", 2.5f},
      {"DoneText", std::string("Frocks")},
      {"DoneVec2", Vec2{1, 2}},
      {"DoneVec3", Vec3{1, 2, 3}},
      {"DoneColor", Color{0.1f, 0.2f, 0.3f, 0.4f}},
      {"DoneNode", NodeRef(node)},
  };
  // Nine value tweens run on one node at once, which works because value tweens do not replace
  // each other.
  for (auto& c : cases)
    tween::valueTo(node, {{"from", 0}, {"to", 1}, {"time", 0.5f}, {"oncomplete", c.method},
                          {"oncompletetarget", NodeRef(cam)}, {"oncompleteparams", c.arg}});
  // With 0.25 s frames a tween of 0.5 s ends in the second frame, which is the frame number
  // checked below. The three frames after it would reveal a completion called twice.
  steps(5, 0.25f);
  Probe* p = probeOf(cam);
  for (auto& c : cases) {
    SCOPED_TRACE(c.method);
    ASSERT_EQ(p->countOf(c.method), 1u);
    EXPECT_EQ(p->last(c.method)->arg, c.arg);
    EXPECT_EQ(p->last(c.method)->frame, 2u);
  }
  EXPECT_TRUE(probe->calls.empty()) << "the tweened node was not the target";
}

TEST_F(TweenCalls, CompletionDefaultsToTheTweenedNodeAndSkipsAVanishedTarget) {
  Node* gone = makeProbeNode("gone");
  // No target is named, so the call goes to the tweened node itself.
  tween::moveTo(node, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "DoneInt"}, {"oncompleteparams", 7}});
  tween::scaleTo(node, {{"scale", 2}, {"time", 0.5f}, {"oncomplete", "Done"}, {"oncompletetarget", gone}});
  // Destroyed after the request and before the first step, so the tween starts with a target that
  // is already on its way out.
  world.destroy(gone);
  steps(3, 0.25f);
  ASSERT_EQ(probe->countOf("DoneInt"), 1u);
  EXPECT_EQ(probe->last("DoneInt")->arg, Value(7));
  // A vanished target means no call at all; it does not fall back to the tweened node.
  EXPECT_EQ(probe->countOf("Done"), 0u);
  EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2})) << "the tween itself still ran";
}

TEST_F(TweenCalls, EachTurnRequestedFromTheLastOnesCompletionFollowsOnWithoutAGap) {
  // Three repeats after the first turn make four turns, 360 degrees in total.
  probe->againTurns = 3;
  tween::rotateBy(node, {{"z", 90}, {"time", 1}, {"oncomplete", "Again"}});
  for (int turn = 1; turn <= 4; ++turn) {
    // Each turn lasts 1 s, exactly four frames. The next one is requested by the completion in the
    // fourth frame and must be a quarter done one frame later; losing a frame in between would
    // leave the angle short of 180 at the second check.
    steps(4, 0.25f);
    EXPECT_FLOAT_EQ(node->localEuler().z, 90.0f * turn) << "turn " << turn;
    EXPECT_EQ(probe->countOf("Again"), static_cast<size_t>(turn));
  }
  // Two seconds more, to show that no fifth turn follows.
  steps(8, 0.25f);
  EXPECT_EQ(probe->countOf("Again"), 4u);
  EXPECT_FLOAT_EQ(node->localEuler().z, 360.0f);
}

// On completion: stops the next node's tweens and asks for a new tween of its own node.
class Juggler : public Behaviour {
  GH_CLASS(Juggler, Behaviour)
 public:
  static void describe(Reflect<Juggler>& r) { r.method("Juggle", &Juggler::Juggle); }
  NodeRef next;
  int juggles = 0;
  void Juggle() {
    ++juggles;
    // The neighbour's tween would end in this same frame, so stopping it here decides whether its
    // completion is ever called.
    tween::stop(next.get());
    // Names Juggle again as its completion, so a node that has juggled once does so every 0.5 s
    // until it is stopped.
    tween::moveBy(node(), {{"x", 1}, {"time", 0.5f}, {"oncomplete", "Juggle"}});
    // Moves another property, so it runs beside the move, and it is over after half the move's
    // time.
    tween::scaleBy(node(), {{"amount", Vec3{1, 1, 0}}, {"time", 0.25f}});
  }
};

TEST_F(TweenCalls, CompletionsMayStopAndRequestTweensInTheMiddleOfTheFrame) {
  // Ten tweens end in the same frame; each completion stops the next one's tween before it is
  // reached and requests two new tweens (the list grows while it is being walked).
  std::vector<Node*> nodes;
  for (int i = 0; i < 10; ++i) nodes.push_back(scene->createRoot("j"));
  for (int i = 0; i < 10; ++i) {
    auto* j = nodes[i]->addComponent<Juggler>();
    // A chain in creation order. The last node has no next one.
    j->next = i + 1 < 10 ? nodes[i + 1] : nullptr;
    tween::moveTo(nodes[i], {{"x", 1}, {"time", 0.5f}, {"oncomplete", "Juggle"}});
  }
  steps(2, 0.25f);
  // Node 0 ends first and stops node 1, so node 1 never stops node 2, which then ends and stops
  // node 3, and so on. Even nodes juggle once and odd nodes never do.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(nodes[i]->getComponent<Juggler>()->juggles, i % 2 == 0 ? 1 : 0) << i;
  // Five even nodes with two new tweens each; the finished and the stopped ones no longer count.
  EXPECT_EQ(world.service<TweenSystem>().liveCount(), 10u);
  steps(2, 0.25f);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(nodes[i]->getComponent<Juggler>()->juggles, i % 2 == 0 ? 2 : 0) << i;
    // Even nodes went to 1 and then by 1 to 2. Odd nodes had one frame of 0.25 s out of 0.5 s
    // before they were stopped, so they stay at 0.5.
    EXPECT_FLOAT_EQ(nodes[i]->localPosition().x, i % 2 == 0 ? 2.0f : 0.5f) << i;  // odd: stopped half way
  }
}

TEST_F(TweenCalls, StartIsCalledOnceWhenTheDelayEnds) {
  tween::moveTo(node, {{"x", 4}, {"time", 0.5f}, {"delay", 0.5f}, {"looptype", "loop"}, {"onstart", "Started"}});
  // The clock is at 0.25 s, still inside the delay of 0.5 s.
  steps(1, 0.25f);
  EXPECT_EQ(probe->countOf("Started"), 0u);
  // The delay ends exactly here with no time left over, so the tween starts but has not moved yet.
  steps(1, 0.25f);
  ASSERT_EQ(probe->countOf("Started"), 1u);
  EXPECT_EQ(probe->last("Started")->position.x, 0.0f) << "called before the tween has moved the node";
  // Another 2.5 s, five turns of the loop.
  steps(10, 0.25f);
  EXPECT_EQ(probe->countOf("Started"), 1u) << "not again at each turn of the loop";
}

class ValueSink : public Behaviour {
  GH_CLASS(ValueSink, Behaviour)
 public:
  static void describe(Reflect<ValueSink>& r) {
    // Each method takes a different type, so a value tween has to hand over the kind it was given:
    // a float, a colour or a 2D point.
    r.method("SetAlpha", &ValueSink::SetAlpha)
        .method("SetColor", &ValueSink::SetColor)
        .method("SetPoint", &ValueSink::SetPoint);
  }
  std::vector<float> alphas;
  std::vector<Color> colors;
  std::vector<Vec2> points;
  void SetAlpha(float a) { alphas.push_back(a); }
  void SetColor(Color c) { colors.push_back(c); }
  void SetPoint(Vec2 p) { points.push_back(p); }
};

TEST_F(TweenCalls, ValueTweenHandsEachNewValueToItsUpdateMethod) {
  // The node now has two behaviours. SetAlpha is found on this one and Done on the probe, so a
  // call by name is not tied to a single component.
  auto* sink = node->addComponent<ValueSink>();
  Node* other = scene->createRoot("other");
  auto* otherSink = other->addComponent<ValueSink>();
  tween::valueTo(node, {{"from", 1.0f}, {"to", 0.0f}, {"time", 1}, {"onupdate", "SetAlpha"}, {"oncomplete", "Done"}});
  tween::valueTo(node, {{"from", Color{0, 0, 0, 0}}, {"to", Color{1, 0.5f, 0, 1}}, {"time", 1},
                        {"easetype", "easeInQuad"}, {"onupdate", "SetColor"}});
  tween::valueTo(node, {{"from", Vec2{0, 0}}, {"to", Vec2{4, -4}}, {"time", 1}, {"onupdate", "SetPoint"},
                        {"onupdatetarget", other}});
  // The tweens take 1 s, four frames; the two extra frames must bring no further call.
  steps(6, 0.25f);
  ASSERT_EQ(sink->alphas.size(), 4u) << "one call per frame that moves it, none after the end";
  // From 1 to 0 in quarters gives 0.75, 0.5, 0.25 and 0. The start value itself is not sent.
  EXPECT_FLOAT_EQ(sink->alphas[0], 0.75f);
  EXPECT_FLOAT_EQ(sink->alphas[1], 0.5f);
  // Compared exactly, because the last call must carry the requested end value and not something
  // near it.
  EXPECT_EQ(sink->alphas[3], 0.0f);
  EXPECT_EQ(probe->countOf("Done"), 1u);
  ASSERT_EQ(sink->colors.size(), 4u);
  // At half time easeInQuad gives 0.5 squared, 0.25, and green goes to 0.5, hence 0.125.
  EXPECT_FLOAT_EQ(sink->colors[1].g, 0.5f * 0.25f);
  EXPECT_EQ(sink->colors[3], (Color{1, 0.5f, 0, 1}));
  // The update target replaces the tweened node as receiver, so the node's own sink gets no
  // points.
  EXPECT_TRUE(sink->points.empty());
  ASSERT_EQ(otherSink->points.size(), 4u);
  EXPECT_EQ(otherSink->points[1], (Vec2{2, -2}));
}

TEST_F(TweenCalls, NodeTweenUpdateCallsCarryTheirParams) {
  // On a node tween the update call carries the given parameter, not the position, and comes once
  // for each of the four frames that move the node.
  tween::moveTo(node, {{"x", 1}, {"time", 1}, {"onupdate", "DoneInt"}, {"onupdateparams", 5}});
  steps(6, 0.25f);
  EXPECT_EQ(probe->countOf("DoneInt"), 4u);
  EXPECT_EQ(probe->last("DoneInt")->arg, Value(5));
}

TEST_F(TweenCalls, TweensOfADestroyedNodeEndQuietly) {
  Node* cam = makeProbeNode("cam");
  Node* doomed = makeProbeNode("doomed");
  Node* lastFrame = makeProbeNode("lastFrame");
  // Each node gets a move that is running and a value tween that waits out a delay first, so that
  // both states are tried when the node goes away.
  for (Node* n : {doomed, lastFrame}) {
    tween::moveTo(n, {{"x", 1}, {"time", 1}, {"oncomplete", "Done"}, {"oncompletetarget", cam}});
    tween::valueTo(n, {{"from", 0}, {"to", 1}, {"time", 1}, {"delay", 0.5f}, {"oncomplete", "Done"},
                       {"oncompletetarget", cam}});
  }
  steps(2, 0.25f);
  world.destroy(doomed);
  steps(1, 0.25f);
  // The clock is at 0.75 s. The two tweens of "doomed" are gone and the two of "lastFrame" remain.
  EXPECT_EQ(world.service<TweenSystem>().liveCount(), 2u);
  world.destroy(lastFrame);  // asked for in the frame in which its first tween would end
  steps(1, 0.25f);
  // Two more seconds, well past the 1.5 s at which the delayed tweens would have ended, so a late
  // completion would be caught.
  steps(8, 0.25f);
  EXPECT_TRUE(probeOf(cam)->calls.empty());
  EXPECT_EQ(world.service<TweenSystem>().liveCount(), 0u);
}

TEST_F(TweenCalls, TweensEndWithTheirScene) {
  Scene* room = world.createScene("room");
  Node* n = room->createRoot("n");
  // A pingPong loop has no end of its own, so a live count of 0 can only come from the unloaded
  // scene.
  tween::moveTo(n, {{"x", 1}, {"time", 1}, {"looptype", "pingPong"}});
  steps(1, 0.25f);
  world.unloadScene(room);
  steps(1, 0.25f);
  EXPECT_EQ(world.service<TweenSystem>().liveCount(), 0u);
}

// ---------------------------------------------------------------- spaces

class TweenSpaces : public TweenFixture {
 protected:
  // Member initialisers run after the base fixture is constructed, so the scene is already there
  // to create nodes in.
  Node* parent = scene->createRoot("parent");
  Node* child = parent->createChild("child");
  void SetUp() override {
    // With the parent at x = 10 and scaled by 2, world x is 10 + 2 times local x and world y is
    // twice local y, so mixing up the two spaces always shows in the numbers.
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 1});
  }
};

TEST_F(TweenSpaces, PositionIsWorldUnlessLocal) {
  Node* local = parent->createChild("local");
  tween::moveTo(child, {{"position", Vec3{12, 4, 0}}, {"time", 1}});
  tween::moveTo(local, {{"position", Vec3{12, 4, 0}}, {"time", 1}, {"islocal", true}});
  steps(4, 0.25f);
  // World (12, 4) seen from the parent is ((12 - 10) / 2, 4 / 2) = (1, 2).
  EXPECT_EQ(child->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(child->position(), (Vec3{12, 4, 0}));
  EXPECT_EQ(local->localPosition(), (Vec3{12, 4, 0}));
}

TEST_F(TweenSpaces, OneAxisLeavesTheOthersToWhoeverMovesThem) {
  tween::moveTo(child, {{"y", 6}, {"time", 1}});
  for (int f = 1; f <= 4; ++f) {
    Vec3 p = child->position();
    // World x starts at 10 and gains 1 in each of four frames, giving 14. A tween that wrote back
    // all three axes would undo or distort this.
    child->setPosition({p.x + 1, p.y, p.z});  // some code drags the node along x
    steps(1, 0.25f);
  }
  EXPECT_FLOAT_EQ(child->position().x, 14.0f);
  EXPECT_FLOAT_EQ(child->position().y, 6.0f);
}

TEST_F(TweenSpaces, ScaleIsAlwaysLocalAndByAdds) {
  child->setLocalScale({1, 1, 1});
  tween::scaleTo(child, {{"scale", Vec3{3, 3, 1}}, {"time", 0.5f}});
  steps(2, 0.25f);
  EXPECT_EQ(child->localScale(), (Vec3{3, 3, 1}));
  // Adds per axis: (3, 3, 1) plus (1, -1, 0) is (4, 2, 1). The parent's scale of 2 plays no part.
  tween::scaleBy(child, {{"amount", Vec3{1, -1, 0}}, {"time", 0.5f}});
  steps(2, 0.25f);
  EXPECT_EQ(child->localScale(), (Vec3{4, 2, 1}));
}

TEST_F(TweenSpaces, RotationGoesFromTheCurrentAnglesToTheTargetDirectly) {
  // The middle is the plain average of start and target, so 350 to 10 passes through 180 and 720
  // to 0 unwinds two full turns. Nothing is shortened when the target is given as a number.
  struct Case { float start, target, mid; } cases[] = {
      {0, -2, -1}, {-2, 2, 0}, {0, 270, 135}, {350, 10, 180}, {720, 0, 360},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.start);
    node->setLocalEuler({0, 0, c.start});
    tween::rotateTo(node, {{"z", c.target}, {"time", 1}});
    steps(2, 0.25f);
    EXPECT_NEAR(node->localEuler().z, c.mid, 1e-4);
    steps(2, 0.25f);
    EXPECT_NEAR(node->localEuler().z, c.target, 1e-4);
  }
}

TEST_F(TweenSpaces, WorldRotationCountsTheParentsTurn) {
  // Back to no scaling, so that only the parent's turn of 30 affects the angles.
  parent->setLocalScale({1, 1, 1});
  parent->setLocalEuler({0, 0, 30});
  Node* local = parent->createChild("local");
  tween::rotateTo(child, {{"rotation", Vec3{0, 0, 40}}, {"time", 0.5f}});
  tween::rotateTo(local, {{"z", 40}, {"time", 0.5f}, {"islocal", true}});
  steps(2, 0.25f);
  // World 40 less the parent's 30 leaves 10 in local terms; the tween marked islocal gets the full
  // 40.
  EXPECT_NEAR(child->localEuler().z, 10.0f, 1e-3);
  EXPECT_NEAR(child->euler().z, 40.0f, 1e-3);
  EXPECT_NEAR(local->localEuler().z, 40.0f, 1e-4);
  tween::rotateBy(child, {{"z", -100}, {"time", 0.5f}});
  steps(2, 0.25f);
  // From 10 by -100 gives -90, and not 270.
  EXPECT_NEAR(child->localEuler().z, -90.0f, 1e-3) << "by adds to the angle, never wrapped";
}

TEST_F(TweenSpaces, ANodeAsTargetIsReadWhenTheTweenStarts) {
  Node* marker = scene->createRoot("marker");
  marker->setLocalPosition({3, 3, 0});
  marker->setLocalEuler({0, 0, 350});
  node->setLocalEuler({0, 0, 10});
  // The marker is read when the delay ends, not at the request, so its move to (5, 5, 0) below
  // counts. The y given beside it replaces the marker's y.
  tween::moveTo(node, {{"position", marker}, {"y", 0}, {"time", 0.5f}, {"delay", 0.25f}});
  tween::rotateTo(node, {{"rotation", marker}, {"time", 0.5f}});
  marker->setLocalPosition({5, 5, 0});  // moved before the tween starts
  steps(1, 0.25f);
  // Unlike an angle given as a number, a node's angle is reached the short way: from 10 to 350 is
  // -20 degrees, and half of that brings the node to 0.
  EXPECT_NEAR(node->localEuler().z, 0.0f, 1e-3) << "the short way round from 10 to 350";
  steps(2, 0.25f);
  EXPECT_EQ(node->localPosition(), (Vec3{5, 0, 0})) << "an axis given beside the node wins";
  // The angle ends at -10, the same direction as 350, because the short way is not wrapped back.
  EXPECT_NEAR(node->localEuler().z, -10.0f, 1e-3);
}

// ---------------------------------------------------------------- requests

TEST_F(TweenCalls, RequestsAreReadWithoutRegardToCaseAndBadOnesAreLogged) {
  LogCapture log;
  // Correct apart from its letter case, so it must run and complete like any other.
  tween::moveTo(node, {{"X", 2}, {"TIME", 0.5}, {"EaseType", "LINEAR"}, {"OnComplete", "Done"}});
  tween::moveTo(node, {{"time", 1}});           // nothing to move to
  tween::valueTo(node, {{"from", 0}, {"to", Vec3{1, 1, 1}}});  // different kinds
  // An unknown key and an unknown curve are only logged; the tween still runs, with defaults in
  // their place.
  tween::scaleTo(node, {{"y", 2}, {"tiem", 1}, {"easetype", "bouncy"}});
  // The first and the last request are accepted. The two in between could not be read as a tween
  // and create nothing.
  EXPECT_EQ(count(), 2u);
  EXPECT_TRUE(log.has("needs a target"));
  EXPECT_TRUE(log.has("different kinds"));
  EXPECT_TRUE(log.has("\"tiem\""));
  EXPECT_TRUE(log.has("\"bouncy\""));
  steps(2, 0.25f);
  EXPECT_EQ(x(), 2.0f);
  EXPECT_EQ(probe->countOf("Done"), 1u);
}

}  // namespace
}  // namespace gh::test
