// GrownUpsCorner: building the layer and what each control does. See grown_ups_corner.h.
#include "game/ui/grown_ups_corner.h"

#include <algorithm>

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/ui/play_time_reminder.h"
#include "game/ui/screen_layer.h"

namespace gh::game {

namespace {
// Builds the settings layer in code and ties each control to a method by its name. A tap on a
// volume step, a switch or a reminder choice runs a method that writes a preference and then calls
// show(), which repaints the controls from the preferences, so no control keeps a value of its
// own. "Start again" works as a pair of buttons, the first only uncovering the second, and Close
// takes the layer down. The node references that show() and lateUpdate() read are filled by
// build(), which open() therefore runs as soon as the component is on its node.
constexpr int kSortingOrder = 1900;  // over the scene and its adverts, under a grown-up check
constexpr float kPanelWidth = 1700, kPanelHeight = 960;
// Row n of the controls lies at kRowTop - n * kRowStep: music at 270, the switches from n = 2 at
// 60, "Start again" with n = 6 at -360. The panel's lower edge is at -480.
constexpr float kRowX = -790, kControlX = -420, kRowTop = 270, kRowStep = 105;
constexpr float kStepSize = 70, kStepSpacing = 90, kBoxSize = 80;
const Color kInk{0x5A / 255.0f, 0x3D / 255.0f, 0x6B / 255.0f, 1};
const Color kStepOn{0x7F / 255.0f, 0xDD / 255.0f, 0xB5 / 255.0f, 1};
const Color kStepOff{0.88f, 0.85f, 0.92f, 1};
// The labels, the keys and the cases of switchOn() share one index, which the "Switch" binding
// also carries. Reordering one alone would make a box flip a setting other than the one beside it.
const char* const kSwitchLabels[] = {"Reduce motion", "Grown-up check", "Start at the play button"};
const char* const kSwitchKeys[] = {kPrefReduceMotion, kPrefGrownUpCheck, kPrefStartAtPlay};


// The box is 520 wide and placed by its middle, so an offset of half that, 260, starts the writing
// of every row at kRowX.
Node* label(Node* parent, const std::string& text, float y) {
  Node* l = parent->createChild(text);
  l->setLocalPosition({kRowX + 260, y, 0});
  addLayerText(l, text, 520, 90, 40, kInk)->alignment = TextAnchor::MiddleLeft;
  return l;
}

// Any index but 0 and 1 reads as start at play, so callers keep to 0 to 2.
bool switchOn(const Preferences& p, int which) {
  switch (which) {
    case 0: return reduceMotion(p);
    case 1: return grownUpCheckOn(p);
    default: return startAtPlay(p);
  }
}
}  // namespace

const char* GrownUpsCorner::parentsText() {
  return "For parents\n"
         "What the game keeps: which rooms are open, these settings and the colour-by-number "
         "pictures, in the game's own folder on this computer (~/.local/share/Glimmerhall). "
         "Nothing is sent anywhere: no accounts, no analytics, no network.\n"
         "Adverts are the game's own house notes, shown offline.\n"
         "Saved pictures go to the album \"Glimmerhall\" in your Pictures folder.\n"
         "The grown-up check guards everything that leaves the game.";
}

// The bindings in build() give these names as strings, so a method renamed here has to be renamed
// there too.
void GrownUpsCorner::describe(Reflect<GrownUpsCorner>& r) {
  r.method("MusicVolume", &GrownUpsCorner::MusicVolume);
  r.method("EffectsVolume", &GrownUpsCorner::EffectsVolume);
  r.method("Switch", &GrownUpsCorner::Switch);
  r.method("StartAgain", &GrownUpsCorner::StartAgain);
  r.method("PlayReminder", &GrownUpsCorner::PlayReminder);
  r.method("ConfirmStartAgain", &GrownUpsCorner::ConfirmStartAgain);
  r.method("Close", &GrownUpsCorner::Close);
}

// A root that is switched off or being destroyed does not count, so a corner just closed does not
// keep a new one from opening.
GrownUpsCorner* GrownUpsCorner::showing(World& world) {
  for (Scene* s : world.scenes())
    if (Node* root = s->findRoot(kRootName); root && !root->isDestroying() && root->activeSelf())
      return root->getComponent<GrownUpsCorner>();
  return nullptr;
}

// Does nothing without a world or a scene, or while a corner is already showing, so a double tap
// still gives one layer.
void GrownUpsCorner::open(Component& from) {
  World* world = from.world();
  Scene* scene = from.node() ? from.node()->scene() : nullptr;
  if (!world || !scene || showing(*world)) return;
  Node* root = scene->createRoot(kRootName);
  root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  root->addComponent<GrownUpsCorner>()->build();
  logInfo("GrownUpsCorner: shown");
}

void GrownUpsCorner::build() {
  World& w = *world();
  Node* root = node();
  root->setLocalScale(Vec3::one() * kScreenLayerScale);
  Node* backdrop = root->createChild("Backdrop");
  addLayerImage(w, backdrop, "UI/Backdrops/Dim", 2 * kScreenLayerHalfHeight * 16 / 9, 2 * kScreenLayerHalfHeight, true)->color =
      Color(1, 1, 1, 0.85f);
  Node* panel = root->createChild("Panel");
  addLayerImage(w, panel, "UI/Grown Ups/Panel", kPanelWidth, kPanelHeight, true);
  Node* title = panel->createChild("Title");
  title->setLocalPosition({0, 395, 0});
  addLayerText(title, "Grown-ups' corner", 1000, 100, 56, Color::white());

  // Makes one volume row and returns the node holding its steps. The steps are created in order,
  // so a step's child index is its volume step, which show() relies on when it colours them.
  auto scale = [&](const char* name, const char* method, float y) {
    label(panel, name, y);
    Node* steps = panel->createChild(std::string(name) + " Steps");
    steps->setLocalPosition({kControlX, y, 0});
    for (int k = 0; k < kSteps; ++k) {
      Node* s = steps->createChild("Step " + std::to_string(k));
      // Each step a little taller than the one before, as a volume mark is.
      const float h = kStepSize * (0.5f + 0.5f * static_cast<float>(k) / (kSteps - 1));
      // Shorter steps are lowered by half of what they lack, so all stand on one line: step 0 is
      // 35 high and sits at -17.5, step 4 is 70 high and sits at 0, and both end at -35.
      s->setLocalPosition({static_cast<float>(k) * kStepSpacing, (h - kStepSize) / 2, 0});
      addLayerImage(w, s, "UI/Backdrops/Plain", kStepSize, h, true);
      s->addComponent<Button>()->addBinding({root->ref(), method, Value(k)});
    }
    return steps;
  };
  music_ = scale("Music", "MusicVolume", kRowTop);
  effects_ = scale("Sound effects", "EffectsVolume", kRowTop - kRowStep);

  Node* switches = panel->createChild("Switches");
  for (int i = 0; i < 3; ++i) {
    const float y = kRowTop - kRowStep * static_cast<float>(2 + i);
    label(panel, kSwitchLabels[i], y);
    Node* box = switches->createChild(kSwitchLabels[i]);
    box->setLocalPosition({kControlX + 2 * kStepSpacing, y, 0});
    addLayerImage(w, box, "UI/Pixel Art/Check Box", kBoxSize, kBoxSize, true);
    box->addComponent<Button>()->addBinding({root->ref(), "Switch", Value(i)});
    // show() finds the mark as child 0 of its box, so nothing else may be created under the box
    // before it.
    addLayerImage(w, box->createChild("Check"), "UI/Pixel Art/Check", kBoxSize, kBoxSize, false);
  }
  switches_ = switches;

  const float reminderY = kRowTop - kRowStep * 5;
  label(panel, "Play-time reminder", reminderY);
  Node* reminder = panel->createChild("Reminder");
  reminder->setLocalPosition({kControlX, reminderY, 0});
  for (int i = 0; i < 4; ++i) {
    Node* choice = reminder->createChild("Choice " + std::to_string(i));
    choice->setLocalPosition({static_cast<float>(i) * 110, 0, 0});
    addLayerImage(w, choice, "UI/Backdrops/Plain", 100, 70, true);
    choice->addComponent<Button>()->addBinding({root->ref(), "PlayReminder", Value(i)});
    // The binding carries the index of the choice, not its minutes; 0 minutes is the choice shown
    // as "off".
    const int minutes = PlayTimeReminder::kChoices[i];
    addLayerText(choice->createChild("Label"), minutes ? std::to_string(minutes) + " min" : "off", 100, 70, 30, kInk);
  }
  reminder_ = reminder;

  const float againY = kRowTop - kRowStep * 6;
  label(panel, "Start again", againY);
  Node* again = panel->createChild("Start Again");
  again->setLocalPosition({kControlX + 2 * kStepSpacing, againY, 0});
  addLayerImage(w, again, "UI/Buttons/Restart", 100, 100, true);
  again->addComponent<Button>()->addBinding({root->ref(), "StartAgain", {}});
  Node* confirm = panel->createChild("Confirm Start Again");
  confirm->setLocalPosition({kControlX + 4.5f * kStepSpacing, againY, 0});
  addLayerImage(w, confirm, "UI/Buttons/Yes", 100, 100, true);
  confirm->addComponent<Button>()->addBinding({root->ref(), "ConfirmStartAgain", {}});
  Node* confirmText = confirm->createChild("Label");
  confirmText->setLocalPosition({0, -75, 0});
  addLayerText(confirmText, "Really? (the album stays)", 420, 50, 28, kInk);
  // Stays hidden until StartAgain(), so one stray tap cannot reset anything.
  confirm->setActive(false);
  confirm_ = confirm;

  Node* parents = panel->createChild("For Parents");
  parents->setLocalPosition({470, -60, 0});
  addLayerText(parents, parentsText(), 660, 640, 30, kInk)->alignment = TextAnchor::UpperLeft;

  Node* close = panel->createChild("Close");
  close->setLocalPosition({760, 390, 0});
  addLayerImage(w, close, "UI/Buttons/Close", 130, 130, true);
  close->addComponent<Button>()->addBinding({root->ref(), "Close", {}});
  backdrop_ = backdrop;
  // Both calls need the references set above. They give the controls their colours and the
  // backdrop its width now, without waiting for a tap or the next lateUpdate().
  show();
  lateUpdate();
}

void GrownUpsCorner::show() {
  const Preferences& p = services(*world()).prefs();
  auto fill = [](Node* steps, float volume) {
    if (!steps) return;
    // Rounds to the nearest step: a volume of 0.75 gives 0.75 * 4 + 0.5 = 3.5, so 3, and steps 0
    // to 3 light up. At 0 the test for lit > 0 leaves even step 0 unlit, so silence shows as an
    // empty scale.
    const int lit = static_cast<int>(volume * (kSteps - 1) + 0.5f);
    for (size_t k = 0; k < steps->childCount(); ++k)
      if (auto* img = steps->child(k)->getComponent<Image>()) img->color = static_cast<int>(k) <= lit && lit > 0 ? kStepOn : kStepOff;
  };
  fill(music_.get(), musicVolume(p));
  fill(effects_.get(), effectsVolume(p));
  // Compares minutes, not indexes, so a stored number that is none of the choices lights none of
  // them.
  if (Node* r = reminder_.get())
    for (size_t i = 0; i < r->childCount() && i < 4; ++i)
      if (auto* img = r->child(i)->getComponent<Image>())
        img->color = PlayTimeReminder::kChoices[i] == playReminderMinutes(p) ? kStepOn : kStepOff;
  if (Node* s = switches_.get())
    for (size_t i = 0; i < s->childCount() && i < 3; ++i)
      if (Node* check = s->child(i)->child(0)) check->setActive(switchOn(p, static_cast<int>(i)));
}

// Stores a percentage: a step outside the scale is clamped first, then step 3 becomes 3 * 100 / 4
// = 75. Multiplying before dividing matters, as 3 / 4 in whole numbers would be 0.
void GrownUpsCorner::MusicVolume(int step) {
  services(*world()).prefs().setInt(kPrefMusicVolume, std::clamp(step, 0, kSteps - 1) * 100 / (kSteps - 1));
  // With no sound manager the choice is still stored. It is stored first so that applyVolumes()
  // comes after the change.
  if (SoundManager* m = SoundManager::gameSounds.get()) m->applyVolumes();
  SoundManager::PlayVFX("Sounds/Click");
  show();
}

void GrownUpsCorner::EffectsVolume(int step) {
  services(*world()).prefs().setInt(kPrefEffectsVolume, std::clamp(step, 0, kSteps - 1) * 100 / (kSteps - 1));
  if (SoundManager* m = SoundManager::gameSounds.get()) m->applyVolumes();
  SoundManager::PlayVFX("Sounds/Click");  // heard at the new volume
  show();
}

void GrownUpsCorner::Switch(int which) {
  // The index goes straight into kSwitchKeys, which has three entries.
  if (which < 0 || which > 2) return;
  Preferences& p = services(*world()).prefs();
  // Flips what switchOn() reports, the same reading that show() draws, so a tap always turns over
  // the state the grown-up sees.
  p.setInt(kSwitchKeys[which], switchOn(p, which) ? 0 : 1);
  SoundManager::PlayVFX("Sounds/Click");
  show();
}

void GrownUpsCorner::PlayReminder(int choice) {
  if (choice < 0 || choice > 3) return;
  // The reminder adds up play time even while it is off. Without the reset below, choosing 15
  // minutes after 40 minutes of play would start a rest at once.
  services(*world()).prefs().setInt(kPrefPlayReminder, PlayTimeReminder::kChoices[choice]);
  // The clock starts afresh from the choice.
  if (PlayTimeReminder* r = PlayTimeReminder::ensure(*world())) r->played = 0;
  SoundManager::PlayVFX("Sounds/Click");
  show();
}

void GrownUpsCorner::StartAgain() {
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* c = confirm_.get()) c->setActive(true);
}

