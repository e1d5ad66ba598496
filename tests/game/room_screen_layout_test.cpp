// What a child sees of every room on a 4:3, a 16:9 and a 21:9 screen, read from the real scene
// files' geometry: the arm that holds a tool comes in from past the screen's edge (it never
// ends in mid-air); whatever the decoration changes is wholly on screen, below the banner;
// no decoration button lies over a thing that can be changed, and the item panel leaves the
// thing being changed in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/button.h"
#include "game/rooms/common/category_pages.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/kitchen.h"
#include "game/rooms/washroom/washroom.h"
#include "game/state/rooms.h"
#include "bedroom_play.h"
#include "screen_geometry.h"

namespace gh::game::test {
namespace {

constexpr float kAspects[] = {4.0f / 3, 16.0f / 9, 21.0f / 9};
// Pictures at least this wide are the room's backdrop (walls, floor), not a thing in it.
constexpr float kBackdropWidth = 15;

std::string describe(const Box& b) {
  return "[" + std::to_string(b.minX) + ", " + std::to_string(b.minY) + "] .. [" + std::to_string(b.maxX) + ", " +
         std::to_string(b.maxY) + "]";
}

class RoomScreenLayout : public BedroomPlay {
 protected:
  RoomController* room() { return world().findObjectOfType<RoomController>(true); }

  /// Opens a room, finished (straight into its decoration) or not, and lets it settle.
  void enter(int r, bool finished) {
    restartGame();
    GameState::selectedRoom = r;
    GameState::isCleaningDone[static_cast<size_t>(r)] = finished;
    loadRoom(r);
    ASSERT_NE(room(), nullptr);
    stepSeconds(finished ? 2.5f : 0.2f);
  }

  /// Runs until the tool is in the hand, still and ready.
  bool toolReady(float timeout = 4) {
    for (float t = 0; t < timeout; t += 1.0f / 60) {
      Brush* b = room()->toolBrush();
      Node* hand = room()->hand();
      if (b && b->isActiveAndEnabled() && hand && tween::count(hand) == 0) return true;
      step();
    }
    return false;
  }

  /// The arm in the hand reaches in from past the left edge of the widest frame, and its fist
  /// shows on the narrowest.
  void expectArmReachesIn(const char* when) {
    SCOPED_TRACE(when);
    Node* picture = room()->handPicture();
    ASSERT_NE(picture, nullptr);
    Box arm = pictureOf(*picture);
    ASSERT_FALSE(arm.empty()) << "no hand holds the tool";
    for (float aspect : kAspects) {
      EXPECT_LT(arm.minX, -shownHalfWidth(aspect)) << "the sleeve ends in mid-air at aspect " << aspect << ": " << describe(arm);
      EXPECT_GT(arm.maxX, -shownHalfWidth(4.0f / 3)) << describe(arm);
    }
  }

  /// A button of the room's UI canvas by name.
  Node* uiButton(const std::string& name) {
    Node* found = nullptr;
    world().forEachNode([&](Node& n) {
      if (n.name() == name && n.parent() && n.parent()->name() == "UI Canvas") found = &n;
      return found == nullptr;
    });
    return found;
  }

  /// The things the decoration changes (a room-wide backdrop aside), by category.
  std::vector<std::pair<int, Box>> changeables() {
    std::vector<std::pair<int, Box>> out;
    for (int c = 0; c < room()->categoryCount(); ++c) {
      Node* obj = room()->decorationObject(c);
      if (!obj) continue;
      Box b = pictureOf(*obj);
      if (b.empty() || b.width() >= kBackdropWidth) continue;
      out.emplace_back(c, b);
    }
    return out;
  }

