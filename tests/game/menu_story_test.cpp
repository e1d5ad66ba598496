// The main menu's intro story on the real scene file: the princess's lines and lips, the
// monster's fire breaths and blast, the vanishing, and the princess with the broom bringing
// the play button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/gfx/sprite.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/monster.h"
#include "game/frontend/picture_parts.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

class MenuStoryTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game().scenes().loadScene("Main Menu");
    game().step();  // built at the end of this frame; start() runs in the next
    ASSERT_EQ(game().scenes().currentSceneName(), "Main Menu");
    menu = world().findObjectOfType<MainMenu>();
    monster = world().findObjectOfType<Monster>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(monster, nullptr);
  }

  Node* head() { return menu->model->child(1); }
  std::string lipsShape() {
    const SpritePtr& s = head()->child(2)->getComponent<SpriteRenderer>()->sprite;
    return s ? std::string(s->name()) : "";
  }
  Node* bubble(int i) { return menu->conversation->child(static_cast<size_t>(i)); }
  std::string bubbleText(int i) { return bubble(i)->child(0)->getComponent<Text>()->text; }
  double now() { return world().time().time; }
  bool started(const char* path) { return game().mixer->wasStarted(path); }
  /// Steps until the condition holds (at most `limit` seconds); false when it never did.
  template <class F>
  bool stepUntil(F cond, float limit) {
    double end = now() + limit;
    while (!cond()) {
      if (now() > end) return false;
      game().step();
    }
    return true;
  }

  MainMenu* menu = nullptr;
  Monster* monster = nullptr;
};

TEST_F(MenuStoryTest, SceneFileLoadsWithoutProblems) {
  for (auto& p : game().scenes().lastProblems()) ADD_FAILURE() << p;
}

// The princess turns to the monster at 3.2 s, speaks her first line at 4.2 s with four mouth
// cycles (1.8 s), her second at 8.2 s with three (1.35 s); the monster answers at 11.2 s.
TEST_F(MenuStoryTest, PrincessSpeaksWithLipsCyclesOfHerLines) {
  ASSERT_TRUE(stepUntil([&] { return bubble(0)->activeSelf(); }, 6));
  EXPECT_NEAR(now(), 4.2, 0.05);
  EXPECT_EQ(bubbleText(0), MainMenu::kPrincessLine1);
  EXPECT_TRUE(started("Sounds/Conversation/1"));

  struct Line {
    int cycles = 0;
    double firstOpen = -1, closedAt = -1;
  };
  auto watch = [&](double until) {
    Line l;
    std::string last = lipsShape();
    while (now() < until) {
      game().step();
      std::string s = lipsShape();
      if (s != last) {
        if (s == "1") {
          ++l.cycles;
          if (l.firstOpen < 0) l.firstOpen = now();
        }
        if (s == "0") l.closedAt = now();
        last = s;
      }
    }
    return l;
  };
  // The first line's lips started in this very frame: count from shape 1 already shown.
  ASSERT_EQ(lipsShape(), "1");
  double firstStart = now();
  Line first = watch(8.1);
  // Each cycle shows 1, 2 and 0 for 0.15 s: the mouth closes for the last time 0.15 s before
  // the routine ends, at 4 x 0.45 - 0.15 s.
  EXPECT_EQ(first.cycles + 1, 4);
  EXPECT_NEAR(first.closedAt - firstStart, 1.8 - 0.15, 0.02);
  EXPECT_EQ(bubbleText(0), MainMenu::kPrincessLine1);

  ASSERT_TRUE(stepUntil([&] { return bubbleText(0) == MainMenu::kPrincessLine2; }, 1));
  EXPECT_NEAR(now(), 8.2, 0.05);
  EXPECT_TRUE(started("Sounds/Conversation/2"));
  double secondStart = now();
  Line second = watch(11.0);
  EXPECT_EQ(second.cycles + 1, 3);
  EXPECT_NEAR(second.closedAt - secondStart, 1.35 - 0.15, 0.02);

  ASSERT_TRUE(stepUntil([&] { return bubble(1)->activeSelf(); }, 1));
  EXPECT_NEAR(now(), 11.2, 0.05);
  EXPECT_FALSE(bubble(0)->activeSelf());
  EXPECT_EQ(bubbleText(1), MainMenu::kMonsterLine1);
  EXPECT_TRUE(started("Sounds/Conversation/3"));
}

// Only the fifth fire breath pauses the monster before its spell; later ones change nothing.
TEST_F(MenuStoryTest, OnlyTheFifthFireBreathPausesTheMonster) {
  game().step();  // start: the monster takes its state machine
  Animator* anim = monster->node()->getComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  for (int breath = 1; breath <= 7; ++breath) {
    anim->setBool("CanAnimate", true);
    monster->MonsterOnFire();
    SCOPED_TRACE(breath);
    EXPECT_EQ(monster->monsterCycleToBreath, breath);
    EXPECT_EQ(anim->getBool("CanAnimate"), breath != 5);
    EXPECT_EQ(monster->isInvoking("Delay"), breath == 5) << "only the fifth schedules the spell";
    if (breath == 5) {
      game().stepSeconds(1.05f);  // Delay: phase 3
      EXPECT_EQ(anim->getInteger("StartUpAnimation"), 3);
      EXPECT_TRUE(anim->getBool("CanAnimate"));
    }
  }
}

