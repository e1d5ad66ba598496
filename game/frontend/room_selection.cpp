// RoomSelection: locks, room choice, resume and rate panels, toast, loading and wobbles.
#include "game/frontend/room_selection.h"

#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/ads/advert_overlay.h"
#include "game/ads/advert_service.h"
#include "game/audio/sound_manager.h"
#include "game/grownups/grown_ups_keeper.h"
#include "game/grownups/play_time_reminder.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "game/ui/frame_fade.h"
#include "game/ui/grown_up_check.h"
#include "game/ui/motion.h"

namespace gh::game {
namespace {

constexpr float kGardenTilt = 2;  // degrees either side
constexpr float kGardenFirstSeconds = 1;
constexpr float kGardenSwingSeconds = 2;
constexpr float kLabelTilt = 3;  // degrees either side
constexpr float kLabelFirstMin = 0.5f, kLabelFirstMax = 0.8f;
constexpr float kLabelSwingMin = 0.9f, kLabelSwingMax = 1.3f;
constexpr float kDialogSpringSeconds = 0.7f;
constexpr float kRatePanelSpringSeconds = 1;
constexpr float kPanelCloseSeconds = 0.5f;
constexpr float kStarSeconds = 2;
constexpr float kStarStagger = 0.1f;
constexpr float kLoadingFadeRate = 2;  // alpha per second: about half a second
constexpr float kLoadingHold = 0.3f;

Node* childOf(const NodeRef& n, size_t i) { return n ? n->child(i) : nullptr; }

Image* imageOf(const NodeRef& n) { return n ? n->getComponent<Image>() : nullptr; }

}  // namespace

void RoomSelection::describe(Reflect<RoomSelection>& r) {
  describeCastleGrounds(r);
  r.field("gardenButton", &RoomSelection::gardenButton);
  r.field("ratePanel", &RoomSelection::ratePanel);
  r.field("castle", &RoomSelection::castle);
  r.field("greetingSprites", &RoomSelection::greetingSprites);
  r.field("resumePanel", &RoomSelection::resumePanel);
  r.field("loading", &RoomSelection::loading);
  r.field("txt", &RoomSelection::txt);
  r.field("roomLocks", &RoomSelection::roomLocks);
  r.method("SelectedRoomType", &RoomSelection::SelectedRoomType);
  r.method("ResumeSelectedRoom", &RoomSelection::ResumeSelectedRoom);
  r.method("DontResume", &RoomSelection::DontResume);
  r.method("HideResumePanel", &RoomSelection::HideResumePanel);
  r.method("YesGoingToRate", &RoomSelection::YesGoingToRate);
  r.method("NotGoingForRate", &RoomSelection::NotGoingForRate);
  r.method("BackToMainMenu", &RoomSelection::BackToMainMenu);
  r.method("ActiveRatePanel", &RoomSelection::ActiveRatePanel);
  r.method("ActiveStars", &RoomSelection::ActiveStars);
  r.method("GardenBtnAnimation", &RoomSelection::GardenBtnAnimation);
  r.method("TextAnimation", &RoomSelection::TextAnimation);
  r.method("SayFinishTheOpenRoom", &RoomSelection::SayFinishTheOpenRoom);
  r.method("LoadScene", &RoomSelection::LoadScene);
  r.method("FadingPanel", &RoomSelection::FadingPanel);
}

Node* RoomSelection::label(size_t room) const {
  Node* entry = childOf(castle, room);
  Node* holder = entry ? entry->child(0) : nullptr;
  return holder ? holder->child(0) : nullptr;
}

void RoomSelection::start() {
  Preferences& prefs = services(*world()).prefs();
  Random& rnd = world()->random();

  // 1. Locks: a room whose entry is "0" is open.
  roomLocks = splitRoomProgress(roomProgress(prefs));
  for (size_t i = 1; i <= 3 && i < roomLocks.size(); ++i) {
    if (roomLocks[i] != "0") continue;
    Node* entry = childOf(castle, i);
    Node* holder = entry ? entry->child(0) : nullptr;
    if (Node* lock = holder ? holder->child(1) : nullptr) lock->setActive(false);
  }

  // 2.-5. The parrot, the clouds and the butterfly.
  takeParrotFromNest();
  startParrot();
  FirstCloudRepeatAnimation();
  SecondCloudRepeatAnimation();
  startButterfly();

  // 6. The garden button starts to swing (not with reduced motion).
  const bool still = motionReduced(*world());
  if (Node* garden = still ? nullptr : gardenButton.get())
    tween::rotateTo(garden, {{"z", -kGardenTilt},
                             {"time", kGardenFirstSeconds},
                             {"easetype", "linear"},
                             {"oncomplete", "GardenBtnAnimation"},
                             {"oncompletetarget", node()}});

  // 7. The rate panel, when coming back from one of the first two rooms since start-up.
  if (rated(prefs) == 0 && (GameState::rateCount == 1 || GameState::rateCount == 2) &&
      GameState::canOpenRatePanel)
    ActiveRatePanel();

  // 8. The map's music, except on the first visit from the main menu, whose music goes on.
  if (!GameState::isComingFromMainMenu || GameState::canShowPlayButtonInStart) {
    SoundManager::PlayMusic("Sounds/Conversation/BackToLoop");
    GameState::isComingFromMainMenu = true;
  }

  // 9. Every room label wobbles, each at its own pace.
  size_t entries = castle ? castle->childCount() : 0;
  for (size_t i = 0; i + 1 < entries && !still; ++i) {
    Node* l = label(i);
    if (!l) continue;
    tween::rotateTo(l, {{"z", kLabelTilt},
                        {"time", rnd.range(kLabelFirstMin, kLabelFirstMax)},
                        {"easetype", "linear"},
                        {"oncomplete", "TextAnimation"},
                        {"oncompletetarget", node()},
                        {"oncompleteparams", NodeRef(l)}});
  }

  // 10.
  GameState::greetingSprites = greetingSprites;
  GameState::canShowPlayButtonInStart = true;

  // A play-time rest that is due covers the map until a grown-up ends it.
  if (Node* keeper = ensureGrownUpsKeeper(*world()))
    if (auto* reminder = keeper->getComponent<PlayTimeReminder>()) reminder->showOnMap(*this);
}

void RoomSelection::update() {
  if (AdvertOverlay::backKeyForScene(*world())) BackToMainMenu();
}

// --- wobbles ---

void RoomSelection::GardenBtnAnimation() {
  if (Node* garden = gardenButton.get())
    tween::rotateTo(
        garden, {{"z", kGardenTilt}, {"time", kGardenSwingSeconds}, {"easetype", "linear"}, {"looptype", "pingPong"}});
}

void RoomSelection::TextAnimation(NodeRef textToAnimate) {
  if (Node* l = textToAnimate.get())
    tween::rotateTo(l, {{"z", -kLabelTilt},
                        {"time", world()->random().range(kLabelSwingMin, kLabelSwingMax)},
                        {"easetype", "linear"},
                        {"looptype", "pingPong"}});
}

// --- choosing a room ---

void RoomSelection::SelectedRoomType(int scene) {
  GameState::selectedRoom = roomOfBuildIndex(scene);
  SoundManager::PlayVFX("Sounds/Click");
  int room = GameState::selectedRoom;
  if (!isRoomNumber(room)) {
    logWarning("RoomSelection: no room has build index " + std::to_string(scene));
    return;
  }
  if (GameState::isCleaningDone[static_cast<size_t>(room)]) {
    // Finished since start-up: ask whether to go on decorating or clean again.
    if (Node* dialog = childOf(resumePanel, 0))
      tween::scaleTo(dialog, {{"scale", Vec3::one()}, {"time", kDialogSpringSeconds}, {"easetype", "spring"}});
    if (resumeFade_) stopRoutine(resumeFade_);
    resumeFade_ = startRoutine(FadingPanel(resumePanel));
    // The question is said too: the dialog's text is for grown-ups, its pictures for the child.
    SoundManager::PlayVoice(kResumeVoice);
    return;
  }
  if (isRoomLockedBy(roomLocks, room)) {
    answerLocked(room);
    return;
  }
  startRoutine(LoadScene(scene));
}

Node* RoomSelection::lockOf(int room) const {
  Node* entry = childOf(castle, static_cast<size_t>(room));
  Node* holder = entry ? entry->child(0) : nullptr;
  return holder ? holder->child(1) : nullptr;
}

void RoomSelection::answerLocked(int room) {
  showToast(kLockedToast, kLockedToastSeconds);
  SoundManager::PlayVFX(kLockedSound);
  // For a child who cannot read the toast: the lock shakes and a voice says what to do.
  if (Node* lock = motionReduced(*world()) ? nullptr : lockOf(room)) {
    tween::stop(lock, TweenKind::Rotation);
    lock->setLocalEuler({0, 0, 0});
    tween::rotateTo(lock, {{"z", kLockWiggleDegrees}, {"time", kLockWiggleSeconds}, {"easetype", "punch"}});
  }
  invoke("SayFinishTheOpenRoom", kLockedVoiceDelay);
}

void RoomSelection::SayFinishTheOpenRoom() { SoundManager::PlayVFX(kLockedVoice); }

void RoomSelection::ResumeSelectedRoom() {
  SoundManager::PlayVFX("Sounds/Click");
  startRoutine(LoadScene(buildIndexOfRoom(GameState::selectedRoom)));
}

void RoomSelection::DontResume() {
  SoundManager::PlayVFX("Sounds/Click");
  int room = GameState::selectedRoom;
  if (isRoomNumber(room)) GameState::isCleaningDone[static_cast<size_t>(room)] = false;
  startRoutine(LoadScene(buildIndexOfRoom(room)));
}

void RoomSelection::closePanel(Node* panel, Node* dialog, RoutineHandle& fade) {
  // The backdrop's fade-in may still run (a panel closed quickly): it stops first, or it
  // would dim the map again.
  if (fade) stopRoutine(fade);
  fade = {};
  if (Image* backdrop = panel ? panel->getComponent<Image>() : nullptr) {
    backdrop->raycastTarget = false;
    backdrop->color.a = 0;
  }
  if (dialog) tween::scaleTo(dialog, {{"scale", Vec3{}}, {"time", kPanelCloseSeconds}, {"easetype", "linear"}});
}

void RoomSelection::HideResumePanel() {
  SoundManager::PlayVFX("Sounds/Click");
  closePanel(resumePanel.get(), childOf(resumePanel, 0), resumeFade_);
}

Routine RoomSelection::LoadScene(int scene) {
  if (Image* cover = loading.get()) cover->raycastTarget = true;
  for (FrameFade fade(*this, 0, 1, kLoadingFadeRate); fade.next();) {
    const float a = fade.value();
    if (Image* cover = loading.get()) cover->color = Color(1, 1, 1, a);
    co_await WaitEndOfFrame{};
  }
  SceneManager& scenes = world()->service<SceneManager>();
  // A room whose scene is not there (not built, or its file missing) cannot be entered: the
  // map comes back and answers as for a locked room, instead of staying under the cover.
  if (scenes.fileOf(scenes.sceneNameAt(scene)).empty()) {
    logWarning("RoomSelection: no scene file for build index " + std::to_string(scene));
    co_await WaitSeconds{kLoadingHold};
    SoundManager::PlayVFX(kLockedSound);
    for (FrameFade fade(*this, loading ? loading->color.a : 0, 0, kLoadingFadeRate); fade.next();) {
      const float a = fade.value();
      if (Image* cover = loading.get()) cover->color = Color(1, 1, 1, a);
      co_await WaitEndOfFrame{};
    }
    if (Image* cover = loading.get()) {
      cover->color = Color(1, 1, 1, 0);
      cover->raycastTarget = false;
    }
    co_return;
  }
  GameState::isComingFromMainMenu = false;
  GameState::rateCount += 1;
  co_await WaitSeconds{kLoadingHold};
  scenes.loadScene(scene);
}

Routine RoomSelection::FadingPanel(NodeRef panel) {
  if (Image* backdrop = imageOf(panel)) backdrop->raycastTarget = true;
  // The panel's own red, green and blue stay; only the alpha rises, to just below 0.7.
  for (FrameFade fade(*this, 0, kBackdropAlpha, 1); fade.next();) {
    if (Image* backdrop = imageOf(panel)) backdrop->color.a = fade.value();
    co_await WaitEndOfFrame{};
  }
}

// --- the rate panel ---

void RoomSelection::ActiveRatePanel() {
  if (Node* panel = childOf(ratePanel, 0))
    tween::scaleTo(panel, {{"scale", Vec3::one()},
                           {"time", kRatePanelSpringSeconds},
                           {"easetype", "spring"},
                           {"oncomplete", "ActiveStars"},
                           {"oncompletetarget", node()}});
  if (rateFade_) stopRoutine(rateFade_);
  rateFade_ = startRoutine(FadingPanel(ratePanel));
  SoundManager::PlayVoice(kRateVoice);
}

void RoomSelection::ActiveStars() {
  Node* panel = childOf(ratePanel, 0);
  Node* stars = panel ? panel->child(0) : nullptr;
  if (!stars) return;
  for (size_t k = 0; k < stars->childCount(); ++k)
    tween::scaleTo(stars->child(k), {{"scale", Vec3::one()},
                                     {"time", kStarSeconds},
                                     {"easetype", "spring"},
                                     {"delay", kStarStagger * static_cast<float>(k)}});
}

void RoomSelection::YesGoingToRate() {
  // The store is outside the game: a grown-up answers first; until then the panel stays.
  SoundManager::PlayVFX("Sounds/Click");
  GrownUpCheck::ask(*this, [self = CompRef<RoomSelection>(node()->ref())] {
    if (RoomSelection* r = self.get()) r->goRate();
  });
}

void RoomSelection::goRate() {
  services(*world()).prefs().setInt(kPrefRated, 1);
  NotGoingForRate();  // the click and the closing
  if (Application* app = services(*world()).application) app->openURL(GameState::rateUs);
}

void RoomSelection::NotGoingForRate() {
  SoundManager::PlayVFX("Sounds/Click");
  closePanel(ratePanel.get(), childOf(ratePanel, 0), rateFade_);
}

// --- the toast ---

void RoomSelection::showToast(std::string text, float duration) {
  // One toast at a time: a new one takes the label over and starts its timing again.
  if (toast_) stopRoutine(toast_);
  toast_ = startRoutine(ShowToastRoutine(std::move(text), duration));
}

Routine RoomSelection::ShowToastRoutine(std::string text, float duration) {
  Text* label = txt.get();
  if (!label) co_return;
  NodeRef labelNode = label->node();
  // The label's own colour, taken before the first of several toasts in a row.
  if (!toastShowing_) toastColour_ = label->color;
  toastShowing_ = true;
  label->text = text;
  label->setEnabled(true);
  // The pill behind the text (an image on the label's parent) follows the text's alpha, so
  // that the black words stand out over the map.
  auto paint = [&](float alpha) {
    Node* n = labelNode.get();
    if (!n) return;
    if (Text* t = n->getComponent<Text>()) t->color = Color(0, 0, 0, alpha);
    if (Image* pill = n->parent() ? n->parent()->getComponent<Image>() : nullptr)
      pill->color.a = alpha * kToastPillAlpha;
  };
  for (FrameFade fade(*this, 0, kToastFadeSeconds, 1); fade.next();) {
    const float t = fade.value();
    paint(t / kToastFadeSeconds);
    co_await WaitEndOfFrame{};
  }
  paint(1);
  for (float t = 0; t < duration; t += time().deltaTime) co_await WaitEndOfFrame{};
  for (FrameFade fade(*this, 0, kToastFadeSeconds, 1); fade.next();) {
    const float t = fade.value();
    paint(1 - t / kToastFadeSeconds);
    co_await WaitEndOfFrame{};
  }
  paint(0);
  if (Node* n = labelNode.get()) {
    if (Text* t = n->getComponent<Text>()) {
      t->setEnabled(false);
      t->color = toastColour_;
    }
  }
  toastShowing_ = false;
  toast_ = {};
}

void RoomSelection::BackToMainMenu() {
  if (AdvertService* ads = AdvertService::current.get()) ads->ShowInterstitialAd();
  world()->service<SceneManager>().loadScene(kSceneMainMenu);
}

GH_REGISTER(RoomSelection)

}  // namespace gh::game
