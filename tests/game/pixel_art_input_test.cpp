// Pan, zoom, brush mode, settings, menu and day and night in the colour-by-number scene,
// through fingers, the mouse and its wheel on the headless clock.
#include <gtest/gtest.h>

#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/toggle.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/scene_manager.h"
#include "game/pixelart/grid.h"
#include "game/state/game_prefs.h"
#include "pixel_art_fixture.h"

namespace gh::game::test {
namespace {

constexpr int kRoom = 7;
constexpr Color32 R{255, 0, 0, 255};

class PixelArtInput : public PixelArtFixture {
 protected:
  void open(bool firstVisit = false) {
    if (!firstVisit) game().prefs->setInt(kPrefControlPanelShown, 1);
    addPicture(kRoom, 0, Texture(32, 32, R));
    openPixelArt(kRoom, 0);
  }
  Vec3 cameraAt() { return artCamera()->node()->position(); }
  float size() { return artCamera()->orthographicSize; }
  bool gridShown() { return world().findObjectOfType<PixelGrid>(true)->node()->activeSelf(); }
  bool numbersShown() { return controller()->textObj->parent()->getComponent<Canvas>()->enabled(); }
  float progressAlpha() { return progressLayer()->getComponent<SpriteRenderer>()->color.a; }
};

TEST_F(PixelArtInput, OneFingerPansInStepsOfMoreThanTenPixelsWithinThePicture) {
  open();
  const Vec2 start{960, 540};
  struct Case {
    float dx;
    float movedX;  // world units: a full screen width is PanSpeed
  };
  const Case cases[] = {{8, 0}, {10, 0}, {12, -12.0f / 1920 * PixelArtCamera::PanSpeed}, {-30, 30.0f / 1920 * PixelArtCamera::PanSpeed}};
  for (const Case& c : cases) {
    artCamera()->node()->setPosition({0, 0, -10});
    input().pressFinger(0, start);
    step();
    input().moveFinger(0, start + Vec2{c.dx, 0});
    step();
    EXPECT_NEAR(cameraAt().x, c.movedX, 1e-4f) << c.dx;
    input().releaseFinger(0);
    step();
  }
  // Small steps that each stay within 10 pixels of the last applied point add up until one
  // is more than 10 away, and then the whole way moves.
  artCamera()->node()->setPosition({0, 0, -10});
  input().pressFinger(0, start);
  step();
  for (float dx : {4.0f, 8.0f}) {
    input().moveFinger(0, start + Vec2{dx, 0});
    step();
    EXPECT_EQ(cameraAt().x, 0);
  }
  input().moveFinger(0, start + Vec2{12, 0});
  step();
  EXPECT_NEAR(cameraAt().x, -12.0f / 1920 * PixelArtCamera::PanSpeed, 1e-4f);
  // A long drag stops at half the picture's size from the middle.
  input().moveFinger(0, start + Vec2{-1900, -1000});
  step();
  EXPECT_EQ(cameraAt().x, 16);
  EXPECT_EQ(cameraAt().y, 16);
  input().releaseFinger(0);
  step();
}

TEST_F(PixelArtInput, PinchAndWheelZoomWithinTheBoundsAndTheFirstPinchFrameOnlyRecords) {
  open();
  const float start = size();
  input().pressFinger(0, {860, 540});
  input().pressFinger(1, {1060, 540});
  step();
  EXPECT_EQ(size(), start) << "the first frame of a pinch only records the fingers";
  input().moveFinger(0, {810, 540});
  input().moveFinger(1, {1110, 540});
  step();
  EXPECT_NEAR(size(), start - 100 * PixelArtCamera::ZoomSpeedTouch, 1e-4f);  // spread by 100 pixels
  input().moveFinger(0, {0, 540});
  input().moveFinger(1, {1920, 540});
  step();
  EXPECT_EQ(size(), PixelArtCamera::ZoomBounds.x);
  input().releaseFinger(1);
  input().releaseFinger(0);
  step();

  struct Case {
    float notches;
    float size;
  };
  const Case wheel[] = {{-4, 2 + 4 * PixelArtCamera::ZoomSpeedMouse}, {-1000, 85}, {1, 85 - PixelArtCamera::ZoomSpeedMouse}, {1000, 2}};
  for (const Case& c : wheel) {
    input().scrollWheel(c.notches);
    step();
    EXPECT_NEAR(size(), c.size, 1e-4f) << c.notches;
  }
}

TEST_F(PixelArtInput, BelowSizeTwentyTheNumbersAndGridShowAndTheProgressLayerIsOpaque) {
  open();
  struct Case {
    float size;
    bool detail;
    float alpha;
  };
  const Case cases[] = {{19.9f, true, 1}, {20, false, 0.5f}, {2, true, 1}, {85, false, 0.5f}};
  for (const Case& c : cases) {
    artCamera()->orthographicSize = c.size;
    step();
    EXPECT_EQ(gridShown(), c.detail) << c.size;
    EXPECT_EQ(numbersShown(), c.detail) << c.size;
    EXPECT_EQ(progressAlpha(), c.alpha) << c.size;
  }
  // While the grid shows, the arrow keys zoom too (zoomSpeed size units a second).
  artCamera()->orthographicSize = 10;
  input().setVerticalAxis(1);
  stepSeconds(0.5f);
  input().setVerticalAxis(0);
  step();
  float zoomSpeed = world().findObjectOfType<PixelGrid>(true)->zoomSpeed;
  EXPECT_NEAR(size(), 10 - 0.5f * zoomSpeed, zoomSpeed / 60 + 1e-3f);
  ColourByNumber::opacity = 1;  // a finished picture stays opaque zoomed out
  step();
  EXPECT_EQ(progressAlpha(), 1);
  ColourByNumber::opacity = 0.5f;
}

TEST_F(PixelArtInput, HoldingStillFifteenFramesIsBrushModeAndOnlyTheReleaseEndsIt) {
  open();
  PaintingCanvas* c = canvas();
  ASSERT_TRUE(c->LongPressBrushButton);
  Vec2 at = pixelScreen(10, 16);
  input().pressFinger(0, at);
  step(10);
  // Away for a while: the count stops but is kept.
  input().moveFinger(0, at + Vec2{40, 0});
  step(10);
  EXPECT_EQ(c->timeCheck, 10);
  EXPECT_FALSE(c->BrushEnable);
  input().moveFinger(0, at + Vec2{3, 0});
  step(4);
  EXPECT_FALSE(c->BrushEnable);
  step(1);
  EXPECT_TRUE(c->BrushEnable);
  EXPECT_FALSE(artCamera()->node()->getComponent<PixelArtCamera>()->enabled()) << "no panning while painting";
  EXPECT_EQ(ColourByNumber::correctColors, 1) << "brush mode colours the pixel under the finger at once";
  // A stroke colours every pixel it passes.
  const int before = 0;
  for (int x = 11; x <= 14; ++x) {
    input().moveFinger(0, pixelScreen(x, 16));
    step();
  }
  EXPECT_EQ(ColourByNumber::correctColors - before, 5);  // (10..14, 16)
  // A second finger: the pinch is for zooming, the brush colours nothing.
  input().pressFinger(1, pixelScreen(20, 20));
  input().moveFinger(0, pixelScreen(15, 16));
  step(2);
  EXPECT_EQ(ColourByNumber::correctColors - before, 5);
  input().releaseFinger(1);
  input().releaseFinger(0);
  step();
  EXPECT_FALSE(c->BrushEnable);
  EXPECT_EQ(c->timeCheck, 0);
  EXPECT_TRUE(artCamera()->node()->getComponent<PixelArtCamera>()->enabled());
}

// A pinch made with one finger kept still and the other spreading is a zoom: the still
// finger's release is not a tap on the pixel under it, whichever finger goes up first.
TEST_F(PixelArtInput, APinchAroundAStillFingerZoomsAndColoursNothing) {
  open();
  for (bool stillFingerLiftsFirst : {false, true}) {
    SCOPED_TRACE(stillFingerLiftsFirst);
    const float before = size();
    const int coloured = ColourByNumber::correctColors;
    Vec2 still = pixelScreen(16, 16), moving = still + Vec2{150, 0};
    input().pressFinger(0, still);
    step(3);
    input().pressFinger(1, moving);
    step();
    for (int i = 1; i <= 20; ++i) {
      input().moveFinger(1, moving + Vec2{10.0f * static_cast<float>(i), 0});
      step();
    }
    EXPECT_LT(size(), before) << "the spread zooms in";
    if (stillFingerLiftsFirst) {
      input().releaseFinger(0, still);
      step();
      input().releaseFinger(1);
    } else {
      input().releaseFinger(1);
      step();
      input().releaseFinger(0, still);
    }
    step();
    EXPECT_EQ(ColourByNumber::correctColors, coloured);
    EXPECT_FALSE(canvas()->BrushEnable);
    input().scrollWheel(-1000);  // back out for the next round
    step();
  }
}

TEST_F(PixelArtInput, APressOnAPaletteButtonOrAPanelColoursNothing) {
  open();
  // The palette strip lies over the picture's bottom rows at this size.
  Node* button = controller()->ColorButtons[0].get();
  tapNode(button);
  EXPECT_EQ(ColourByNumber::correctColors, 0);
  tapNode(button->parent());  // the strip around the buttons
  EXPECT_EQ(ColourByNumber::correctColors, 0);
  tapPixel(16, 16);
  EXPECT_EQ(ColourByNumber::correctColors, 1);
  // The mouse colours like a finger.
  input().moveMouse(pixelScreen(17, 16));
  input().pressMouse();
  step();
  input().releaseMouse();
  step();
  EXPECT_EQ(ColourByNumber::correctColors, 2);
}

TEST_F(PixelArtInput, TheFirstVisitShowsTheSettingsOnceAndTheChoiceIsKept) {
  open(/*firstVisit=*/true);
  stepSeconds(2.1f);
  Node* panel = canvas()->SettingPanel.get();
  EXPECT_EQ(panel->localScale().x, 1);
  EXPECT_EQ(game().prefs->getInt(kPrefControlPanelShown), 1);
  EXPECT_FALSE(canvas()->brushButton->activeSelf());
  // Choosing the brush button: the pref, the button, the panel away.
  Node* choice = canvas()->toggleControls[1].node().get();
  tapNode(choice);
  EXPECT_EQ(game().prefs->getInt(kPrefLongPressPainting, 1), 0);
  EXPECT_FALSE(canvas()->LongPressBrushButton);
  EXPECT_TRUE(canvas()->brushButton->activeSelf());
  EXPECT_FALSE(canvas()->toggleControls[0]->isOn);
  stepSeconds(2.1f);
  EXPECT_EQ(panel->localScale().x, 0);
  // In this setting holding still does nothing; the brush button switches brush mode.
  input().pressFinger(0, pixelScreen(16, 16));
  step(20);
  EXPECT_FALSE(canvas()->BrushEnable);
  input().releaseFinger(0);
  step();
  tapNode(canvas()->brushButton.get());
  EXPECT_TRUE(canvas()->BrushEnable);
  EXPECT_EQ(canvas()->brushButton->getComponent<Image>()->sprite, canvas()->brushes[1]);
  EXPECT_FALSE(artCamera()->node()->getComponent<PixelArtCamera>()->enabled());

  // The next visit: no settings panel, the brush button still chosen.
  game().scenes().unloadScene(kScenePixelart);
  step(2);
  openPixelArt(kRoom, 0);
  stepSeconds(2.1f);
  EXPECT_EQ(canvas()->SettingPanel->localScale().x, 0);
  EXPECT_TRUE(canvas()->brushButton->activeSelf());
  EXPECT_FALSE(canvas()->BrushEnable);
}

TEST_F(PixelArtInput, TheMenuOpensAndClosesAndDayTurnsToNight) {
  open();
  Node* menu = canvas()->MenuPanel.get();
  Node* arrow = buttonFor("ToggleMenu");
  tapNode(arrow);
  stepSeconds(0.3f);
  EXPECT_EQ(menu->localScale().y, 1);
  EXPECT_EQ(arrow->getComponent<Image>()->sprite, canvas()->arrows[1]);
  Node* dayNight = buttonFor("DayNightToggle");
  tapNode(dayNight);
  auto* background = canvas()->node()->getComponent<SpriteRenderer>();
  EXPECT_EQ(background->color, PaintingCanvas::kNightTint);
  EXPECT_EQ(dayNight->getComponent<Image>()->sprite, canvas()->dayNightIcons[1]);
  tapNode(dayNight);
  EXPECT_EQ(background->color, Color::white());
  EXPECT_EQ(dayNight->getComponent<Image>()->sprite, canvas()->dayNightIcons[0]);
  tapNode(buttonFor("showSettingPanel"));
  stepSeconds(0.3f);
  EXPECT_EQ(menu->localScale().y, 0) << "a menu choice closes the menu";
  EXPECT_EQ(arrow->getComponent<Image>()->sprite, canvas()->arrows[0]);
  stepSeconds(2);
  EXPECT_EQ(canvas()->SettingPanel->localScale().x, 1);
}

}  // namespace
}  // namespace gh::game::test