// The blast sets ten start sizes, 1 to 28 in steps of 3, one per frame, on both blast
// effects; 0.2 s after the last one the candles come down and the hall gets messy.
TEST_F(MenuStoryTest, BlastGrowsTenSizesThenTheAftermathFollows) {
  game().step();
  Node* power = monster->monsterPS->child(0);
  auto* blastA = power->child(0)->getComponent<ParticleEffect>();
  auto* blastB = power->child(1)->getComponent<ParticleEffect>();
  Node* hanging = menu->BG->child(1);
  monster->GettingPowerForBlast();
  monster->Blasting();
  std::vector<float> sizes{blastA->startSize};
  for (int i = 0; i < 12; ++i) {
    game().step();
    if (blastA->startSize != sizes.back()) sizes.push_back(blastA->startSize);
    EXPECT_EQ(blastB->startSize, blastA->startSize);
  }
  EXPECT_EQ(sizes, (std::vector<float>{1, 4, 7, 10, 13, 16, 19, 22, 25, 28}));
  EXPECT_FALSE(power->child(2)->activeSelf()) << "the power glow goes when the blast grows";
  EXPECT_TRUE(hanging->activeSelf()) << "the aftermath waits 0.2 s";
  game().stepSeconds(0.2f);
  EXPECT_FALSE(hanging->activeSelf());
  EXPECT_FALSE(power->activeSelf());
  EXPECT_TRUE(menu->afterEffectsBG->activeSelf());
  Node* mess = menu->BG->child(0);
  for (size_t i = 0; i < mess->childCount(); ++i) EXPECT_TRUE(mess->child(i)->activeSelf());
}

// The vanishing paints every part with the alpha of the frame before lowering it: the first
// alpha painted is 1, then it falls by the frame time until the monster is gone.
TEST_F(MenuStoryTest, VanishingPaintsAlphaOneFirstThenFadesEveryPart) {
  game().step();
  Node* m = monster->node();
  for (size_t i = 0; i + 1 < m->childCount(); ++i) setPartAlpha(m->child(i), 0.5f);
  Node* body = m->findChild("Body");
  Node* closedEyes = m->findChild("Eyes/Eyes Closed");
  monster->startRoutine("HideMonster", 0.0f);
  game().step();
  EXPECT_FLOAT_EQ(partColor(body).a, 1.0f);
  EXPECT_FALSE(partPicture(closedEyes)->enabled()) << "the eyes stay open";
  EXPECT_TRUE(game().mixer->wasStarted("Sounds/Conversation/Monster Vanish"));
  game().step();
  EXPECT_NEAR(partColor(body).a, 1.0f - 1.0f / 60, 1e-4);
  EXPECT_NEAR(partColor(m->findChild("Eyes")).a, 1.0f - 1.0f / 60, 1e-4) << "the part and its children alike";
  Node* lookAtMonster = menu->model->child(1)->child(0)->child(0);
  lookAtMonster->setActive(true);
  game().stepSeconds(1.05f);
  EXPECT_LT(partColor(body).a, 0.02f);
  EXPECT_FALSE(lookAtMonster->activeSelf()) << "the princess looks ahead again";
  EXPECT_TRUE(menu->isInvoking("PrincessCanUseBrushNow"));
}

// The whole story, as a first-time player sees it: no skip button, and the play button comes
// up only when the princess with the broom has reached her mark, with the loop music.
TEST_F(MenuStoryTest, WholeStoryEndsWithThePrincessSweepingAndThePlayButton) {
  Node* brush = menu->character[0].get();
  Node* mark = menu->character[1].get();
  double arrived = -1, loopMusic = -1, playUp = -1, blastOver = -1;
  size_t seen = 0;
  bool ok = stepUntil(
      [&] {
        const auto& starts = game().mixer->starts();
        for (; seen < starts.size(); ++seen)
          if (starts[seen].path == "Sounds/Conversation/BackToLoop" && loopMusic < 0) loopMusic = now();
        EXPECT_FLOAT_EQ(menu->skipButton->localScale().x, 0) << "no skip on the first visit";
        if (arrived < 0 && std::fabs(brush->position().x - mark->position().x) < 1e-3) arrived = now();
        if (playUp < 0 && menu->playBtn->localScale().x > 0) playUp = now();
        if (blastOver < 0 && menu->afterEffectsBG->activeSelf()) blastOver = now();
        return menu->playBtn->localScale().x >= 0.999f && playUp > 0 && now() > playUp + 0.9;
      },
      45);
  ASSERT_TRUE(ok) << "the play button never came up";
  EXPECT_GT(blastOver, 16.2) << "the blast comes after the monster's lines";
  EXPECT_EQ(monster->monsterCycleToBreath >= 5, true);
  EXPECT_GT(arrived, blastOver + 6.5);
  EXPECT_DOUBLE_EQ(loopMusic, arrived) << "the loop music starts as she arrives";
  EXPECT_NEAR(playUp, arrived, 1.5 / 60) << "and so does the play button";
  EXPECT_TRUE(game().mixer->wasStarted("Sounds/Conversation/Play Button"));
  EXPECT_TRUE(game().mixer->wasStarted("Sounds/Conversation/5"));
  EXPECT_LT(partColor(monster->node()->findChild("Body")).a, 0.05f) << "the monster has vanished";
  EXPECT_FALSE(GameState::canOpenRatePanel);

  game().stepSeconds(1.1f);  // a second after she arrived she sweeps
  EXPECT_TRUE(brush->getComponent<Animator>()->getBool("CanBrush"));
  EXPECT_EQ(brush->getComponent<Animator>()->currentStateName(), "Sweep");
  EXPECT_TRUE(menu->characterEyes->child(0)->activeSelf());
  for (size_t k = 0; k < menu->lowerPanel->childCount(); ++k)
    EXPECT_NEAR(menu->lowerPanel->child(k)->localScale().x, 1, 0.01) << "lower button " << k;
}

}  // namespace
}  // namespace gh::game
