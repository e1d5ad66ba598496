// MainManu: start order, buttons, sound switches, the banner's panel move, the back key and
// the loading routine. The story steps are in main_manu_story.cpp.
#include "game/frontend/main_manu.h"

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
#include "game/ads/ads_script.h"
#include "game/ads/advert_overlay.h"
#include "game/audio/sounds_manager.h"
#include "game/frontend/grown_up_check.h"
#include "game/frontend/picture_parts.h"
#include "game/snapshots/test.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/my_global_values.h"
#include "game/state/rooms.h"

namespace gh::game {
namespace {

constexpr float kWalkOnSeconds = 1;
constexpr float kSkipOutSeconds = 0.5f;
constexpr float kSpringInSeconds = 1;
constexpr float kLoadingFadeRate = 3;  // alpha per second: about a third of a second

void openAddress(World& world, const std::string& address) {
  Application* app = services(world).application;
  if (!app) {
    // The key makes this warn once, however often a button is tapped.
    logOnce("MainManu:no-app", LogLevel::Warning, "MainManu: no application to open " + address);
    return;
  }
  app->openURL(address);
}

}  // namespace

void MainManu::describe(Reflect<MainManu>& r) {
  r.field("BG", &MainManu::BG);
  r.field("character", &MainManu::character);
  r.field("model", &MainManu::model);
  r.field("afterEffectsBG", &MainManu::afterEffectsBG);
  r.field("monsterHidePS", &MainManu::monsterHidePS);
  r.field("characterEyes", &MainManu::characterEyes);
  r.field("conversation", &MainManu::conversation);
  r.field("lipsSprite", &MainManu::lipsSprite);
  r.field("playBtn", &MainManu::playBtn);
  r.field("soundsManager", &MainManu::soundsManager);
  r.field("loading", &MainManu::loading);
  r.field("soundImg", &MainManu::soundImg);
  r.field("VFX_SoundImg", &MainManu::VFX_SoundImg);
  r.field("sidePanel", &MainManu::sidePanel);
  r.field("lowerPanel", &MainManu::lowerPanel);
  r.field("skip_Button", &MainManu::skip_Button);
  r.field("canPanelMove", &MainManu::canPanelMove);

  // Buttons, scheduled calls and tween completions find these methods by the string. The C++ name
  // may change freely, but the string must match the scene and the callers in code, such as
  // "PlayBtnAnimation" in Skip().
  r.method("Play", &MainManu::Play);
  r.method("Skip", &MainManu::Skip);
  r.method("LikeUs", &MainManu::LikeUs);
  r.method("RateUs", &MainManu::RateUs);
  r.method("Shareus", &MainManu::Shareus);
  r.method("SoundOnOff", &MainManu::SoundOnOff);
  r.method("VFX_SoundOnOff", &MainManu::VFX_SoundOnOff);
  r.method("Sounds", &MainManu::Sounds);
  r.method("VFX_Sounds", &MainManu::VFX_Sounds);

  r.method("ModelEyesPositioning", &MainManu::ModelEyesPositioning);
  r.method("ModelHandMovement", &MainManu::ModelHandMovement);
  r.method("BGShakenUp", &MainManu::BGShakenUp);
  r.method("CandlerBreakDown", &MainManu::CandlerBreakDown);
  r.method("BlastAfterEffects", &MainManu::BlastAfterEffects);
  r.method("CandlerLightRotation", &MainManu::CandlerLightRotation);
  r.method("CandleRotation", &MainManu::CandleRotation);
  r.method("PrincessCanUseBrushNow", &MainManu::PrincessCanUseBrushNow);
  r.method("PrincessComeWithBrush", &MainManu::PrincessComeWithBrush);
  r.method("StartToUseBrush", &MainManu::StartToUseBrush);
  r.method("PlayBtnAnimation", &MainManu::PlayBtnAnimation);

  r.method("ModelLipsMovement", &MainManu::ModelLipsMovement);
  r.method("PrincessConversation", &MainManu::PrincessConversation);
  r.method("MonsterConversation", &MainManu::MonsterConversation);
  r.method("MonsterLastConversation", &MainManu::MonsterLastConversation);
  r.method("PrincessSweeping", &MainManu::PrincessSweeping);
  r.method("HandFadeIn", &MainManu::HandFadeIn);
  r.method("HandFadeOut", &MainManu::HandFadeOut);
  r.method("LoadingScene", &MainManu::LoadingScene);
}

MainManu* findMainManu(World& world) {
  Camera* cam = mainCamera(world);
  // Gives nullptr both without a main camera and when that camera carries no MainManu.
  return cam ? cam->node()->getComponent<MainManu>() : nullptr;
}

// Done in awake() so that the first-run values are stored before start() reads the switches.
void MainManu::awake() {
  // First run: the room progression starts with only the bedroom open.
  applyFirstRunPreferences(services(*world()).prefs());
}

void MainManu::start() {
  // 1. The candles' light turns slowly for as long as the scene lives.
  CandlerLightRotation();

  // 2. The one sound manager of the process.
  if (!MyGlobalValues::isSoundManagerLoaded) {
    // The flag outlives the scene, so coming back to the menu does not create a second manager.
    // This step precedes the switches because Sounds() may have to stop the music through the
    // manager.
    Node* manager = nullptr;
    if (soundsManager) manager = instantiate(soundsManager, *world()->persistentScene());
    // Covers both a scene without a prefab and a prefab that gives no node.
    if (!manager) manager = createSoundsManagerNode(*world(), *world()->persistentScene());
    manager->setSurvivesSceneLoad();
    MyGlobalValues::isSoundManagerLoaded = true;
  }

  // 3. The princess walks onto her mark.
  if (model && character.size() > 1 && character[1])
    tween::moveTo(model.get(),
                  {{"position", character[1]->position()}, {"time", kWalkOnSeconds}, {"easetype", "linear"}});

  // 4. Coming from here, the map never asks for a rating.
  MyGlobalValues::canOpanRatePanel = false;

  // 5. The switches as they were left.
  Sounds();
  // Both calls only apply the stored values. The SoundOnOff() and VFX_SoundOnOff() buttons are
  // what flip them, so opening the menu changes no setting.
  VFX_Sounds();

  // 6. Once the map has been seen, the story can be skipped.
  if (MyGlobalValues::canShowPlayButtonInStart && skip_Button)
    tween::scaleTo(skip_Button.get(), {{"scale", Vec3::one()}, {"time", kSpringInSeconds}, {"easetype", "spring"}});
}

void MainManu::update() {
  if (AdvertOverlay::backKeyForScene(*world())) {
    logInfo("MainManu: the back key quits the game");
    if (Application* app = services(*world()).application) app->quit();
  }
  Ads_Script* ads = Ads_Script::current.get();
  if (ads && ads->isBannerVisible && canPanelMove) {
    if (Node* panel = sidePanel.get()) {
      Vec3 p = panel->localPosition();
      // Moves down relative to where the panel stands, so y 40 becomes -60, and sets z to 0.
      panel->setLocalPosition({p.x, p.y - kBannerPanelDrop, 0});
    }
    // Without this the panel would sink another 100 units every frame while the banner is visible.
    // It is cleared even when there is no side panel, and nothing here moves the panel back when
    // the banner goes.
    canPanelMove = false;
  }
}

// --- buttons ---

void MainManu::Play() {
  SoundsManager::PlayVFX("Sounds/Click");
  startRoutine(LoadingScene());
}

Routine MainManu::LoadingScene() {
  Image* cover = loading.get();
  // Set before the fade begins, while the cover is still transparent, so that a second tap on play
  // cannot start another load.
  if (cover) cover->raycastTarget = true;  // no more taps reach the menu
  float a = 0;
  while (a < 1) {
    // The cover is looked up again each frame because it may have been destroyed while the routine
    // was waiting. The fade then runs on unseen and the map still loads.
    if ((cover = loading.get())) cover->color = Color(1, 1, 1, a);
    // At 60 frames per second each frame adds 0.05, so the fade takes about 20 frames. The last
    // alpha drawn stays just below 1.
    a += kLoadingFadeRate * time().deltaTime;
    co_await WaitEndOfFrame{};
  }
  world()->service<SceneManager>().loadScene(kSceneSelection);
}

void MainManu::Skip() {
  SoundsManager::PlayVFX("Sounds/Click");  // every tap is answered
  if (skip_Button)
    tween::scaleTo(skip_Button.get(), {{"scale", Vec3{}}, {"time", kSkipOutSeconds}, {"easetype", "linear"}});
  // The completion method belongs to this controller and not to the button being scaled, so the
  // target has to be given.
  if (playBtn)
    tween::scaleTo(playBtn.get(), {{"scale", Vec3::one()},
                                   {"time", kSpringInSeconds},
                                   {"easetype", "spring"},
                                   {"oncomplete", "PlayBtnAnimation"},
                                   {"oncompletetarget", node()}});
}

// Like, rate and share leave the game, so each asks a grown-up first (GrownUpCheck).

void MainManu::LikeUs() {
  SoundsManager::PlayVFX("Sounds/Click");
  // The address is read when the check is passed, not at the tap. Only the world is captured, so
  // opening it does not need this component.
  GrownUpCheck::ask(*this, [w = world()] { openAddress(*w, MyGlobalValues::likeUs); });
}

void MainManu::RateUs() {
  SoundsManager::PlayVFX("Sounds/Click");
  GrownUpCheck::ask(*this, [w = world()] { openAddress(*w, MyGlobalValues::rateUs); });
}

void MainManu::Shareus(SpritePtr icon) {
  SoundsManager::PlayVFX("Sounds/Click");
  // The answer comes many frames after the tap, so the controller is held by a reference that can
  // turn empty. If it is gone by then, nothing is shared.
  GrownUpCheck::ask(*this, [self = CompRef<MainManu>(node()->ref()), icon] {
    if (MainManu* m = self.get()) m->shareIcon(icon);
  });
}

void MainManu::shareIcon(SpritePtr icon) {
  Camera* cam = mainCamera(*world());
  // The share behaviour is looked for on the main camera at the moment of sharing, and its absence
  // only logs a warning.
  Test* share = cam ? cam->node()->getComponent<Test>() : nullptr;
  if (!share) {
    logOnce("MainManu:no-share", LogLevel::Warning, "MainManu: no share behaviour on the main camera");
    return;
  }
  // The game's icon goes out, never a capture of the screen: without a picture nothing is sent.
  TexturePtr pixels = spritePixels(icon);
  if (!pixels) {
    logOnce("MainManu:no-icon", LogLevel::Warning, "MainManu: the share button has no picture to share");
    return;
  }
  share->ShareScreenshotWithText(pixels);
}

void MainManu::SoundOnOff() {
  Preferences& prefs = services(*world()).prefs();
  // The stored value means "off" when it is 1. A stored 1 becomes 0 and the music starts; any
  // other value becomes 1 and it stops.
  prefs.setInt(kPrefSound, soundSwitch(prefs) == 1 ? 0 : 1);
  Sounds();
}

void MainManu::VFX_SoundOnOff() {
  Preferences& prefs = services(*world()).prefs();
  // Here too 0 means on, so a non-zero value is the "off" state being left.
  if (vfxSwitch(prefs) != 0) {
    prefs.setInt(kPrefVFX, 0);
    // A sample to let the player hear that effects are back. It comes after the preference is
    // written, so it plays with the switch already on.
    SoundsManager::PlayVFX("Sounds/Conversation/PrincessEntrance");
  } else {
    prefs.setInt(kPrefVFX, 1);
    // Cuts off effects that are still sounding, as the new setting alone is only a stored number.
    if (SoundsManager* m = SoundsManager::gameSounds.get()) m->StopVFX();
  }
  VFX_Sounds();
}

void MainManu::Sounds() {
  Image* mark = soundImg.get();
  // The music follows the preference even when the scene has no mark; only the picture is skipped.
  // The mark is hidden by alpha, which leaves its node active.
  if (soundSwitch(services(*world()).prefs()) == 1) {
    if (mark) mark->color = Color::white();
    if (SoundsManager* m = SoundsManager::gameSounds.get()) m->StopSounds();
  } else {
    SoundsManager::PlayMusic("Sounds/Conversation/Start");
    if (mark) mark->color = Color(1, 1, 1, 0);
  }
}

void MainManu::VFX_Sounds() {
  Node* sw = VFX_SoundImg.get();
  if (!sw) return;
  // This only updates the look; VFX_SoundOnOff() has already dealt with the sound. With a stored 1
  // the switch's own image turns transparent and its first child white, and with 0 the reverse, so
  // just one of them shows.
  bool off = vfxSwitch(services(*world()).prefs()) == 1;
  setPartColor(sw, off ? Color(1, 1, 1, 0) : Color::white());
  setPartColor(sw->child(0), off ? Color::white() : Color(1, 1, 1, 0));
}

GH_REGISTER(MainManu)

}  // namespace gh::game