// Does not check that StartAgain() came first; its button being inactive until then is what asks
// for the second tap. Hiding the button again at the end means another reset takes both taps too.
void GrownUpsCorner::ConfirmStartAgain() {
  GameServices& s = services(*world());
  const int removed = s.application ? resetProgress(s.prefs(), s.application->persistentDataPath()) : 0;
  // This run forgets the rooms finished and decorated too.
  GameState::isCleaningDone = {};
  GameState::decorationRecords = GameState::initialDecorationRecords();
  GameState::castleDoorSprite = 0;
  logInfo("GrownUpsCorner: progress reset (" + std::to_string(removed) + " picture files); the album stays");
  SoundManager::PlayVFX("Sounds/Bell Transition");
  if (Node* c = confirm_.get()) c->setActive(false);
}

void GrownUpsCorner::Close() {
  SoundManager::PlayVFX("Sounds/Click");
  // Switched off before it is destroyed, so showing() passes over it from here on.
  node()->setActive(false);
  world()->destroy(node());
}

// Runs each frame so that the layer stays with the camera and the backdrop takes the width it
// reports, in place of the 16:9 width from build(). A width of 0 or less leaves the backdrop as it
// was.
void GrownUpsCorner::lateUpdate() {
  float width = followMainCamera(*node(), *world());
  if (width <= 0) return;
  if (Node* b = backdrop_.get())
    if (auto* img = b->getComponent<Image>()) img->width = width;
}

GH_REGISTER(GrownUpsCorner)

}  // namespace gh::game
