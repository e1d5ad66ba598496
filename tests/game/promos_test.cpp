// The main menu's promotion tiles and the grown-up check, played on the real "Main Menu"
// scene through the input system: the stored order of the apps, what a tap opens, what is
// kept across restarts, and that nothing leaves the game before a grown-up has answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/gfx/sprite.h"
#include "engine/input/event_system.h"
#include "engine/platform/prefs.h"
#include "frontend_fixture.h"
#include "game/ads/cross_promotion.h"
#include "game/ads/more_games_panel.h"
#include "game/game_settings.h"
#include "game/state/game_prefs.h"
#include "game/ui/grown_up_check.h"

namespace gh::game {
namespace {

constexpr int kApps = 28;
constexpr int kSlots = 6;

class PromosTest : public test::FrontendFixture {
 protected:
  void openMenu() {
    world().service<EventSystem>();
    game().scenes().loadScene("Main Menu");
    game().step(2);
    ads = world().findObjectOfType<CrossPromotion>();
    panel = world().findObjectOfType<MoreGamesPanel>();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(panel, nullptr);
  }
  void openPanel() {
    panel->OpenMoreGames();
    game().stepSeconds(0.5f);
  }
  Node* slot(int k) { return ads->holders()[static_cast<size_t>(k - 1)]; }
  /// The app number each slot shows: by its name and by its picture (both must agree).
  std::vector<int> shown() {
    std::vector<int> apps;
    for (int k = 1; k <= kSlots; ++k) {
      Node* s = slot(k);
      int app = std::stoi(s->name());
      SpritePtr sprite = s->getComponent<Image>()->sprite;
      EXPECT_TRUE(sprite && sprite->path == CrossPromotion::tilePath(app)) << "slot " << k << " is named " << app;
      apps.push_back(app);
    }
    return apps;
  }
  std::vector<int> storedOrder() {
    std::vector<int> order;
    for (int i = 0; i < kApps; ++i) order.push_back(prefs().getInt("AdsIndex" + std::to_string(i), -1));
    return order;
  }
  Preferences& prefs() { return game().services().prefs(); }
  /// Taps slot k and answers the grown-up check.
  void tapSlotAsGrownUp(int k) {
    tap(slot(k));
    passGrownUpCheck();
  }
  /// The menu with the panel open, slot 1 tapped: the check it shows.
  GrownUpCheck* checkOnSlot1() {
    openMenu();
    openPanel();
    tap(slot(1));
    game().stepSeconds(0.3f);
    return GrownUpCheck::showing(world());
  }
  static std::string storeLink(int app) {
    return gameSettings().storeWebRoot + "/store/apps/details?id=" + gameSettings().promotedApps[static_cast<size_t>(app)];
  }

