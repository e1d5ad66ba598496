// The replacement rule between tweens of one node, and stopping tweens.
#include "tests/engine/tween/tween_test_util.h"

namespace gh::test {
namespace {

using Request = void (*)(Node*, int tag);

// The request's parameters plus a completion "DoneInt" carrying the tag.
TweenParams tagged(int tag, TweenParams p) {
  // The parameters come by value, so adding to them leaves the caller's list alone. The tag tells
  // later which of two tweens completed, as both call the same method.
  p.push_back({"oncomplete", "DoneInt"});
  p.push_back({"oncompleteparams", tag});
  return p;
}

TEST(TweenReplacement, ANewTweenRemovesOnlyStartedTweensOfTheSamePropertyAndAxis) {
  struct Case {
    const char* what;
    // Plain function pointers suffice because the lambdas capture nothing; the node and the tag
    // come in as arguments.
    Request first, second;  // the second is requested 0.5 s after the first
    // False where the second tween replaces the first, whose completion must then never be called.
    bool firstCompletes;
  } cases[] = {
      {"same axis of position",
       [](Node* n, int t) { tween::moveTo(n, tagged(t, {{"x", 10}, {"time", 1}})); },
       [](Node* n, int t) { tween::moveTo(n, tagged(t, {{"position", Vec3{0, 8, 0}}, {"time", 1}})); },
       false},
      {"other axis of position",
       [](Node* n, int t) { tween::moveTo(n, tagged(t, {{"x", 10}, {"time", 1}})); },
       [](Node* n, int t) { tween::moveBy(n, tagged(t, {{"y", 3}, {"time", 1}})); },
       true},
      {"other kind, same axis",
       [](Node* n, int t) { tween::moveTo(n, tagged(t, {{"x", 10}, {"time", 1}})); },
       [](Node* n, int t) { tween::scaleTo(n, tagged(t, {{"x", 2}, {"time", 1}})); },
       true},
      {"one axis of a whole scale",
       [](Node* n, int t) { tween::scaleTo(n, tagged(t, {{"scale", 2}, {"time", 1}})); },
       [](Node* n, int t) { tween::scaleTo(n, tagged(t, {{"y", 3}, {"time", 1}})); },
       false},
      {"a turn by over a turn to",
       [](Node* n, int t) { tween::rotateTo(n, tagged(t, {{"z", 90}, {"time", 1}})); },
       [](Node* n, int t) { tween::rotateBy(n, tagged(t, {{"z", 10}, {"time", 1}})); },
       false},
      {"a looping pulse is replaced too",
       [](Node* n, int t) { tween::scaleTo(n, tagged(t, {{"scale", 1.1f}, {"time", 1}, {"looptype", "pingPong"}})); },
       [](Node* n, int t) { tween::scaleTo(n, tagged(t, {{"scale", 1}, {"time", 1}})); },
       false},
      {"value tweens never conflict",
       [](Node* n, int t) { tween::valueTo(n, tagged(t, {{"from", 0}, {"to", 1}, {"time", 1}})); },
       [](Node* n, int t) { tween::valueTo(n, tagged(t, {{"from", 0}, {"to", 1}, {"time", 1}})); },
       true},
      {"a tween waiting in its delay is not replaced",
       [](Node* n, int t) { tween::moveTo(n, tagged(t, {{"x", 10}, {"time", 0.5f}, {"delay", 1.5f}})); },
       [](Node* n, int t) { tween::moveTo(n, tagged(t, {{"x", 5}, {"time", 0.5f}})); },
       true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so no tween or recorded call is carried into the next.
    World w;
    Node* n = w.createScene("s")->createRoot("n");
    auto* p = n->addComponent<Probe>();
    c.first(n, 1);
    // Half a second: the first tween is half done, or in the last case still waiting in its delay
    // of 1.5 s.
    for (int f = 0; f < 2; ++f) w.step(0.25f);
    c.second(n, 2);
    // Asking for a tween removes nothing yet; the conflict is settled when the new one starts, in
    // a later step.
    EXPECT_EQ(tween::count(n), 2u) << "nothing is replaced before the new tween starts";
    // Three seconds outlast every case. The longest is the delayed one, which starts at 1.5 s and
    // ends at 2 s, after the second has come and gone.
    for (int f = 0; f < 12; ++f) w.step(0.25f);
    size_t firstDone = 0, secondDone = 0;
    for (auto& call : p->calls) {
      if (call.method != "DoneInt") continue;
      // The comparison yields 0 or 1, so this counts the calls that carried the first tag.
      firstDone += call.arg == Value(1);
      secondDone += call.arg == Value(2);
    }
    EXPECT_EQ(firstDone, c.firstCompletes ? 1u : 0u);
    EXPECT_EQ(secondDone, 1u);
    // Also proves that the pingPong pulse was removed, since it would never have ended by itself.
    EXPECT_EQ(tween::count(n), 0u);
  }
}

class TweenRules : public TweenFixture {};

TEST_F(TweenRules, TheNewTweenGoesOnFromWhereTheReplacedOneLeftTheNode) {
  tween::moveTo(node, {{"x", 10}, {"time", 1}, {"oncomplete", "Done"}});
  steps(2, 0.25f);  // x = 5
  // A whole position covers x as well, so it conflicts with the running move along x alone.
  tween::moveTo(node, {{"position", Vec3{0, 8, 0}}, {"time", 1}, {"oncomplete", "DoneInt"}, {"oncompleteparams", 2}});
  steps(1, 0.25f);  // the old one moves to 7.5, then the new one starts there and runs 0.25 s
  EXPECT_EQ(count(), 1u);
  // The new tween runs from 7.5 to 0 and is a quarter done. Starting from the 5 seen at the
  // request would give 3.75 instead.
  EXPECT_FLOAT_EQ(x(), 7.5f * 0.75f);
  EXPECT_FLOAT_EQ(node->localPosition().y, 2.0f);
  steps(3, 0.25f);
  EXPECT_EQ(node->localPosition(), (Vec3{0, 8, 0}));
  EXPECT_EQ(probe->countOf("Done"), 0u);
  EXPECT_EQ(probe->countOf("DoneInt"), 1u);
}

TEST_F(TweenRules, ADelayedTweenReplacesOnlyWhenItsDelayEnds) {
  tween::moveTo(node, {{"x", 10}, {"time", 1}, {"oncomplete", "Done"}});
  // Requested in the same frame as the first but due 0.5 s later. Until then the two do not
  // conflict.
  tween::moveTo(node, {{"x", 0}, {"time", 1}, {"delay", 0.5f}, {"oncomplete", "DoneInt"}, {"oncompleteparams", 2}});
  steps(1, 0.25f);
  EXPECT_FLOAT_EQ(x(), 2.5f) << "the running one goes on during the delay";
  EXPECT_EQ(count(), 2u);
  steps(1, 0.25f);  // the running one reaches 5, then the delayed one starts there
  // The delay ends exactly at the end of this frame, so the new tween has replaced the old one but
  // has no time of its own yet and x stays at 5.
  EXPECT_FLOAT_EQ(x(), 5.0f);
  EXPECT_EQ(count(), 1u);
  steps(1, 0.25f);
  // A quarter of the way from 5 to 0.
  EXPECT_FLOAT_EQ(x(), 3.75f);
  steps(3, 0.25f);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(probe->countOf("Done"), 0u);
  EXPECT_EQ(probe->countOf("DoneInt"), 1u);
}

TEST_F(TweenRules, OfTwoStartingInTheSameFrameTheLaterRequestStays) {
  tween::moveTo(node, {{"x", 5}, {"time", 1}, {"oncomplete", "Done"}});
  tween::moveTo(node, {{"x", 10}, {"time", 1}, {"oncomplete", "DoneInt"}, {"oncompleteparams", 2}});
  tween::scaleTo(node, {{"y", 2}, {"time", 1}});
  steps(1, 0.5f);
  // The move to 10 and the scale remain. The earlier move is removed by the later one although
  // both were requested before any step; the scale works on another property and is left alone.
  EXPECT_EQ(count(), 2u);
  steps(1, 0.5f);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(node->localScale(), (Vec3{1, 2, 1}));
  EXPECT_EQ(probe->countOf("Done"), 0u);
  EXPECT_EQ(probe->countOf("DoneInt"), 1u);
}

TEST_F(TweenRules, TwoAxesOfOneNodeRunTogether) {
  // The cake squash: x and y scale at once, from the same frame.
  node->setLocalScale({1, 1, 1});
  // This tween and the next share a kind but not an axis, so neither removes the other, and each
  // must leave the other's axis as it finds it.
  tween::scaleTo(node, {{"y", 0.8f}, {"time", 0.1f}});
  tween::scaleTo(node, {{"x", 1.2f}, {"time", 0.1f}, {"oncomplete", "Done"}});
  steps(2, 0.05f);
  EXPECT_FLOAT_EQ(node->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(node->localScale().y, 0.8f);
  EXPECT_EQ(probe->countOf("Done"), 1u);
}

TEST_F(TweenRules, StopRemovesTweensWithoutTheirCompletion) {
  Node* other = makeProbeNode("other");
  tween::moveTo(node, {{"x", 1}, {"time", 1}, {"oncomplete", "Done"}});
  tween::scaleTo(node, {{"scale", 2}, {"time", 1}, {"oncomplete", "DoneInt"}, {"oncompleteparams", 2}});
  // Has a delay of 1 s, so it is still waiting when everything on the node is stopped.
  tween::rotateTo(node, {{"z", 30}, {"time", 1}, {"delay", 1}, {"oncomplete", "DoneFloat"}});
  tween::moveTo(other, {{"x", 1}, {"time", 1}, {"oncomplete", "Done"}});
  steps(1, 0.25f);
  // Given a kind, stop takes only the tweens of that kind and works at once: the count falls from
  // 3 to 2 without a step.
  tween::stop(node, TweenKind::Scale);
  EXPECT_EQ(count(), 2u);
  steps(1, 0.25f);
  // Read a frame after the scale tween was stopped, to be compared with the value after many more
  // frames.
  Vec3 scaleWhenStopped = node->localScale();
  tween::stop(node);
  EXPECT_EQ(count(), 0u);
  // Two more seconds take the clock to 2.5 s, past the 2 s at which the delayed turn would have
  // ended.
  steps(8, 0.25f);
  EXPECT_EQ(node->localScale(), scaleWhenStopped) << "a stopped tween stays where it was";
  // Two frames of 0.25 s out of 1 s, then stopped: halfway to 1.
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_EQ(node->localEuler().z, 0.0f) << "the delayed one never started";
  // None of the three completions was called, neither for the running tweens nor for the waiting
  // one.
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_EQ(probeOf(other)->countOf("Done"), 1u) << "other nodes keep theirs";
}

}  // namespace
}  // namespace gh::test
