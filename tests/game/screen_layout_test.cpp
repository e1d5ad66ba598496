// What a child sees at the edges of the screen and between buttons, on the real scene files:
// nothing waiting off stage peeks into the frame, nothing is hidden under the banner, and
// touch areas that show together keep a finger's margin between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "game_fixture.h"
#include "screen_geometry.h"

namespace gh::game::test {
namespace {

class ScreenLayout : public GameFixture {
 protected:
  Node* open(const char* scene) {
    world().service<EventSystem>();
    game().scenes().loadScene(scene);
    game().step(2);
    return nullptr;
  }
  Node* find(const std::string& path) {
    Node* n = nullptr;
    world().forEachNode(
        [&](Node& x) {
          if (x.path().size() >= path.size() && x.path().compare(x.path().size() - path.size(), path.size(), path) == 0)
            n = &x;
          return n == nullptr;
        },
        false);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
};

// Before they come in: the monster stays out of even a wide (21:9) screen, and the hand with
// its tool waits wholly outside the left edge of the 16:9 frame.
TEST_F(ScreenLayout, WhatComesInLaterWaitsOutsideTheFrame) {
  open("Main Menu");
  Box monster = picturesOf(*find("Monster Carrier"));
  ASSERT_FALSE(monster.empty());
  EXPECT_GT(monster.minX, halfWidth(21.0f / 9)) << "the monster peeks in";

  restart();
  open("Bed Room");
  Box hand = picturesOf(*find("/Hand"));
  ASSERT_FALSE(hand.empty());
  EXPECT_LT(hand.maxX, -halfWidth(16.0f / 9)) << "the hand or its tool peeks in";
}

// The hanging cobweb, a chore's target, is not under a top banner.
TEST_F(ScreenLayout, TheHangingCobwebIsBelowTheBanner) {
  open("Bed Room");
  Box web = picturesOf(*find("Cobwebs/Cobweb 1"));
  ASSERT_FALSE(web.empty());
  EXPECT_LE(web.maxY, kHalfHeight - kBannerBand);
}

// The menu's buttons, grown to their full size (the play button at the top of its pulse):
// at least 40 pixels between any two touch areas, so a finger meant for one never takes the
// other.
TEST_F(ScreenLayout, TheMenuButtonsKeepAFingersMarginApart) {
  open("Main Menu");
  struct Button {
    const char* path;
    float scale;
  };
  const Button buttons[] = {{"Canvas/Play", 1.05f},           {"Canvas/Skip", 1},
                            {"Lower Panel/Like", 1},          {"Lower Panel/Rate", 1},
                            {"Lower Panel/Share", 1},         {"Side Panel/Music", 1},
                            {"Side Panel/Effects", 1},        {"Side Panel/More Games", 1}};
  std::vector<Box> boxes;
  for (const Button& b : buttons) {
    Node* n = find(b.path);
    if (!n) return;
    n->setLocalScale(Vec3::one() * b.scale);
    Vec2 lo, hi;
    n->getComponent<Image>()->localRect(lo, hi);
    Box box;
    addRect(box, *n, lo, hi);
    boxes.push_back(box);
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_GE(gap(boxes[i], boxes[j]) * kPixelsPerUnit, 40 - 1e-3) << buttons[i].path << " and " << buttons[j].path;
  // And all of them on a 4:3 screen too.
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_LE(boxes[i].maxX, halfWidth(4.0f / 3)) << buttons[i].path;
    EXPECT_GE(boxes[i].minX, -halfWidth(4.0f / 3)) << buttons[i].path;
  }
}

}  // namespace
}  // namespace gh::game::test