  CrossPromotion* ads = nullptr;
  MoreGamesPanel* panel = nullptr;
};

TEST_F(PromosTest, TheAppListIsTwentyEightDistinctAppsWithTheirOwnPictures) {
  const auto& apps = gameSettings().promotedApps;
  ASSERT_EQ(apps.size(), static_cast<size_t>(kApps));
  EXPECT_EQ(apps[14], gameSettings().packageId) << "entry 14 is this game";
  EXPECT_EQ(std::set<std::string>(apps.begin(), apps.end()).size(), apps.size());
  // Every tile is there and no two are the same picture.
  std::set<std::string> pictures;
  for (int k = 0; k < kApps; ++k) {
    std::ifstream in(test::sourceRoot() / "assets" / "resources" / (CrossPromotion::tilePath(k) + ".svg"));
    ASSERT_TRUE(in) << CrossPromotion::tilePath(k);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    body.erase(0, body.find("-->"));  // the note names the app; compare the drawing only
    pictures.insert(body);
  }
  EXPECT_EQ(pictures.size(), static_cast<size_t>(kApps));
}

TEST_F(PromosTest, AFreshInstallationShowsTheFirstSixAppsAndStoresTheListOrder) {
  test::LogLines log;
  openMenu();
  EXPECT_EQ(log.exactly("28 Apps"), 1);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(CrossPromotion::currentAdIndex, 6);
  EXPECT_TRUE(ads->StartedAdsLoaded);
  EXPECT_EQ(prefs().getInt(kPrefPromoOrderStored), 1);
  std::vector<int> identity(kApps);
  for (int i = 0; i < kApps; ++i) identity[static_cast<size_t>(i)] = i;
  EXPECT_EQ(storedOrder(), identity);
}

TEST_F(PromosTest, TappingATileOpensItsStorePageAndMovesItToTheBack) {
  openMenu();
  openPanel();
  tap(slot(1));
  // Nothing has left the game or changed yet: a grown-up must answer first.
  EXPECT_TRUE(game().app->openedURLs.empty());
  EXPECT_NE(GrownUpCheck::showing(world()), nullptr);
  EXPECT_EQ(storedOrder()[0], 0);
  EXPECT_EQ(slot(1)->name(), "0");
  passGrownUpCheck();
  ASSERT_EQ(game().app->openedURLs.size(), 1u);
  EXPECT_EQ(game().app->openedURLs[0], storeLink(0));
  std::vector<int> order = storedOrder();
  EXPECT_EQ(order.front(), 1);
  EXPECT_EQ(order.back(), 0) << "app 0 went to the back, stored at once";
  EXPECT_EQ(shown(), (std::vector<int>{6, 1, 2, 3, 4, 5}));
  EXPECT_EQ(CrossPromotion::currentAdIndex, 6);

  // A second start of the game shows the stored order: the tapped app is not among the first.
  restart();
  openMenu();
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PromosTest, ATappedAppComesBackOnlyAfterEveryOtherApp) {
  openMenu();
  openPanel();
  // Slot 1 walks through the apps the other slots do not show, then app 0 returns.
  std::vector<int> seen;
  for (int tapN = 0; tapN < kApps - kSlots + 1; ++tapN) {
    tapSlotAsGrownUp(1);
    seen.push_back(std::stoi(slot(1)->name()));
  }
  std::vector<int> expected;
  for (int app = 6; app < kApps; ++app) expected.push_back(app);
  expected.push_back(0);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(game().app->openedURLs.size(), expected.size());
  EXPECT_EQ(game().app->openedURLs.back(), storeLink(kApps - 1));
}

TEST_F(PromosTest, AnotherSlotsTapKeepsTheOthersInPlace) {
  openMenu();
  openPanel();
  tapSlotAsGrownUp(4);  // app 3
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 6, 4, 5}));
  tapSlotAsGrownUp(1);  // app 0
  EXPECT_EQ(shown(), (std::vector<int>{7, 1, 2, 6, 4, 5}));
  std::vector<int> order = storedOrder();
  EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), (std::vector<int>{3, 0}));
}

