// The ambient animators: blink schedules, the window fade, the spinner, the mover, the
// frame-rate label and the particle switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input_state.h"
#include "game/frontend/eyes_blink.h"
#include "game/frontend/eyes_blink_for_sprite.h"
#include "game/frontend/fade_windows.h"
#include "game/frontend/fly_forward.h"
#include "game/frontend/particles_playback.h"
#include "game/frontend/spinner.h"
#include "game/frontend/show_fps.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

float alphaOf(const NodeRef& n) { return n->getComponent<SpriteRenderer>()->color.a; }

// A character with two eyes, each an open and a closed sprite.
template <class Blinker>
struct Face {
  Blinker* blinker = nullptr;
  explicit Face(test::GameWorld& g) {
    Node* head = g.root("Head");
    blinker = head->addComponent<Blinker>();
    for (int i = 0; i < 2; ++i) {
      Node* open = head->createChild("Open " + std::to_string(i));
      open->addComponent<SpriteRenderer>();
      Node* closed = head->createChild("Closed " + std::to_string(i));
      closed->addComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0);
      blinker->openEyeItems.push_back(open->ref());
      blinker->closeEyeItems.push_back(closed->ref());
    }
  }
  bool open() const {
    for (size_t i = 0; i < blinker->openEyeItems.size(); ++i)
      if (alphaOf(blinker->openEyeItems[i]) != 1 || alphaOf(blinker->closeEyeItems[i]) != 0) return false;
    return true;
  }
  bool closed() const {
    for (size_t i = 0; i < blinker->openEyeItems.size(); ++i)
      if (alphaOf(blinker->openEyeItems[i]) != 0 || alphaOf(blinker->closeEyeItems[i]) != 1) return false;
    return true;
  }
};

// Game times at which the eyes closed, and for how long they stayed closed each time.
struct Blinks {
  std::vector<double> at;
  std::vector<double> closedFor;
};

template <class F>
Blinks watchBlinks(test::GameWorld& g, const F& face, float seconds) {
  Blinks b;
  bool wasClosed = face.closed();
  double closedAt = 0;
  const double end = g.world->time().time + seconds;
  while (g.world->time().time < end) {
    g.step();
    const double now = g.world->time().time;
    bool c = face.closed();
    if (c && !wasClosed) {
      b.at.push_back(now);
      closedAt = now;
    }
    if (!c && wasClosed && !b.at.empty()) b.closedFor.push_back(now - closedAt);
    wasClosed = c;
  }
  return b;
}

template <class Blinker>
class Blinkers : public test::GameFixture {};
using BlinkerTypes = ::testing::Types<EyesBlink, EyesBlinkForSprite>;
TYPED_TEST_SUITE(Blinkers, BlinkerTypes);

TYPED_TEST(Blinkers, BlinkFirstAfterThreeSecondsThenEveryThreeOrFour) {
  Face<TypeParam> face(this->game());
  Blinks b = watchBlinks(this->game(), face, 12);
  ASSERT_GE(b.at.size(), 3u);
  EXPECT_NEAR(b.at[0], 3.0, 0.02);
  const double interval = b.at[1] - b.at[0];
  EXPECT_TRUE(std::abs(interval - 3) < 0.02 || std::abs(interval - 4) < 0.02) << interval;
  EXPECT_NEAR(b.at[2] - b.at[1], interval, 0.02);  // drawn once
  for (double d : b.closedFor) EXPECT_NEAR(d, 0.2, 0.02);
  EXPECT_TRUE(face.open());
}

TYPED_TEST(Blinkers, DontBlinkEyesStopsEveryScheduledBlinkWithTheEyesOpen) {
  Face<TypeParam> face(this->game());
  this->game().step();
  face.blinker->DontBlinkEyes(false);  // a second schedule on top of the first
  face.blinker->DontBlinkEyes(true);
  EXPECT_FALSE(face.blinker->isInvoking("BlinkEyeStart"));
  EXPECT_TRUE(watchBlinks(this->game(), face, 20).at.empty());
  const auto& open = face.blinker->openEyeItems;
  for (auto& n : open) EXPECT_FLOAT_EQ(alphaOf(n), 1);
  // Blinking comes back only when asked: first after 3 or 4 s, then every 7 s.
  face.blinker->DontBlinkEyes(false);
  std::vector<double> t = watchBlinks(this->game(), face, 12).at;
  if constexpr (std::is_same_v<TypeParam, EyesBlinkForSprite>) {
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[1] - t[0], 7, 0.02);
  } else {
    // The mesh blinker switched the closed parts' renderers off: they no longer show.
    for (auto& n : face.blinker->closeEyeItems) EXPECT_FALSE(n->template getComponent<SpriteRenderer>()->enabled());
  }
}

TYPED_TEST(Blinkers, CloseEyesKeepsThemClosedAndOpenEyesBlinksAtOnce) {
  Face<TypeParam> face(this->game());
  this->game().stepSeconds(0.5f);
  face.blinker->CloseEyes();
  EXPECT_TRUE(face.closed());
  this->game().stepSeconds(5);  // scheduled blinks keep them closed
  EXPECT_TRUE(face.closed());
  face.blinker->OpenEyes();
  EXPECT_TRUE(face.closed());  // the immediate blink
  this->game().stepSeconds(0.25f);
  EXPECT_TRUE(face.open());
  EXPECT_TRUE(face.blinker->isInvoking("BlinkEyeStart"));  // the old schedule goes on
}

TYPED_TEST(Blinkers, TheFirstBlinkerIsTheInstance) {
  Face<TypeParam> first(this->game());
  Face<TypeParam> second(this->game());
  EXPECT_EQ(TypeParam::GetInstance(), first.blinker);
  this->world().destroy(first.blinker->node());
  this->game().step();
  EXPECT_EQ(TypeParam::GetInstance(), nullptr);
}

