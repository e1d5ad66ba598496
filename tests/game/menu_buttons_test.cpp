// The main menu's controls on the real scene file, pressed through the input system: the
// first-run preferences, the music and effects switches, skip and play, like, rate and share,
// the banner's one move of the side panel, and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "frontend_fixture.h"
#include "game/ads/advert_service.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/picture_parts.h"
#include "game/state/game_prefs.h"
#include "game/ui/unopened_link_notice.h"

namespace gh::game {
namespace {

// Drives the main menu through taps and key presses and checks what comes out the other end:
// stored preferences, started sounds, picture alphas, opened addresses and shares. A test sets any
// preferences or GameState flags it needs, calls openMenu, then taps and steps frames until the
// animation or routine it watches is due. Flags and preferences have to be in place before the
// scene loads, because the menu reads them as it starts. The sounds, addresses, shares and adverts
// are read back from the fixture's mixer and its fake app, share and ads objects.
class MenuButtonsTest : public test::FrontendFixture {
 protected:
  // Calls GameFixture's set-up by name, so a set-up of FrontendFixture's own would not run for
  // these tests.
  void SetUp() override { GameFixture::SetUp(); }

  /// Loads the menu and runs its start.
  void openMenu() {
    world().service<EventSystem>();
    game().scenes().loadScene("Main Menu");
    // The scene is built at the end of the first frame and its start runs in the second, so fewer
    // steps would hand out a menu that has not started.
    game().step(2);
    menu = world().findObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
  }
  Node* side(size_t i) { return menu->sidePanel->child(i); }
  Preferences& prefs() { return game().services().prefs(); }
  int musicChannel() { return SoundManager::gameSounds->musicChannel()->channel(); }

