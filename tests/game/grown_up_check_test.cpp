// The grown-up check against a child's tapping, pressed through the input system on a bare
// screen (a camera and the check): what a question may ask, the rests after wrong answers and
// how they look, and half an hour of a child tapping at random and along the keypad's rows,
// columns, diagonals and round the corners, after which a grown-up's answer still gets through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/screen.h"
#include "engine/components/text.h"
#include "engine/core/random.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "game/audio/sound_manager.h"
#include "game/ui/grown_up_check.h"
#include "frontend_fixture.h"

namespace gh::game {
namespace {

// Rows, columns and diagonals of the keypad (1 2 3 / 4 5 6 / 7 8 9), each way.
const std::vector<std::vector<int>> kLines = {
    {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {3, 2, 1}, {6, 5, 4}, {9, 8, 7},  // rows
    {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {7, 4, 1}, {8, 5, 2}, {9, 6, 3},  // columns
    {1, 5, 9}, {3, 5, 7}, {9, 5, 1}, {7, 5, 3},                         // diagonals
};

// What a child does along the lines, each played over and over: one line round and round,
// there and back, and all the rows (or columns, or diagonals) one after the other.
std::vector<std::vector<int>> lineTappings(size_t first, size_t count) {
  std::vector<std::vector<int>> out;
  std::vector<int> all;
  for (size_t i = first; i < first + count; ++i) {
    const auto& l = kLines[i];
    out.push_back(l);                          // 1 2 3 1 2 3 ...
    out.push_back({l[0], l[1], l[2], l[1]});  // 1 2 3 2 1 2 3 ...
    all.insert(all.end(), l.begin(), l.end());
  }
  out.push_back(all);  // 1 2 3 4 5 6 7 8 9 1 ...
  return out;
}

// Round the four corners, the only keys a finger can go round without two in a row touching:
// round the edge and across, each way, and in reading order.
const std::vector<std::vector<int>> kCornerTappings = {
    {1, 3, 9, 7}, {1, 7, 9, 3}, {1, 9, 3, 7}, {1, 9, 7, 3}, {1, 3, 7, 9}, {3, 1, 9, 7},
};

class GrownUpCheckTest : public test::FrontendFixture {
 protected:
  static constexpr float kTapSeconds = 1.0f / 3;  // a busy child: three taps a second

  void SetUp() override {
    FrontendFixture::SetUp();
    makeScreen();
  }
  void makeScreen() {
    createSoundManagerNode(world(), *world().persistentScene());
    world().service<EventSystem>();
    Node* cam = game().root("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    passes = 0;
  }
  /// What the game's controls do: show the check, counting what it lets through.
  void ask() {
    GrownUpCheck::ask(*camera, [this] { ++passes; });
    game().step();
  }
  GrownUpCheck* check() { return GrownUpCheck::showing(world()); }
  Node* panel() { return check()->node()->findChild("Panel"); }
  Node* key(int digit) { return panel()->findChild("Keys")->child(static_cast<size_t>(digit - 1)); }
  Vec2 screenOf(Node* n) {
    Vec3 s = worldToScreenPoint(world(), n->position());
    return {s.x, s.y};
  }
  /// A finger down for a frame and up the next, then the rest of `seconds` in one frame.
  void tapAt(Vec2 s, float seconds = kTapSeconds) {
    auto& input = world().service<InputState>();
    input.pressFinger(0, s);
    game().step();
    input.releaseFinger(0, s);
    game().step();
    float left = seconds - 2 * test::GameWorld::kFrameSeconds;
    if (left > 0) game().world->step(left);
  }
  void tapKey(int digit) { tapAt(screenOf(key(digit))); }
  std::vector<int> asked() {
    std::vector<int> digits;
    for (auto& k : check()->answerButtons) digits.push_back(k->name().back() - '0');
    return digits;
  }
  /// A digit that is not the next one asked.
  int wrongDigit() { return asked()[0] == 9 ? 8 : 9; }
  void waitOutTheRest(float timeout = 61) {
    for (float t = 0; check() && check()->resting && t < timeout; t += 0.5f) game().world->step(0.5f);
    game().step();
    ASSERT_FALSE(check()->resting) << "still resting after " << timeout << " s";
  }
  /// A grown-up reads the question and taps its keys.
  void answer() {
    std::vector<NodeRef> keys = check()->answerButtons;
    ASSERT_EQ(keys.size(), static_cast<size_t>(GrownUpCheck::kDigitsAsked));
    for (auto& k : keys) tapAt(screenOf(k.get()), 0.5f);
  }
  float keyAlpha(int digit) { return key(digit)->getComponent<Image>()->color.a; }
  std::string question() { return panel()->findChild("Question")->getComponent<Text>()->text; }

  Camera* camera = nullptr;
  int passes = 0;
};

TEST_F(GrownUpCheckTest, AQuestionAsksDifferentDigitsNoneTouchingTheOneBefore) {
  Random random(7);
  std::set<std::vector<int>> seen;
  for (int q = 0; q < 20000; ++q) {
    std::vector<int> d = GrownUpCheck::askDigits(random);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(std::set<int>(d.begin(), d.end()).size(), 4u);
    for (size_t i = 0; i < d.size(); ++i) {
      EXPECT_TRUE(d[i] >= 1 && d[i] <= 9 && d[i] != 5);
      if (i) EXPECT_FALSE(GrownUpCheck::neighbours(d[i - 1], d[i])) << d[i - 1] << " then " << d[i];
    }
    seen.insert(d);
  }
  EXPECT_GT(seen.size(), 100u) << "questions vary";
  // The keypad's neighbours: sides and corners.
  EXPECT_TRUE(GrownUpCheck::neighbours(1, 2));
  EXPECT_TRUE(GrownUpCheck::neighbours(1, 5));
  EXPECT_TRUE(GrownUpCheck::neighbours(3, 5));
  EXPECT_TRUE(GrownUpCheck::neighbours(4, 7));
  EXPECT_FALSE(GrownUpCheck::neighbours(1, 3));
  EXPECT_FALSE(GrownUpCheck::neighbours(3, 4));
  EXPECT_FALSE(GrownUpCheck::neighbours(1, 9));
  EXPECT_FALSE(GrownUpCheck::neighbours(2, 8));
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(GrownUpCheck::neighbours(5, k), k != 5);
  // So no stretch of taps along the lines, from any point of the tapping, is ever a question.
  for (size_t group = 0; group < 3; ++group)
    for (const auto& tapping : lineTappings(group * 6, group == 2 ? 4 : 6))
      for (size_t start = 0; start < tapping.size(); ++start) {
        std::vector<int> window;
        for (size_t i = 0; i < 4; ++i) window.push_back(tapping[(start + i) % tapping.size()]);
        EXPECT_EQ(seen.count(window), 0u);
        bool askable = std::set<int>(window.begin(), window.end()).size() == 4;
        for (size_t i = 1; i < 4; ++i) askable = askable && !GrownUpCheck::neighbours(window[i - 1], window[i]);
        EXPECT_FALSE(askable) << "taps along the keypad could answer a question";
      }
  // Nor is any stretch of taps round the corners, in whatever order she goes round them.
  for (const auto& tapping : kCornerTappings)
    for (size_t start = 0; start < tapping.size(); ++start) {
      std::vector<int> window;
      for (size_t i = 0; i < 4; ++i) window.push_back(tapping[(start + i) % tapping.size()]);
      EXPECT_EQ(seen.count(window), 0u) << "taps round the corners could answer a question";
    }
}

TEST_F(GrownUpCheckTest, WrongAnswersRestTheKeypadForTenThirtyThenSixtySecondsWithASleepyMoon) {
  ask();
  ASSERT_NE(check(), nullptr);
  Node* moon = panel()->findChild("Rest");
  Node* dots = panel()->findChild("Progress");
  ASSERT_NE(moon, nullptr);
  // A grown-up's slip: a new question at once.
  std::vector<int> first = asked();
  tapKey(wrongDigit());
  EXPECT_FALSE(check()->resting);
  EXPECT_EQ(check()->answerButtons.size(), 4u);
  EXPECT_NE(asked(), first);
  // The second wrong answer in a row: ten seconds of rest.
  int noes = starts("Sounds/Drop Brush");
  tapKey(wrongDigit());
  EXPECT_EQ(starts("Sounds/Drop Brush"), noes + 1);
  ASSERT_TRUE(check()->resting);
  EXPECT_TRUE(check()->answerButtons.empty()) << "nothing to answer while it rests";
  EXPECT_TRUE(moon->activeInHierarchy());
  EXPECT_FALSE(dots->activeInHierarchy());
  EXPECT_EQ(question(), "Time for a little rest\nTry again in 10 s");
  for (int d = 1; d <= 9; ++d) EXPECT_LT(keyAlpha(d), 0.5f) << "key " << d << " dims";
  // Taps while it rests take no digits, make no sound and do not lengthen the rest.
  noes = starts("Sounds/Drop Brush");
  int clicks = starts("Sounds/Click");
  for (int d = 1; d <= 9; ++d) tapKey(d);  // 3 s
  EXPECT_EQ(starts("Sounds/Drop Brush"), noes);
  EXPECT_EQ(starts("Sounds/Click"), clicks);
  EXPECT_TRUE(check()->resting);
  EXPECT_EQ(question(), "Time for a little rest\nTry again in 7 s");
  // Shakes and nods begun before the last ended leave the panel and the moon where they were.
  EXPECT_NEAR(panel()->localPosition().x, 0, 1e-3);
  EXPECT_NEAR(moon->localScale().x, 1, 1e-3);
  game().world->step(6.5f);
  EXPECT_TRUE(check()->resting);
  game().world->step(0.5f);
  game().step();
  EXPECT_FALSE(check()->resting) << "awake after ten seconds";
  EXPECT_FALSE(moon->activeInHierarchy());
  EXPECT_TRUE(dots->activeInHierarchy());
  EXPECT_EQ(keyAlpha(1), 1);
  EXPECT_EQ(check()->answerButtons.size(), 4u);
  EXPECT_EQ(question().rfind("Tap the numbers\n", 0), 0u);
  // The third: thirty seconds; closing and asking again goes on with the same rest.
  tapKey(wrongDigit());
  ASSERT_TRUE(check()->resting);
  EXPECT_EQ(question(), "Time for a little rest\nTry again in 30 s");
  tapAt(screenOf(panel()->findChild("Close")));
  EXPECT_EQ(check(), nullptr);
  game().world->step(10);
  ask();
  ASSERT_TRUE(check()->resting);
  EXPECT_EQ(question(), "Time for a little rest\nTry again in 20 s");
  waitOutTheRest(21);
  // The fourth and every later one: a minute.
  for (int round = 0; round < 2; ++round) {
    tapKey(wrongDigit());
    ASSERT_TRUE(check()->resting);
    EXPECT_EQ(question(), "Time for a little rest\nTry again in 60 s");
    game().world->step(58);
    game().step();
    EXPECT_TRUE(check()->resting);
    waitOutTheRest(3);
  }
  // A grown-up's answer passes, and the count starts again: one slip is no rest.
  answer();
  EXPECT_EQ(passes, 1);
  ask();
  tapKey(wrongDigit());
  EXPECT_FALSE(check()->resting);
  tapKey(wrongDigit());
  EXPECT_TRUE(check()->resting);
  EXPECT_EQ(question(), "Time for a little rest\nTry again in 10 s");
}

TEST_F(GrownUpCheckTest, TheWrongAnswersAreForgottenAfterFiveQuietMinutes) {
  ask();
  tapKey(wrongDigit());
  tapKey(wrongDigit());
  waitOutTheRest(11);
  tapKey(wrongDigit());  // the third: 30 s
  ASSERT_TRUE(check()->resting);
  tapAt(screenOf(panel()->findChild("Close")));
  game().world->step(30 + GrownUpCheck::kForgetSeconds);
  ask();
  EXPECT_FALSE(check()->resting);
  tapKey(wrongDigit());
  EXPECT_FALSE(check()->resting) << "a slip after five quiet minutes is the first again";
}

// Half an hour of play for each kind of child: tapping keys at random, tapping anywhere on the
// screen (the close button too, and the child then taps the control that asks again), hammering
// one key, running along the rows, the columns and the diagonals, and round the corners. None
// gets through; a grown-up who comes along after it still does, within a minute of rest.
TEST_F(GrownUpCheckTest, HalfAnHourOfAChildsTappingNeverPassesAndAGrownUpStillDoes) {
  struct Child {
    const char* name;
    std::function<Vec2(int tap, std::mt19937& rng)> where;
  };
  auto keyAt = [this](int digit) { return screenOf(key(digit)); };
  auto along = [&](std::vector<std::vector<int>> tappings) {
    return [=, this](int tap, std::mt19937&) {
      // Each way of tapping for a minute, then the next.
      const auto& t = tappings[static_cast<size_t>(tap / 180) % tappings.size()];
      return screenOf(key(t[static_cast<size_t>(tap) % t.size()]));
    };
  };
  const Vec2 screen = world().service<Screen>().size();
  const std::vector<Child> children = {
      {"random keys", [&](int, std::mt19937& rng) { return keyAt(std::uniform_int_distribution<int>(1, 9)(rng)); }},
      {"anywhere on the screen",
       [&](int, std::mt19937& rng) {
         return Vec2{std::uniform_real_distribution<float>(0, screen.x)(rng), std::uniform_real_distribution<float>(0, screen.y)(rng)};
       }},
      {"one key hammered", [&](int tap, std::mt19937&) { return keyAt(1 + (tap / 600) % 9); }},
      {"rows", along(lineTappings(0, 6))},
      {"columns", along(lineTappings(6, 6))},
      {"diagonals", along(lineTappings(12, 4))},
      {"round the corners", along(kCornerTappings)},
  };
  const int taps = static_cast<int>(30 * 60 / kTapSeconds);
  for (const Child& child : children) {
    SCOPED_TRACE(child.name);
    restart();
    makeScreen();
    std::mt19937 rng(2027);
    ask();
    int rests = 0;
    for (int tap = 0; tap < taps; ++tap) {
      if (!check()) ask();  // closed by a tap: the child presses the control again
      bool wasResting = check()->resting;
      tapAt(child.where(tap, rng));
      if (check() && !wasResting && check()->resting) ++rests;
    }
    EXPECT_EQ(passes, 0) << "a child got through";
    EXPECT_EQ(game().app->openedURLs.size(), 0u);
    // After the first minute the keypad takes about one question a minute.
    EXPECT_GE(rests, 25);
    EXPECT_LE(rests, 35);
    // A grown-up comes along.
    if (!check()) ask();
    waitOutTheRest();
    answer();
    EXPECT_EQ(passes, 1) << "the grown-up's answer passes";
    EXPECT_EQ(check(), nullptr);
  }
}

}  // namespace
}  // namespace gh::game