// A damaged preferences file (or an app list that changed length) must not show an app twice
// or read past the list: the order starts again from the list.
TEST_F(PromosTest, ADamagedStoredOrderStartsAgainFromTheList) {
  struct Case {
    const char* what;
    int position, value;
  } cases[] = {{"an app twice", 3, 0}, {"a number past the list", 5, 40}, {"a negative number", 0, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    prefs().setInt(kPrefPromoOrderStored, 1);
    for (int i = 0; i < kApps; ++i) prefs().setInt("AdsIndex" + std::to_string(i), i);
    prefs().setInt("AdsIndex" + std::to_string(c.position), c.value);
    test::LogLines log;
    openMenu();
    EXPECT_EQ(log.containing("stored order of the promoted apps is not valid"), 1);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(storedOrder()[static_cast<size_t>(c.position)], c.position);
  }
}

// --- the grown-up check ---

TEST_F(PromosTest, EveryWayOutOfTheMenuAsksAGrownUpFirst) {
  openMenu();
  panel->OpenMoreGames();
  game().stepSeconds(0.5f);
  tap(slot(2));
  ASSERT_NE(GrownUpCheck::showing(world()), nullptr);
  // Taps on what lies under the check reach nothing.
  tap(slot(3));
  game().stepSeconds(0.3f);
  GrownUpCheck* check = GrownUpCheck::showing(world());
  ASSERT_NE(check, nullptr);
  Node* close = check->node()->findChild("Panel")->findChild("Close");
  ASSERT_NE(close, nullptr);
  tap(close);
  game().step();
  EXPECT_EQ(GrownUpCheck::showing(world()), nullptr);
  EXPECT_TRUE(game().app->openedURLs.empty()) << "closing the check opens nothing";
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(PromosTest, AWrongKeyAsksNewNumbersAndPassesNothing) {
  GrownUpCheck* check = checkOnSlot1();
  ASSERT_NE(check, nullptr);
  std::vector<NodeRef> answer = check->answerButtons;
  ASSERT_EQ(answer.size(), 4u);
  // Three right keys, then one that is not the fourth.
  for (size_t i = 0; i < 3; ++i) tap(answer[i].get());
  Node* keys = answer[0]->parent();
  Node* wrong = nullptr;
  for (size_t k = 0; k < keys->childCount() && !wrong; ++k)
    if (keys->child(k) != answer[3].get() && keys->child(k) != answer[2].get()) wrong = keys->child(k);
  int noes = starts("Sounds/Drop Brush");
  tap(wrong);
  EXPECT_EQ(starts("Sounds/Drop Brush"), noes + 1);
  EXPECT_TRUE(game().app->openedURLs.empty());
  ASSERT_EQ(GrownUpCheck::showing(world()), check) << "the check stays, with a new question";
  EXPECT_EQ(check->answerButtons.size(), 4u);
  EXPECT_FALSE(check->resting) << "one slip asks again at once";
  passGrownUpCheck();
  EXPECT_EQ(game().app->openedURLs.size(), 1u);
  EXPECT_EQ(starts("Sounds/Door Open"), 1);
}

TEST_F(PromosTest, ChildTappingAtRandomDoesNotGetThrough) {
  GrownUpCheck* check = checkOnSlot1();
  ASSERT_NE(check, nullptr);
  Node* keys = check->answerButtons[0]->parent();
  // A child running along the keys, both ways, and hammering each, over and over.
  for (int round = 0; round < 10; ++round) {
    for (size_t k = 0; k < keys->childCount(); ++k) tap(keys->child(k));
    for (size_t k = keys->childCount(); k-- > 0;) tap(keys->child(k));
    for (size_t k = 0; k < keys->childCount(); ++k)
      for (int again = 0; again < 3; ++again) tap(keys->child(k));
  }
  EXPECT_TRUE(game().app->openedURLs.empty());
  ASSERT_EQ(GrownUpCheck::showing(world()), check);
  EXPECT_TRUE(check->resting) << "the wrong answers have put the keypad to rest";
  // A grown-up waits out the rest and answers.
  for (int i = 0; i < 130 && check->resting; ++i) game().stepSeconds(0.5f);
  passGrownUpCheck();
  EXPECT_EQ(game().app->openedURLs.size(), 1u);
}

TEST_F(PromosTest, TheQuestionNamesItsDigitsInWords) {
  EXPECT_EQ(GrownUpCheck::questionText({4, 9, 2, 7}), "Tap the numbers\nfour, nine, two, seven");
  EXPECT_EQ(GrownUpCheck::questionText({1}), "Tap the numbers\none");
}

TEST_F(PromosTest, TheSettingCanTurnTheCheckOff) {
  GameSettings s = gameSettings();
  s.grownUpCheck = false;
  setGameSettings(s);
  openMenu();
  openPanel();
  tap(slot(1));
  EXPECT_EQ(GrownUpCheck::showing(world()), nullptr);
  ASSERT_EQ(game().app->openedURLs.size(), 1u);
  EXPECT_EQ(game().app->openedURLs[0], storeLink(0));
}

TEST_F(PromosTest, ThePanelOpensAndClosesAndOnlyThenCatchesTouches) {
  openMenu();
  Image* backdrop = panel->backdrop.get();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FALSE(backdrop->raycastTarget);
  EXPECT_NEAR(panel->panel->localScale().x, 0, 1e-4);
  Node* opener = nullptr;
  world().forEachNode([&](Node& n) {
    if (auto* b = n.getComponent<Button>())
      for (auto& bind : b->bindings())
        if (bind.method == "OpenMoreGames") opener = &n;
    return opener == nullptr;
  });
  ASSERT_NE(opener, nullptr);
  tap(opener);
  game().stepSeconds(0.5f);
  EXPECT_TRUE(panel->isOpen);
  EXPECT_TRUE(backdrop->raycastTarget);
  EXPECT_NEAR(panel->panel->localScale().x, 1, 1e-3);
  tap(panel->panel->findChild("Close"));
  game().stepSeconds(0.3f);
  EXPECT_FALSE(panel->isOpen);
  EXPECT_FALSE(backdrop->raycastTarget);
  EXPECT_NEAR(panel->panel->localScale().x, 0, 1e-4);
}

}  // namespace
}  // namespace gh::game
