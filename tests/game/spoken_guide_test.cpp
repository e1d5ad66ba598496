// The princess's spoken guidance in a room, played through the input system: each step's line
// is said once when the step starts in a visit, again with the pointing hand, and on the "say
// it again" button; it has a channel of its own, so the chores' clicks and drops never cut it
// off; with the effects switched off she says nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rooms/common/guide_lines.h"
#include "game/rooms/common/pointer_hint.h"
#include "game/rooms/common/spoken_guide.h"
#include "game/state/game_prefs.h"
#include "bedroom_play.h"

namespace gh::game::test {
namespace {

class SpokenGuideTest : public BedroomPlay {
 protected:
  int said(const char* line) {
    const auto& all = mixer().starts();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto& s) { return s.path == line; }));
  }
  int channelOf(const char* path) {
    for (const auto& s : mixer().starts())
      if (s.path == path) return s.channel;
    return -1;
  }
};

TEST_F(SpokenGuideTest, EachStepIsSaidOnceAsItStartsAgainWithTheHandAndOnRequest) {
  enterBedroom();
  waitForTool();
  stepSeconds(0.5f);
  EXPECT_EQ(said(guide::kDust), 1);
  auto* guideNode = world().findObjectOfType<SpokenGuide>();
  ASSERT_NE(guideNode, nullptr);
  EXPECT_EQ(guideNode->currentLine(), guide::kDust);

  // A tool let go away from every target: the same step, nothing more is said.
  drag(tool()->position(), Vec3{0, 3, 0}, 0.4f);
  stepSeconds(0.5f);
  EXPECT_EQ(said(guide::kDust), 1);
  EXPECT_NE(channelOf(guide::kDust), channelOf("Sounds/Pick")) << "a click would cut the line off";

  // Left alone, the hand shows the way and she says it again.
  auto* hint = world().findObjectOfType<PointerHint>();
  ASSERT_NE(hint, nullptr);
  for (int f = 0; f < 60 * 6 && !hint->showing(); ++f) step();
  ASSERT_TRUE(hint->showing());
  step();
  EXPECT_EQ(said(guide::kDust), 2);
  stepSeconds(2.5f);

  // "Say it again": the line at once, and the hand too.
  ASSERT_FALSE(hint->showing());
  tap(guideNode->node());
  EXPECT_EQ(said(guide::kDust), 3);
  EXPECT_TRUE(hint->showing());
  stepSeconds(0.2f);
  EXPECT_EQ(said(guide::kDust), 3) << "the hand that the button showed says it a second time";

  // The next chore has its own line.
  cleanGroup();
  stepSeconds(2.2f);
  EXPECT_EQ(said(guide::kWaste), 1);
}

TEST_F(SpokenGuideTest, WithTheEffectsOffSheSaysNothing) {
  game().services().prefs().setInt(kPrefEffectsOff, 1);
  enterBedroom();
  waitForTool();
  stepSeconds(1);
  EXPECT_EQ(said(guide::kDust), 0);
  auto* guideNode = world().findObjectOfType<SpokenGuide>();
  ASSERT_NE(guideNode, nullptr);
  guideNode->SayAgain();
  EXPECT_EQ(said(guide::kDust), 0);
}

}  // namespace
}  // namespace gh::game::test
