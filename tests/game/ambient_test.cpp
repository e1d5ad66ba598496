// The ambient animators: blink schedules and the window fade.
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
#include "game/ui/frame_fade.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

// Drives the small animators frame by frame and checks what they leave on their nodes: sprite
// alphas, image colour, rotation, position, label text and the effect that plays. The blink tests
// run once for each of two blinker types: Face builds a head with two eyes, and watchBlinks steps
// the game and turns the changes of alpha into a list of blink times. The other tests put one
// component on a node, step the game and compare with its rate. Frames last 1/60 s, so times read
// from them are exact only to about 0.017 s.
float alphaOf(const NodeRef& n) { return n->getComponent<SpriteRenderer>()->color.a; }

// A character with two eyes, each an open and a closed sprite.
template <class Blinker>
struct Face {
  Blinker* blinker = nullptr;
  explicit Face(test::GameWorld& g) {
    Node* head = g.root("Head");
    blinker = head->addComponent<Blinker>();
    // The two lists run in parallel: index i must be the open and the closed sprite of the same
    // eye, because open() and closed() read both with one index.
    for (int i = 0; i < 2; ++i) {
      Node* open = head->createChild("Open " + std::to_string(i));
      open->addComponent<SpriteRenderer>();
      Node* closed = head->createChild("Closed " + std::to_string(i));
      // Starts transparent so that the face counts as open before the blinker has done anything.
      closed->addComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0);
      blinker->openEyeItems.push_back(open->ref());
      blinker->closeEyeItems.push_back(closed->ref());
    }
  }
  // Compares alphas exactly, so a half-faded or mixed pair is neither open nor closed; !closed()
  // does not mean open().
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
  // closedFor[i] belongs to at[i], but it can be one entry shorter when the eyes are still shut as
  // watching ends.
  std::vector<double> at;
  std::vector<double> closedFor;
};

template <class F>
Blinks watchBlinks(test::GameWorld& g, const F& face, float seconds) {
  Blinks b;
  bool wasClosed = face.closed();
  double closedAt = 0;
  // Measured from the present game time, so a test can watch several stretches one after another.
  const double end = g.world->time().time + seconds;
  while (g.world->time().time < end) {
    g.step();
    const double now = g.world->time().time;
    bool c = face.closed();
    if (c && !wasClosed) {
      b.at.push_back(now);
      closedAt = now;
    }
    // Eyes already shut when watching began have no start time, so their opening is left out until
    // a first closing has been recorded.
    if (!c && wasClosed && !b.at.empty()) b.closedFor.push_back(now - closedAt);
    wasClosed = c;
  }
  return b;
}

template <class Blinker>
class Blinkers : public test::GameFixture {};
using BlinkerTypes = ::testing::Types<EyesBlink, EyesBlinkForSprite>;
// Each TYPED_TEST below runs once per type. Members of the fixture need this-> there, because the
// base class depends on the type parameter.
TYPED_TEST_SUITE(Blinkers, BlinkerTypes);

TYPED_TEST(Blinkers, BlinkFirstAfterThreeSecondsThenEveryThreeOrFour) {
  Face<TypeParam> face(this->game());
  // Twelve seconds hold at least three blinks whichever interval is drawn: at 3, 7 and 11 s for 4
  // s, sooner for 3 s.
  Blinks b = watchBlinks(this->game(), face, 12);
  ASSERT_GE(b.at.size(), 3u);
  // The tolerance of 0.02 s is just over one frame, since a blink is only noticed at the end of
  // the frame it happens in.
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
  // The second blinker is still alive but does not take over: GetInstance() gives null once the
  // first is gone.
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
  // Picture and zero alpha are both in place before the next step, so the new picture is never
  // drawn at full strength first.
  EXPECT_EQ(img->sprite, pic);
  EXPECT_FLOAT_EQ(img->color.a, 0);
  std::vector<float> alphas;
  // The fade needs about 30 frames at 2/60 a frame; the other ten show that it has stopped.
  for (int i = 0; i < 40; ++i) {
    game().step();
    alphas.push_back(img->color.a);
  }
  // Up by twice the frame time each frame; the last value set is the last one below 1.
  EXPECT_NEAR(alphas[0], 2.0f / 60, 1e-4);
  EXPECT_NEAR(alphas[1] - alphas[0], 2.0f / 60, 1e-4);
  EXPECT_LT(alphas.back(), 1);
  // The step that would reach 1 is not applied, so the fade ends near 29 * 2/60 = 0.967. The extra
  // 1e-4 allows for rounding in the sum.
  EXPECT_GT(alphas.back(), 1 - 2.0f / 60 - 1e-4);
  EXPECT_EQ(alphas[30], alphas.back());  // stopped after about half a second
}

// The shared fade stepping every per-frame fade of the game uses.
class FadeProbe : public Behaviour {
  GH_CLASS(FadeProbe, Behaviour)
 public:
  static void describe(Reflect<FadeProbe>&) {}
  std::vector<float> seen;
  bool done = false;
  Routine run(float from, float to, float rate) {
    for (FrameFade fade(*this, from, to, rate); fade.next();) {
      seen.push_back(fade.value());
      co_await WaitEndOfFrame{};
    }
    done = true;
  }
};

TEST_F(Animators, AFrameFadeStepsByTheFrameTimeAndEndsShortOfItsEnd) {
  struct Case {
    float from, to, rate;
    size_t frames;  // values handed out
  };
  for (Case c : {Case{1, 0, 3, 20}, Case{0, 1, 2, 30}, Case{0.5f, 0, 1, 30}, Case{1, -0.1f, 1.5f, 45}, Case{0, 0, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " at " << c.rate);
    auto* probe = game().root("Probe")->addComponent<FadeProbe>();
    game().step();
    probe->startRoutine(probe->run(c.from, c.to, c.rate));
    game().step(100);
    ASSERT_TRUE(probe->done);
    ASSERT_EQ(probe->seen.size(), c.frames);
    if (c.frames == 0) continue;
    EXPECT_EQ(probe->seen.front(), c.from);
    const float step = (c.to > c.from ? c.rate : -c.rate) / 60;
    for (size_t i = 1; i < probe->seen.size(); ++i) EXPECT_NEAR(probe->seen[i] - probe->seen[i - 1], step, 1e-5);
    // The last value is short of the end, and one more step would reach it.
    EXPECT_GT(std::abs(c.to - probe->seen.back()), 0);
    EXPECT_LE(std::abs(c.to - probe->seen.back()), std::abs(step) + 1e-5);
  }
}

}  // namespace
}  // namespace gh::game