class Animators : public test::GameFixture {};

TEST_F(Animators, ChangeWindowsFadesTheNewPictureInFromTransparent) {
  Node* window = game().root("Window");
  auto* img = window->addComponent<Image>();
  auto* fader = window->addComponent<FadeWindows>();
  auto pic = Sprite::fromTexture(Texture::create(4, 4), 100, {0.5f, 0.5f}, "Castle/Doors/3");
  game().step();
  fader->ChangeWindows(pic);
  EXPECT_EQ(img->sprite, pic);
  EXPECT_FLOAT_EQ(img->color.a, 0);
  std::vector<float> alphas;
  for (int i = 0; i < 40; ++i) {
    game().step();
    alphas.push_back(img->color.a);
  }
  // Up by twice the frame time each frame; the last value set is the last one below 1.
  EXPECT_NEAR(alphas[0], 2.0f / 60, 1e-4);
  EXPECT_NEAR(alphas[1] - alphas[0], 2.0f / 60, 1e-4);
  EXPECT_LT(alphas.back(), 1);
  EXPECT_GT(alphas.back(), 1 - 2.0f / 60 - 1e-4);
  EXPECT_EQ(alphas[30], alphas.back());  // stopped after about half a second
}

TEST_F(Animators, RotateTurnsAtItsRateOnThePhysicsClock) {
  Node* wheel = game().root("Wheel");
  auto* r = wheel->addComponent<Spinner>();
  r->speedX = 0;
  r->speedY = 0;
  r->speedZ = 90;
  game().step();  // starts
  const float z0 = wheel->localEuler().z;
  game().stepSeconds(1);
  EXPECT_NEAR(wheel->localEuler().z - z0, 90, 2);
  EXPECT_FLOAT_EQ(Spinner().speedX, 10);  // each 10 unless the scene says otherwise
}

TEST_F(Animators, FlyMovesAFixedStepPerFrameAlongItsOwnBackAxis) {
  Node* bird = game().root("Bird");
  bird->addComponent<FlyForward>();
  Node* turned = game().root("Turned");
  turned->setLocalEuler({0, 90, 0});
  turned->setLocalScale({3, 3, 3});  // scale does not change the step
  turned->addComponent<FlyForward>();
  game().step(11);  // eleven frames, eleven steps (they start and move in the first)
  EXPECT_NEAR(bird->position().z, -4.4f, 1e-3);
  Vec3 p = turned->position();
  EXPECT_NEAR(std::abs(p.x), 4.4f, 1e-3);
  EXPECT_NEAR(p.z, 0, 1e-3);
}

TEST_F(Animators, FrameRateNumbersUseAtMostTheirDecimals) {
  struct Case {
    double v;
    int d;
    const char* text;
  };
  for (Case c : {Case{16.666666, 4, "16.6667"}, Case{60.0, 1, "60"}, Case{63.75, 1, "63.8"}, Case{15.68627, 4, "15.6863"},
                 Case{0.00004, 4, "0"}, Case{100000000, 4, "100000000"}, Case{2.5, 0, "3"}, Case{12.30, 4, "12.3"}})
    EXPECT_EQ(ShowFps::formatNumber(c.v, c.d), c.text) << c.v;
  EXPECT_EQ(ShowFps::formatLabel(60), "16.6667 ms\n60 fps");
  EXPECT_EQ(ShowFps::formatLabel(0), "100000000 ms\n0 fps");
}

TEST_F(Animators, TheFrameRateLabelStaysEmptyForTheFirstQuarterSecond) {
  Node* n = game().root("Fps");
  auto* fps = n->addComponent<ShowFps>();
  Text* label = n->getComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleLeft);
  EXPECT_FLOAT_EQ(label->width, 400);
  EXPECT_FLOAT_EQ(label->height, 40);
  game().step(15);
  EXPECT_EQ(label->text, "");
  game().step(3);
  ASSERT_NE(label->text, "");
  EXPECT_EQ(label->text, ShowFps::formatLabel(fps->fps));
  EXPECT_NEAR(fps->fps, 60, 5);
  EXPECT_NE(label->text.find(" ms\n"), std::string::npos);
  EXPECT_EQ(label->text.substr(label->text.size() - 4), " fps");
}

TEST_F(Animators, KeysOneToFivePickTheEffectThatPlays) {
  Node* n = game().root("Effects");
  auto* pp = n->addComponent<ParticlesPlayback>();
  ParticleEffect* fx[5];
  CompRef<ParticleEffect>* slots[5] = {&pp->particle1, &pp->particle2, &pp->particle3, &pp->particle4, &pp->particle5};
  for (int i = 0; i < 5; ++i) {
    Node* e = n->createChild("Effect " + std::to_string(i + 1));
    fx[i] = e->addComponent<ParticleEffect>();
    fx[i]->loop = true;
    *slots[i] = CompRef<ParticleEffect>(e->ref());
  }
  game().step();
  EXPECT_EQ(pp->currentGO.get(), fx[0]);
  fx[0]->play();
  auto& input = world().service<InputState>();
  input.tapKey(Key::Digit3);
  game().step();
  EXPECT_FALSE(fx[0]->isPlaying());
  EXPECT_TRUE(fx[2]->isPlaying());
  EXPECT_EQ(pp->currentGO.get(), fx[2]);
  // Two keys in one frame: the lower number wins.
  input.tapKey(Key::Digit5);
  input.tapKey(Key::Digit2);
  game().step();
  EXPECT_FALSE(fx[2]->isPlaying());
  EXPECT_TRUE(fx[1]->isPlaying());
  EXPECT_FALSE(fx[4]->isPlaying());
}

}  // namespace
}  // namespace gh::game
