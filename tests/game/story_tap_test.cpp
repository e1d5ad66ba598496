// A tap during the opening story is answered: sparkles where the finger came down and a soft
// chime on a source of its own, which cuts off none of the story's spoken lines. Once the play
// button is up, taps are the buttons' again.
#include <gtest/gtest.h>

#include "engine/components/particle_effect.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "game/frontend/story_tap_answer.h"
#include "game/state/rooms.h"
#include "frontend_fixture.h"

namespace gh::game::test {
namespace {

class StoryTap : public FrontendFixture {
 protected:
  void SetUp() override {
    FrontendFixture::SetUp();
    world().service<EventSystem>();
    game().scenes().loadScene(kSceneMainMenu);
    game().step(2);
    answer = world().findObjectOfType<StoryTapAnswer>();
    ASSERT_NE(answer, nullptr);
  }
  /// A finger down and up at a world point.
  void tapAt(Vec3 at) {
    Vec3 s = worldToScreenPoint(world(), at);
    auto& input = world().service<InputState>();
    input.pressFinger(0, {s.x, s.y});
    game().step();
    input.releaseFinger(0, {s.x, s.y});
    game().step();
  }
  StoryTapAnswer* answer = nullptr;
};

TEST_F(StoryTap, ATapDuringTheStorySparklesWhereItLandsAndChimes) {
  game().stepSeconds(3);  // the princess is talking
  const Vec3 at{2, -1, 0};
  tapAt(at);
  EXPECT_EQ(answer->answered(), 1);
  EXPECT_EQ(starts("Sounds/Story Tap"), 1);
  Node* fx = answer->sparkles.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->position().x, at.x, 0.05f);
  EXPECT_NEAR(fx->position().y, at.y, 0.05f);
  EXPECT_FALSE(fx->getComponent<ParticleEffect>()->particles().empty());
  // The chime has a source of its own: whatever the story's channels play goes on.
  const auto& all = game().mixer->starts();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().path, "Sounds/Story Tap");
  for (const auto& s : all)
    if (s.path != "Sounds/Story Tap") EXPECT_NE(s.channel, all.back().channel) << s.path;

  // Two quick taps are two answers.
  tapAt({-3, 2, 0});
  tapAt({-3, 2, 0});
  EXPECT_EQ(answer->answered(), 3);
}

TEST_F(StoryTap, OnceThePlayButtonIsUpTapsAreNotAnswered) {
  Node* play = answer->playButton.get();
  ASSERT_NE(play, nullptr);
  for (int f = 0; f < 60 * 40 && play->localScale().x < 0.99f; ++f) game().step();
  ASSERT_GE(play->localScale().x, 0.99f) << "the story never ended";
  const int before = answer->answered();
  tapAt({3, 3, 0});
  EXPECT_EQ(answer->answered(), before);
}

}  // namespace
}  // namespace gh::game::test