  // Null until openMenu has run. It points into the loaded scene, so it has to be looked up again
  // after a restart or another load.
  MainMenu* menu = nullptr;
};

TEST_F(MenuButtonsTest, FirstRunOpensOnlyTheBedroomAndLaterRunsKeepTheProgress) {
  openMenu();
  EXPECT_EQ(roomProgress(prefs()), "0,1,1,1");
  EXPECT_EQ(firstRunDone(prefs()), 1);
  // Differs from the first-run value in three places, so a reset on the second start would show.
  prefs().setString(kPrefRoomProgress, "0,0,0,0");
  restart();
  openMenu();
  EXPECT_EQ(roomProgress(prefs()), "0,0,0,0") << "a second start does not reset the rooms";
}

TEST_F(MenuButtonsTest, MusicSwitchStopsAndRestartsTheMenuMusic) {
  openMenu();
  Image* mark = menu->soundImg.get();
  EXPECT_EQ(starts("Sounds/Conversation/Start"), 1);
  EXPECT_FLOAT_EQ(mark->color.a, 0);

  tap(side(0));
  // The preference is an off flag: 0 means music plays, 1 means it is silent. The mark's alpha
  // follows the same number.
  EXPECT_EQ(musicSwitch(prefs()), 1);
  EXPECT_FLOAT_EQ(mark->color.a, 1) << "the off mark shows";
  EXPECT_EQ(game().mixer->playingPath(musicChannel()), "");

  tap(side(0));
  EXPECT_EQ(musicSwitch(prefs()), 0);
  EXPECT_FLOAT_EQ(mark->color.a, 0);
  EXPECT_EQ(starts("Sounds/Conversation/Start"), 2) << "music on again starts the menu music from its beginning";
}

TEST_F(MenuButtonsTest, WithMusicOffTheMenuStartsNoMusic) {
  // Written before the menu opens, since its start decides whether to play the music.
  prefs().setInt(kPrefMusicOff, 1);
  openMenu();
  EXPECT_EQ(starts("Sounds/Conversation/Start"), 0);
  EXPECT_FLOAT_EQ(menu->soundImg->color.a, 1);
}

TEST_F(MenuButtonsTest, EffectsSwitchSilencesEffectsAndGreetsWhenOn) {
  openMenu();
  Node* sw = menu->effectsSoundImage.get();
  // The switch has two pictures, its own for on and its first child for off. One has alpha 1 while
  // the other has 0, and each tap swaps them.
  EXPECT_FLOAT_EQ(partColor(sw).a, 1);
  EXPECT_FLOAT_EQ(partColor(sw->child(0)).a, 0);

  // Puts an effect on the channel first, so that the volume check after the tap has a sound to
  // silence.
  SoundManager::PlayVFX("Sounds/Click");
  int fx = SoundManager::gameSounds->effectsChannel()->channel();
  tap(sw);
  EXPECT_EQ(effectsSwitch(prefs()), 1);
  EXPECT_FLOAT_EQ(partColor(sw).a, 0) << "the off look";
  EXPECT_FLOAT_EQ(partColor(sw->child(0)).a, 1);
  EXPECT_FLOAT_EQ(game().mixer->volumeOf(fx), 0) << "the effect that plays falls silent";

  // Counted relative to this point, so that only the greeting caused by switching effects back on
  // matters.
  int before = starts("Sounds/Conversation/PrincessEntrance");
  tap(sw);
  EXPECT_EQ(effectsSwitch(prefs()), 0);
  EXPECT_EQ(starts("Sounds/Conversation/PrincessEntrance"), before + 1);
  EXPECT_FLOAT_EQ(partColor(sw).a, 1);
}

TEST_F(MenuButtonsTest, SkipIsOfferedOnlyOnceTheMapHasBeenSeen) {
  openMenu();
  // Longer than the 1.1 s in which the button reaches full size on a later visit, so a scale of 0
  // here means it is not offered, not that it is still growing.
  game().stepSeconds(1.5f);
  EXPECT_FLOAT_EQ(menu->skipButton->localScale().x, 0) << "first visit";

  GameState::canShowPlayButtonInStart = true;
  game().scenes().loadScene("Main Menu");
  game().step(2);
  // The reload replaced the scene, so the earlier menu pointer must not be used any more.
  menu = world().findObjectOfType<MainMenu>();
  game().stepSeconds(1.1f);
  EXPECT_NEAR(menu->skipButton->localScale().x, 1, 1e-4);

  int clicks = starts("Sounds/Click");
  tap(menu->skipButton.get());
  EXPECT_EQ(starts("Sounds/Click"), clicks + 1) << "the skip is answered like every button";
  game().stepSeconds(1.1f);
  EXPECT_NEAR(menu->skipButton->localScale().x, 0, 1e-4);
  EXPECT_NEAR(menu->playBtn->localScale().x, 1, 0.05) << "the play button sprang up and pulses";
  // 0.65 s on top of the 1.1 s above: at least 1.75 s after the tap, every lower button must be at
  // full size.
  game().stepSeconds(0.15f * 2 + 0.35f);
  for (size_t k = 0; k < menu->lowerPanel->childCount(); ++k)
    EXPECT_NEAR(menu->lowerPanel->child(k)->localScale().x, 1, 1e-3) << "lower button " << k;
  EXPECT_FALSE(menu->afterEffectsBG->activeSelf()) << "the story goes on behind";
}

TEST_F(MenuButtonsTest, PlayFadesTheCoverInThenLoadsTheMap) {
  openMenu();
  // Called directly because on a first visit the skip button has scale 0 and cannot be tapped.
  menu->Skip();
  game().stepSeconds(1.1f);
  Image* cover = menu->loading.get();
  int clicks = starts("Sounds/Click");
  tap(menu->playBtn.get());
  EXPECT_EQ(starts("Sounds/Click"), clicks + 1);
  EXPECT_TRUE(cover->raycastTarget) << "nothing else can be pressed";
  EXPECT_GT(cover->color.a, 0);
  // Just after the tap the fade has begun but is far from done, so the cover must block taps from
  // its start, not from its end.
  EXPECT_LT(cover->color.a, 0.2f);
  game().stepSeconds(0.35f);
  EXPECT_EQ(game().scenes().currentSceneName(), "Selection");
}

TEST_F(MenuButtonsTest, LikeRateAndShareReachOutWithTheGamesIcon) {
  openMenu();
  menu->Skip();
  game().stepSeconds(2.0f);
  // Each goes out only once a grown-up has answered the check.
  int clicks = starts("Sounds/Click");
  tap(menu->lowerPanel->child(0));
  EXPECT_EQ(starts("Sounds/Click"), clicks + 1);
  EXPECT_TRUE(game().app->openedURLs.empty());
  passGrownUpCheck();
  tap(menu->lowerPanel->child(1));
  // Still one address: the check passed for the first button does not carry over to the second.
  EXPECT_EQ(game().app->openedURLs.size(), 1u);
  passGrownUpCheck();
  ASSERT_EQ(game().app->openedURLs.size(), 2u);
  EXPECT_EQ(game().app->openedURLs[0], GameState::likeUs);
  EXPECT_NE(game().app->openedURLs[1].find("details?id="), std::string::npos);

  tap(menu->lowerPanel->child(2));
  game().step(3);
  EXPECT_TRUE(game().share.shares.empty());
  passGrownUpCheck();
  game().step(3);
  ASSERT_EQ(game().share.shares.size(), 1u);
  const SharedItem& item = game().share.shares[0];
  EXPECT_EQ(item.file, dataFolder() / "screenshot.png");
  EXPECT_EQ(item.subject, "Glimmerhall");
  EXPECT_NE(item.text.find(GameState::rateUs), std::string::npos);
  // A size limit catches an empty or cut-off picture, which a check for the file alone would miss.
  EXPECT_GT(std::filesystem::file_size(item.file), 1000u) << "the icon's picture, written as a PNG";
}

// A desktop without a program to open addresses: the grown-up who passed the check sees the
// address in the game's own panel; OK closes it, and so does the back key, which then does not
// also quit the game from the menu below.
TEST_F(MenuButtonsTest, AnAddressNoProgramCanOpenIsShownInTheGamesOwnPanel) {
  openMenu();
  menu->Skip();
  game().stepSeconds(2.0f);
  game().app->failLaunch = true;
  // Ties the notice to this app's failed launches; failLaunch above makes each launch fail.
  UnopenedLinkNotice::showFailuresOf(*game().app, world());
  // Joins the text of all labels under the notice, each ended by a line break; empty when no
  // notice is showing.
  auto shownText = [&] {
    std::string all;
    UnopenedLinkNotice* notice = UnopenedLinkNotice::showing(world());
    std::vector<Text*> texts;
    if (notice) notice->node()->getComponentsInChildren<Text>(texts);
    for (Text* t : texts) all += t->text + "\n";
    return all;
  };
  for (const char* closeWith : {"ok", "back"}) {
    SCOPED_TRACE(closeWith);
    tap(menu->lowerPanel->child(0));
    EXPECT_EQ(UnopenedLinkNotice::showing(world()), nullptr) << "nothing is sent out before the check";
    passGrownUpCheck();
    game().step(2);
    ASSERT_NE(UnopenedLinkNotice::showing(world()), nullptr);
    EXPECT_EQ(UnopenedLinkNotice::showing(world())->address, GameState::likeUs);
    const std::string text = shownText();
    EXPECT_NE(text.find("For grown-ups"), std::string::npos) << text;
    // The address reads whole once its lines are joined again.
    std::string joined;
    // Starts at the word before the address, so that only the breaks inside and after it are
    // dropped. The label has to keep that word, since substr throws when find returns npos.
    for (char c : text.substr(text.find("browser:")))
      if (c != '\n') joined += c;
    EXPECT_NE(joined.find(GameState::likeUs), std::string::npos) << text;
    // Its OK button is pressed through the input system; the back key goes to it first.
    game().stepSeconds(0.3f);
    if (std::string(closeWith) == "ok") {
      Node* ok = UnopenedLinkNotice::showing(world())->node()->findChild("Panel")->findChild("Ok");
      ASSERT_NE(ok, nullptr);
      tap(ok);
    } else {
      world().service<InputState>().tapKey(Key::Back);
      game().step();
    }
    game().step(2);
    EXPECT_EQ(UnopenedLinkNotice::showing(world()), nullptr);
    // The back key must be used up by the notice, or the menu below would quit on the same press.
    EXPECT_FALSE(game().app->quitRequested());
  }
  // A long address is broken over lines that each fit the panel, and nothing of it is lost.
  const std::string longAddress =
      "https://www.brightpebble.example/games/castle/rooms?from=glimmerhall&page=more-games-for-little-ones";
  UnopenedLinkNotice* notice = UnopenedLinkNotice::show(world(), longAddress);
  ASSERT_NE(notice, nullptr);
  const std::string lines = notice->node()->findChild("Panel")->findChild("Address")->getComponent<Text>()->text;
  std::string joined;
  size_t longest = 0, lineLength = 0;
  for (char c : lines) {
    if (c == '\n') {
      lineLength = 0;
      continue;
    }
    joined += c;
    // Counts the characters since the last break, the current one included: "abc", a break and
    // "de" give 3.
    longest = std::max(longest, ++lineLength);
  }
  EXPECT_EQ(joined, longAddress);
  EXPECT_GE(std::count(lines.begin(), lines.end(), '\n'), 1);
  // The address has 100 characters, so lines of at most 46 need at least two breaks.
  EXPECT_LE(longest, 46u) << lines;
  notice->Ok();
  game().step(2);

  // With the notice gone the back key is the menu's again.
  world().service<InputState>().tapKey(Key::Back);
  game().step();
  EXPECT_TRUE(game().app->quitRequested());
}

TEST_F(MenuButtonsTest, SidePanelMakesWayForTheBannerOnce) {
  openMenu();
  Vec3 before = menu->sidePanel->localPosition();
  ASSERT_NE(game().fakeAds.banner(), nullptr);
  game().fakeAds.banner()->emitLoaded();
  // Half a second at 60 frames a second, enough for the panel to finish its move.
  game().step(30);
  Vec3 after = menu->sidePanel->localPosition();
  EXPECT_FLOAT_EQ(after.y, before.y - MainMenu::kBannerPanelDrop);
  EXPECT_FLOAT_EQ(after.z, 0);
  // The cleared flag is what the test takes as proof that the panel will not drop a second time;
  // no second banner is loaded here.
  EXPECT_FALSE(menu->canPanelMove);
}

TEST_F(MenuButtonsTest, BackKeyQuitsTheGame) {
  openMenu();
  // Checked first so that the request seen afterwards can only come from the key.
  EXPECT_FALSE(game().app->quitRequested());
  world().service<InputState>().tapKey(Key::Back);
  game().step();
  EXPECT_TRUE(game().app->quitRequested());
}

}  // namespace
}  // namespace gh::game
