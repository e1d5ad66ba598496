// MainMenu: start order, buttons, sound switches, the banner's panel move, the back key and
// the loading routine. The story steps are in main_menu_story.cpp.
#include "game/frontend/main_menu.h"

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/ads/advert_overlay.h"
#include "game/ads/advert_service.h"
#include "game/audio/sound_manager.h"
#include "game/grownups/grown_ups_corner.h"
#include "game/grownups/grown_ups_keeper.h"
#include "game/frontend/picture_parts.h"
#include "game/snapshots/share_button.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "game/ui/frame_fade.h"
#include "game/ui/grown_up_check.h"

namespace gh::game {
namespace {

constexpr float kWalkOnSeconds = 1;
constexpr float kSkipOutSeconds = 0.5f;
constexpr float kSpringInSeconds = 1;
constexpr float kLoadingFadeRate = 3;  // alpha per second: about a third of a second

// Both address buttons come through here. Without an application the tap ends in a warning, logged
// under one key so that repeated taps don't fill the log.
void openAddress(World& world, const std::string& address) {
  Application* app = services(world).application;
  if (!app) {
    logOnce("MainMenu:no-app", LogLevel::Warning, "MainMenu: no application to open " + address);
    return;
  }
  app->openURL(address);
}

}  // namespace

// The strings are the names by which tween completions and scheduled calls find a method:
// "PlayBtnAnimation" in Skip or "PrincessCanUseBrushNow" in the story, for instance. A method
// renamed here must be renamed in those calls too, and the compiler won't point out a mismatch.
// offerSkip is called directly from C++, so it isn't listed.
void MainMenu::describe(Reflect<MainMenu>& r) {
  r.field("BG", &MainMenu::BG);
  r.field("character", &MainMenu::character);
  r.field("model", &MainMenu::model);
  r.field("afterEffectsBG", &MainMenu::afterEffectsBG);
  r.field("monsterHidePS", &MainMenu::monsterHidePS);
  r.field("characterEyes", &MainMenu::characterEyes);
  r.field("conversation", &MainMenu::conversation);
  r.field("lipsSprite", &MainMenu::lipsSprite);
  r.field("playBtn", &MainMenu::playBtn);
  r.field("soundManager", &MainMenu::soundManager);
  r.field("loading", &MainMenu::loading);
  r.field("soundImg", &MainMenu::soundImg);
  r.field("effectsSoundImage", &MainMenu::effectsSoundImage);
  r.field("sidePanel", &MainMenu::sidePanel);
  r.field("lowerPanel", &MainMenu::lowerPanel);
  r.field("skipButton", &MainMenu::skipButton);
  r.field("canPanelMove", &MainMenu::canPanelMove);

  r.method("Play", &MainMenu::Play);
  r.method("Skip", &MainMenu::Skip);
  r.method("LikeUs", &MainMenu::LikeUs);
  r.method("RateUs", &MainMenu::RateUs);
  r.method("ShareUs", &MainMenu::ShareUs);
  r.method("SoundOnOff", &MainMenu::SoundOnOff);
  r.method("EffectsSoundOnOff", &MainMenu::EffectsSoundOnOff);
  r.method("Sounds", &MainMenu::Sounds);
  r.method("EffectsSounds", &MainMenu::EffectsSounds);
  r.method("GrownUps", &MainMenu::GrownUps);

  r.method("ModelEyesPositioning", &MainMenu::ModelEyesPositioning);
  r.method("ModelHandMovement", &MainMenu::ModelHandMovement);
  r.method("BGShakenUp", &MainMenu::BGShakenUp);
  r.method("ChandelierBreakDown", &MainMenu::ChandelierBreakDown);
  r.method("BlastAfterEffects", &MainMenu::BlastAfterEffects);
  r.method("ChandelierLightRotation", &MainMenu::ChandelierLightRotation);
  r.method("CandleRotation", &MainMenu::CandleRotation);
  r.method("PrincessCanUseBrushNow", &MainMenu::PrincessCanUseBrushNow);
  r.method("PrincessComeWithBrush", &MainMenu::PrincessComeWithBrush);
  r.method("StartToUseBrush", &MainMenu::StartToUseBrush);
  r.method("PlayBtnAnimation", &MainMenu::PlayBtnAnimation);

  r.method("ModelLipsMovement", &MainMenu::ModelLipsMovement);
  r.method("PrincessConversation", &MainMenu::PrincessConversation);
  r.method("MonsterConversation", &MainMenu::MonsterConversation);
  r.method("MonsterLastConversation", &MainMenu::MonsterLastConversation);
  r.method("PrincessSweeping", &MainMenu::PrincessSweeping);
  r.method("HandFadeIn", &MainMenu::HandFadeIn);
  r.method("HandFadeOut", &MainMenu::HandFadeOut);
  r.method("LoadingScene", &MainMenu::LoadingScene);
}

// Gives null both when there is no main camera and when that camera has no menu on it. The monster
// looks the menu up again at each use instead of keeping the pointer.
MainMenu* findMainMenu(World& world) {
  Camera* cam = mainCamera(world);
  return cam ? cam->node()->getComponent<MainMenu>() : nullptr;
}

void MainMenu::awake() {
  // First run: the room progression starts with only the bedroom open.
  applyFirstRunPreferences(services(*world()).prefs());
}

void MainMenu::start() {
  // 1. The candles' light turns slowly for as long as the scene lives.
  ChandelierLightRotation();

  // 2. The one sound manager of the process.
  if (!GameState::isSoundManagerLoaded) {
    // The prefab set in the scene is tried first; if none is set, or instantiating it gives
    // nothing, the node is built in code. Either way it goes into the persistent scene and is
    // marked to outlive scene loads. The static flag then stops a later visit to this menu from
    // making a second manager. Step 5 already starts or stops music, so this has to come before
    // it.
    Node* manager = nullptr;
    if (soundManager) manager = instantiate(soundManager, *world()->persistentScene());
    if (!manager) manager = createSoundManagerNode(*world(), *world()->persistentScene());
    manager->setSurvivesSceneLoad();
    GameState::isSoundManagerLoaded = true;
  }

  // 3. The princess walks onto her mark.
  if (model && character.size() > 1 && character[1])
    tween::moveTo(model.get(),
                  {{"position", character[1]->position()}, {"time", kWalkOnSeconds}, {"easetype", "linear"}});

  // 4. Coming from here, the map never asks for a rating.
  GameState::canOpenRatePanel = false;

  // 5. The switches as they were left.
  Sounds();
  EffectsSounds();

  // 6. Once the map has been seen, the story can be skipped; a grown-up can have it offered
  // from the first second of every launch.
  if (GameState::canShowPlayButtonInStart || startAtPlayButton(services(*world()).prefs())) offerSkip();

  // The grown-ups' corner: its gear, and what it keeps an eye on across scenes.
  ensureGrownUpsKeeper(*world());
  // The gear is given its method as a string, the same name that describe() registers.
  GrownUpsCorner::addGear(*this, "GrownUps");
}

// The button's scale doubles as its state: above 0.5 it counts as up and the call does nothing, so
// start() and the grown-ups' corner may both ask. Once Skip has shrunk it to zero, a later call
// springs it in again.
void MainMenu::offerSkip() {
  Node* skip = skipButton.get();
  if (!skip || skip->localScale().x > 0.5f) return;
  tween::scaleTo(skip, {{"scale", Vec3::one()}, {"time", kSpringInSeconds}, {"easetype", "spring"}});
}

void MainMenu::GrownUps() {
  SoundManager::PlayVFX("Sounds/Click");
  GrownUpsCorner::open(*this);
}

void MainMenu::update() {
  // The order of the two tests matters. The overlay first decides whether the back key belongs to
  // the scene at all; only then is the grown-ups' corner asked, and the game quits only if the
  // corner did not use the key.
  if (AdvertOverlay::backKeyForScene(*world()) && !GrownUpsCorner::backKey(*world())) {
    logInfo("MainMenu: the back key quits the game");
    if (Application* app = services(*world()).application) app->quit();
  }
  AdvertService* ads = AdvertService::current.get();
  // The banner may turn up at any time after the scene starts, so it is looked for each frame
  // until it is first seen visible.
  if (ads && ads->isBannerVisible && canPanelMove) {
    if (Node* panel = sidePanel.get()) {
      Vec3 p = panel->localPosition();
      // One step down, without a tween: a panel at y = 40 ends at y = -60. Its x is kept and its z
      // is set to 0.
      panel->setLocalPosition({p.x, p.y - kBannerPanelDrop, 0});
    }
    // Cleared even when there is no side panel. Left true, it would lower the panel by another 100
    // units on every frame the banner is visible.
    canPanelMove = false;
  }
}

// --- buttons ---

void MainMenu::Play() {
  SoundManager::PlayVFX("Sounds/Click");
  startRoutine(LoadingScene());
}

Routine MainMenu::LoadingScene() {
  Image* cover = loading.get();
  if (cover) cover->raycastTarget = true;  // no more taps reach the menu
  // The fade also runs when there is no cover, so the map loads after the same wait. At 3 per
  // second, alpha passes 0.5 after about 0.17 s.
  for (FrameFade fade(*this, 0, 1, kLoadingFadeRate); fade.next();) {
    const float a = fade.value();
    // The reference is read again each frame because the image may have gone while the routine was
    // waiting.
    if ((cover = loading.get())) cover->color = Color(1, 1, 1, a);
    co_await WaitEndOfFrame{};
  }
  // Reached only after the fade has run out, so the change of scene happens behind the cover.
  world()->service<SceneManager>().loadScene(kSceneSelection);
}

// Swaps the skip button for the play button, but doesn't halt the story: its routines and tweens
// run on, and StartToUseBrush later springs up the same play button. The tween runs on the button
// while PlayBtnAnimation belongs to this component, which is why the completion target is this
// node.
void MainMenu::Skip() {
  SoundManager::PlayVFX("Sounds/Click");  // every tap is answered
  if (skipButton)
    tween::scaleTo(skipButton.get(), {{"scale", Vec3{}}, {"time", kSkipOutSeconds}, {"easetype", "linear"}});
  if (playBtn)
    tween::scaleTo(playBtn.get(), {{"scale", Vec3::one()},
                                   {"time", kSpringInSeconds},
                                   {"easetype", "spring"},
                                   {"oncomplete", "PlayBtnAnimation"},
                                   {"oncompletetarget", node()}});
}

// Like, rate and share leave the game, so each asks a grown-up first (GrownUpCheck).

void MainMenu::LikeUs() {
  SoundManager::PlayVFX("Sounds/Click");
  // Captures the world and not the menu, so the callback doesn't depend on this component when the
  // answer comes.
  GrownUpCheck::ask(*this, [w = world()] { openAddress(*w, GameState::likeUs); });
}

void MainMenu::RateUs() {
  SoundManager::PlayVFX("Sounds/Click");
  GrownUpCheck::ask(*this, [w = world()] { openAddress(*w, GameState::rateUs); });
}

void MainMenu::ShareUs(SpritePtr icon) {
  SoundManager::PlayVFX("Sounds/Click");
  // This callback needs the menu itself, so it holds a reference that is resolved when it runs: if
  // the menu has gone by then, nothing is shared. The icon is captured by value to outlast this
  // call.
  GrownUpCheck::ask(*this, [self = CompRef<MainMenu>(node()->ref()), icon] {
    if (MainMenu* m = self.get()) m->shareIcon(icon);
  });
}

// Needs a ShareButton beside the main camera and pixels from the icon. If either is missing, the
// tap ends with a warning logged once, each case under its own key.
void MainMenu::shareIcon(SpritePtr icon) {
  Camera* cam = mainCamera(*world());
  ShareButton* share = cam ? cam->node()->getComponent<ShareButton>() : nullptr;
  if (!share) {
    logOnce("MainMenu:no-share", LogLevel::Warning, "MainMenu: no share behaviour on the main camera");
    return;
  }
  // The game's icon goes out, never a capture of the screen: without a picture nothing is sent.
  TexturePtr pixels = spritePixels(icon);
  if (!pixels) {
    logOnce("MainMenu:no-icon", LogLevel::Warning, "MainMenu: the share button has no picture to share");
    return;
  }
  share->ShareScreenshotWithText(pixels);
}

void MainMenu::SoundOnOff() {
  Preferences& prefs = services(*world()).prefs();
  // A reading of 1 means the music is off, so 1 is turned into 0 and any other reading into 1.
  // Sounds() reads the preference back, so the write must come first.
  prefs.setInt(kPrefMusicOff, musicSwitch(prefs) == 1 ? 0 : 1);
  Sounds();
}

void MainMenu::EffectsSoundOnOff() {
  Preferences& prefs = services(*world()).prefs();
  // Here too a stored 0 means on. Switching on plays the princess's entrance as a sample;
  // switching off also stops effects that are already sounding.
  if (effectsSwitch(prefs) != 0) {
    prefs.setInt(kPrefEffectsOff, 0);
    SoundManager::PlayVFX("Sounds/Conversation/PrincessEntrance");
  } else {
    prefs.setInt(kPrefEffectsOff, 1);
    if (SoundManager* m = SoundManager::gameSounds.get()) m->StopVFX();
  }
  EffectsSounds();
}

// Brings music and mark in line with the stored preference, at start-up and after each toggle.
// Switching on asks for the opening track each time, even if the story has already moved on to
// "BackToLoop".
void MainMenu::Sounds() {
  Image* mark = soundImg.get();
  if (musicSwitch(services(*world()).prefs()) == 1) {
    if (mark) mark->color = Color::white();
    if (SoundManager* m = SoundManager::gameSounds.get()) m->StopSounds();
  } else {
    SoundManager::PlayMusic("Sounds/Conversation/Start");
    if (mark) mark->color = Color(1, 1, 1, 0);
  }
}

// The "off" look is a child of the "on" look, so the two are swapped by alpha: deactivating the
// parent would hide both.
void MainMenu::EffectsSounds() {
  Node* sw = effectsSoundImage.get();
  if (!sw) return;
  bool off = effectsSwitch(services(*world()).prefs()) == 1;
  setPartColor(sw, off ? Color(1, 1, 1, 0) : Color::white());
  setPartColor(sw->child(0), off ? Color::white() : Color(1, 1, 1, 0));
}

GH_REGISTER(MainMenu)

}  // namespace gh::game