  /// The category buttons on show now, and the room's other round buttons.
  std::vector<std::pair<std::string, Box>> buttonsShown() {
    std::vector<std::pair<std::string, Box>> out;
    world().forEachNode([&](Node& n) {
      auto* b = n.getComponent<Button>();
      if (b && n.activeInHierarchy() && n.lossyScale().x > 0.005f && n.lossyScale().y > 0.005f && b->isInteractable()) {
        Box box = pictureOf(n);
        if (!box.empty() && box.width() < 3) out.emplace_back(n.path(), box);
      }
      return true;
    });
    return out;
  }
};

// Every hand chore of the bedroom, and the first one of the living room and the kitchen: the
// sleeve runs out of the frame on every aspect.
TEST_F(RoomScreenLayout, ArmsReachInFromPastTheScreenEdge) {
  for (int r : {kRoomLivingRoom, kRoomKitchen}) {
    enter(r, false);
    ASSERT_TRUE(toolReady()) << kRooms[static_cast<size_t>(r)].name;
    expectArmReachesIn(kRooms[static_cast<size_t>(r)].name);
  }
  // The washroom's suction hose comes in from past the edge too.
  enter(kRoomWashroom, false);
  stepSeconds(2);
  Node* pipe = world().findObjectOfType<Washroom>()->waterPipe.get();
  ASSERT_NE(pipe, nullptr);
  Box hose = pictureOf(*pipe);
  EXPECT_LT(hose.minX, -shownHalfWidth(16.0f / 9)) << "the hose's end floats: " << describe(hose);
  EXPECT_GT(hose.maxX, -shownHalfWidth(4.0f / 3)) << describe(hose);

  enter(kRoomBedRoom, false);
  ASSERT_TRUE(toolReady());
  expectArmReachesIn("bedroom dust");
  cleanGroup();
  stepSeconds(2.2f);
  throwWaste();
  ASSERT_TRUE(toolReady());
  expectArmReachesIn("bedroom cobwebs");
  cleanGroup();
  ASSERT_TRUE(toolReady());
  expectArmReachesIn("bedroom shower");
  showerSpots();
  ASSERT_TRUE(toolReady());
  expectArmReachesIn("bedroom towel");
  cleanGroup();
  ASSERT_TRUE(toolReady());
  expectArmReachesIn("bedroom wall");
}

// In every room, as it starts and once decorated: each thing a decoration can change shows
// inside the narrowest frame and below the banner's band: all of it but the transparent edge
// of its picture (a tenth of it at most). A lamp hanging from the ceiling may reach the top
// edge with its cord, as long as its shade is a unit below the band.
TEST_F(RoomScreenLayout, WhatCanBeChangedIsWhollyOnScreen) {
  Box frame;
  frame.add(Vec3{-shownHalfWidth(4.0f / 3), -kHalfHeight, 0});
  frame.add(Vec3{shownHalfWidth(4.0f / 3), kHalfHeight - kBannerBand, 0});
  for (int r = 0; r < kRoomCount; ++r)
    for (bool finished : {false, true}) {
      SCOPED_TRACE(std::string(kRooms[static_cast<size_t>(r)].name) + (finished ? " decorated" : " at start"));
      enter(r, finished);
      for (auto& [c, b] : changeables()) {
        if (b.maxY >= kHalfHeight - 0.01f) {
          EXPECT_LE(b.minY, kHalfHeight - kBannerBand - 1) << "category " << c << " " << describe(b);
          continue;
        }
        EXPECT_GE(overlap(b, frame), 0.9f * b.area()) << "category " << c << " " << describe(b);
      }
    }
}

// In every room as it starts: the chores' targets (dust, dirt, cobwebs, wall dust, waste) are
// below the banner's band and under none of the corner buttons.
TEST_F(RoomScreenLayout, ChoreTargetsAreBelowTheBannerAndClearOfTheCornerButtons) {
  for (int r = 0; r < kRoomCount; ++r) {
    SCOPED_TRACE(kRooms[static_cast<size_t>(r)].name);
    enter(r, false);
    std::vector<Box> corners;
    for (Node* corner : {uiButton("Home"), uiButton("Say Again")}) {
      ASSERT_NE(corner, nullptr);
      corners.push_back(pictureOf(*corner));
    }
    for (const char* tag : {"Dirt", "WallDust", "SpiderWebParent", "Waste"}) {
      for (Node* group : world().findAllWithTag(tag))
        for (size_t i = 0; i < group->childCount(); ++i) {
          Box b = pictureOf(*group->child(i));
          if (b.empty()) continue;
          EXPECT_LE(b.maxY, kHalfHeight - kBannerBand) << group->child(i)->path() << " " << describe(b);
          for (const Box& c : corners) EXPECT_LE(overlap(b, c), 0.01f) << group->child(i)->path() << " " << describe(b);
        }
    }
  }
}

// The decoration's buttons (categories, tick, home, say it again) lie over nothing that can be
// changed, keep a finger's margin from one another and are inside the narrowest frame, on
// every page of the category row.
TEST_F(RoomScreenLayout, DecorationButtonsCoverNothingThatCanBeChanged) {
  for (int r = 0; r < kRoomCount; ++r) {
    enter(r, true);
    auto* pages = world().findObjectOfType<CategoryPages>();
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->pages(); ++page) {
      SCOPED_TRACE(std::string(kRooms[static_cast<size_t>(r)].name) + " page " + std::to_string(page));
      if (page > 0) {
        pages->NextPage();
        stepSeconds(0.2f);
      }
      auto things = changeables();
      auto buttons = buttonsShown();
      EXPECT_GE(buttons.size(), 4u);
      for (auto& [path, box] : buttons) {
        for (auto& [c, thing] : things)
          EXPECT_LE(overlap(box, thing), 0.01f) << path << " covers category " << c << "'s object " << describe(thing);
        EXPECT_GE(box.minX, -shownHalfWidth(4.0f / 3)) << path;
        EXPECT_LE(box.maxX, shownHalfWidth(4.0f / 3)) << path;
      }
      for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_GE(gap(buttons[i].second, buttons[j].second) * kPixelsPerUnit, 40 - 1e-3)
              << buttons[i].first << " and " << buttons[j].first;
    }
  }
}

// Every category of every room: with its item panel open, at most a quarter of the thing being
// changed is under the panel, and its middle is in view.
TEST_F(RoomScreenLayout, TheItemPanelLeavesTheThingBeingChangedInView) {
  for (int r = 0; r < kRoomCount; ++r) {
    enter(r, true);
    const int categories = room()->categoryCount();
    for (int c = 0; c < categories; ++c) {
      SCOPED_TRACE(std::string(kRooms[static_cast<size_t>(r)].name) + " category " + std::to_string(c));
      auto* pages = world().findObjectOfType<CategoryPages>();
      ASSERT_NE(pages, nullptr);
      pages->showPageOf(c);
      Node* button = pages->node()->child(static_cast<size_t>(c));
      ASSERT_NE(button, nullptr);
      stepSeconds(0.4f);
      tap(button);
      stepSeconds(0.8f);
      Node* panel = room()->lowerPanel.get();
      ASSERT_NE(panel, nullptr);
      Box bar = pictureOf(*panel);
      Node* obj = room()->decorationObject(c);
      if (obj) {
        Box thing = pictureOf(*obj);
        if (!thing.empty() && thing.width() < kBackdropWidth) {
          EXPECT_LE(overlap(bar, thing), 0.25f * thing.area()) << describe(thing) << " under " << describe(bar);
          const float midX = (thing.minX + thing.maxX) / 2, midY = (thing.minY + thing.maxY) / 2;
          EXPECT_FALSE(midX > bar.minX && midX < bar.maxX && midY > bar.minY && midY < bar.maxY) << describe(thing);
          // Nor do the panel's back and easel buttons sit over it.
          for (size_t i = 1; i < panel->childCount(); ++i) {
            Box button = pictureOf(*panel->child(i));
            EXPECT_LE(overlap(button, thing), 0.01f) << panel->child(i)->name() << " " << describe(button) << " over " << describe(thing);
          }
        }
      }
      // The panel itself is inside the narrowest frame, clear of the banner and a finger's
      // margin from the corner buttons.
      EXPECT_GE(bar.minX, -shownHalfWidth(4.0f / 3) - 0.5f) << describe(bar);
      EXPECT_LE(bar.maxY, kHalfHeight - kBannerBand) << describe(bar);
      for (Node* corner : {uiButton("Home"), uiButton("Say Again"), room()->tick.get()}) {
        ASSERT_NE(corner, nullptr);
        Box c;
        Vec2 lo, hi;
        corner->getComponent<Image>()->localRect(lo, hi);
        addRect(c, *corner, lo, hi);  // at its full size, whatever it is doing now
        EXPECT_GE(gap(bar, c) * kPixelsPerUnit, 40 - 1e-3) << corner->name() << " " << describe(bar);
      }
      room()->BackToMainPanel();
      stepSeconds(1.5f);
    }
  }
}

// The open fridge: what she drags (the spoiled food, its shelf places) and the bin it goes
// into are clear of the corner buttons (home, say it again, close), and the bin stands inside
// the fridge, its foot above the fridge's bottom wall.
TEST_F(RoomScreenLayout, TheOpenFridgeIsClearOfTheCornerButtons) {
  enter(kRoomKitchen, false);
  auto* kitchen = world().findObjectOfType<Kitchen>();
  ASSERT_NE(kitchen, nullptr);
  kitchen->OpenFridge();
  stepSeconds(2);
  Node* panel = kitchen->openFridgePanel.get();
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  std::vector<Box> corners;
  for (Node* corner : {uiButton("Home"), uiButton("Say Again"), panel->findChild("Close")}) {
    ASSERT_NE(corner, nullptr);
    corners.push_back(pictureOf(*corner));
  }
  Box bin = picturesOf(*kitchen->bin());
  EXPECT_GE(bin.minY, -kHalfHeight + 0.6f) << describe(bin);
  EXPECT_LE(bin.maxX, shownHalfWidth(4.0f / 3) - 0.9f) << describe(bin);
  std::vector<std::pair<std::string, Box>> things{{"bin", bin}};
  for (const char* group : {"Spoiled", "Shelf Places"})
    if (Node* g = panel->findChild(group))
      for (size_t i = 0; i < g->childCount(); ++i) things.emplace_back(g->child(i)->path(), pictureOf(*g->child(i)));
  for (auto& [name, box] : things)
    for (const Box& c : corners) EXPECT_GE(gap(box, c) * kPixelsPerUnit, 40 - 1e-3) << name << " " << describe(box);
}

}  // namespace
}  // namespace gh::game::test
