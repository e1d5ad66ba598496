// GrownUpsCorner: building the panel, and what each control does.
#include "game/grownups/grown_ups_corner.h"

#include <filesystem>
#include <system_error>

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
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/main_menu.h"
#include "game/grownups/grown_ups_keeper.h"
#include "game/grownups/kept_rooms.h"
#include "game/grownups/layer_parts.h"
#include "game/grownups/play_time_reminder.h"
#include "game/grownups/volume_slider.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/ui/grown_up_check.h"
#include "game/ui/motion.h"
#include "game/ui/screen_layer.h"

namespace gh::game {
namespace {

// Under the grown-up check (2000), which the corner itself never needs to cover.
constexpr int kSortingOrder = 1900;
// Below the corner's 1900, so the open panel and its backdrop draw over the gear.
constexpr int kGearSortingOrder = 900;
const Color kBackdropTint{0.35f, 0.28f, 0.45f, 0.55f};
const Color kNoteInk{0x8A / 255.0f, 0x6F / 255.0f, 0x9C / 255.0f, 1};  // Ink Soft

// Layout in UI units (one per pixel of the 1920 x 1080 design); the panel fits a 4:3 screen.
// It sits a little low, clear of a banner advert at the top of the screen.
constexpr float kPanelWidth = 1380, kPanelHeight = 920;
// From the screen's centre, the panel's top edge lies at -45 + 460 = 415, which leaves 125 units
// under the screen's top edge at 540; the bottom edge at -505 leaves 35.
constexpr Vec3 kPanelPosition{0, -45, 0};
constexpr Vec3 kTitlePosition{0, 392, 0};
constexpr Vec3 kClosePosition{610, 392, 0};
constexpr float kCloseSize = 130;
// Measured from the panel's centre. The left column runs from -640 to -10 and the right one from
// 10 to 640, so there are 20 units between them and 50 to each side of the panel.
constexpr float kLeftColumn = -640, kRightColumn = 10;  // left edge of each column
constexpr float kColumnWidth = 630;
constexpr float kLabelSize = 36, kSmallSize = 28;
constexpr float kSwitchLabelIndent = 170;  // a switch first, then its label and note
constexpr float kSwitchWidth = 150, kSwitchHeight = 84;
constexpr float kSliderWidth = 440, kSliderHeight = 44, kKnobSize = 84;
// The spacing goes from centre to centre: 136 less the width of 120 leaves a gap of 16 between
// neighbours.
constexpr float kChoiceWidth = 120, kChoiceHeight = 84, kChoiceSpacing = 136;
constexpr float kWideWidth = 560, kWideHeight = 104;
constexpr float kGearSize = 110;
constexpr float kGearMargin = 80;

// The key does three jobs: it is the preference's name, the name of the row's node, and the
// argument its button passes to Toggle. x is the left edge of the column and y the middle of the
// row.
struct SwitchRow {
  const char* key;
  const char* label;
  const char* note;
  float x, y;
};
// build() makes a row for each entry, showSwitches() redraws them, and Toggle() refuses a key that
// is not listed here. A new entry therefore gets a working switch, but a default other than off
// goes in switchDefault() and any immediate effect in Toggle().
constexpr SwitchRow kSwitches[] = {
    {kPrefReduceMotion, "Reduce motion", "no shakes, wiggles or flashes", kLeftColumn, -80},
    {kPrefGrownUpCheck, "Grown-up check", "before anything leaves the game", kRightColumn, 280},
    {kPrefStartAtPlayButton, "Start at the play button", "the story can be skipped at once", kRightColumn, 160},
    {kPrefKeepDecoratedRooms, "Keep the decorated rooms", "kept after a restart", kRightColumn, 40},
};

// The value of a switch nobody has touched yet. Drawing and toggling must both use it: otherwise
// an untouched grown-up check could show as on while the first tap turned it on again instead of
// off.
int switchDefault(const std::string& key) { return key == kPrefGrownUpCheck ? 1 : 0; }

// The caller gives the middle of the text's left edge, while a node is placed by its centre, hence
// the half width: a left edge of -600 with a width of 1200 puts the node at x = 0. The z of
// leftMiddle is ignored.
Node* addText(Node* parent, const std::string& name, Vec3 leftMiddle, float width, float height,
              const std::string& text, float size, TextAnchor align = TextAnchor::MiddleLeft,
              Color colour = kCornerInk) {
  Node* n = parent->createChild(name);
  n->setLocalPosition({leftMiddle.x + width / 2, leftMiddle.y, 0});
  addLabel(n, text, width, height, size, colour)->alignment = align;
  return n;
}

// Pixel-art progress files: "<room>/<picture>grey.png" in the data folder (PixelArtPicture).
void removePictureProgress(World& world) {
  Application* app = services(world).application;
  // With an empty data path the folder below would become a relative "0", "1" and so on, and the
  // deletion would run in the working directory.
  if (!app || app->persistentDataPath().empty()) return;
  for (int room = 0; room < kRoomCount; ++room) {
    std::error_code ec;
    std::filesystem::path folder = app->persistentDataPath() / std::to_string(room);
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      std::string name = entry.path().filename().string();
      // The name must be longer than the eight characters of the suffix, so a file called just
      // "grey.png" stays. Other files in the room's folder are left alone, and a file that cannot
      // be removed is passed over without an error.
      if (name.size() > 8 && name.compare(name.size() - 8, 8, "grey.png") == 0) std::filesystem::remove(entry.path(), ec);
    }
  }
}

}  // namespace

// Buttons call these methods by name, so each string here has to match the one build() gives to
// addButton.
void GrownUpsCorner::describe(Reflect<GrownUpsCorner>& r) {
  r.method("Toggle", &GrownUpsCorner::Toggle);
  r.method("SetReminder", &GrownUpsCorner::SetReminder);
  r.method("AskReset", &GrownUpsCorner::AskReset);
  r.method("ConfirmReset", &GrownUpsCorner::ConfirmReset);
  r.method("CancelReset", &GrownUpsCorner::CancelReset);
  r.method("ShowKeeps", &GrownUpsCorner::ShowKeeps);
  r.method("HideKeeps", &GrownUpsCorner::HideKeeps);
  r.method("Close", &GrownUpsCorner::Close);
}

// This text is a promise to parents, written by hand: whoever makes the game store something new,
// or store it elsewhere, has to change it here too. An empty folder name is replaced by a sentence
// saying that nothing is kept.
std::string GrownUpsCorner::keepsText(const std::string& dataFolder) {
  return "Only its own progress: which rooms are open, the sound switches and volumes, these "
         "settings, the rating answer and the colour-by-number pictures, in one folder on this "
         "computer:\n" +
         (dataFolder.empty() ? std::string("(no folder: nothing is kept)") : dataFolder) +
         "\n\nNothing is sent anywhere: no accounts, no analytics, no network code. Adverts are "
         "the game's own house adverts, shown offline.\n\nSaved pictures (room snapshots, "
         "finished colourings) go to the Glimmerhall album in your Pictures folder; a reset "
         "leaves them there. \"Share\" puts a copy in the Shared folder above.";
}

// The gear gets a root and canvas of its own in the host's scene, so it does not depend on the
// menu's layout. The host's node receives the click, so `method` must be a name that one of its
// components registers.
Node* GrownUpsCorner::addGear(Component& host, const char* method) {
  Scene* scene = host.node()->scene();
  Node* root = scene->createRoot(kGearRootName);
  root->addComponent<Canvas>()->sortingOrder = kGearSortingOrder;
  root->setLocalScale(Vec3::one() * kScreenLayerScale);
  Node* gear = addButton(root, "Gear", {}, "UI/Grown Ups/Gear", kGearSize, kGearSize, host.node(), method);
  auto* follower = root->addComponent<ScreenLayerFollower>();
  follower->pinned = NodeRef(gear);
  follower->pinInset = {kGearMargin, kGearMargin};
  // Run once by hand so that the gear is pinned to its corner at once, without waiting for the
  // follower's first turn in the frame.
  follower->lateUpdate();
  return gear;
}

// Nothing is built until the check is passed. The callback holds the world and the scene instead
// of `from`, so it does not need the asking component any more when the answer comes.
void GrownUpsCorner::open(Component& from) {
  World* world = from.world();
  if (!world || !from.node()) return;
  GrownUpCheck::ask(from, [world, scene = from.node()->scene()] {
    // Every scene is searched, because the corner may have been opened from another one. A root
    // already being destroyed does not count, so the corner can be opened again right after it was
    // closed.
    for (Scene* s : world->scenes())
      if (Node* r = s->findRoot(kRootName); r && !r->isDestroying()) return;  // already open
    if (!scene) return;
    Node* root = scene->createRoot(kRootName);
    root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->setLocalScale(Vec3::one() * kScreenLayerScale);
    auto* corner = root->addComponent<GrownUpsCorner>();
    // The follower has to be on the root before build(), which fetches it and calls it without a
    // null test.
    root->addComponent<ScreenLayerFollower>();
    corner->build();
    logInfo("GrownUpsCorner: opened");
  }, /*always=*/true);
}

// Looks for an active corner in each scene and undoes its innermost level. Close() deactivates the
// root before destroying it, so a corner on its way out no longer swallows the key and the press
// goes on to the scene beneath.
bool GrownUpsCorner::backKey(World& world) {
  for (Scene* s : world.scenes()) {
    Node* root = s->findRoot(kRootName);
    auto* corner = root && !root->isDestroying() && root->activeSelf() ? root->getComponent<GrownUpsCorner>() : nullptr;
    if (!corner) continue;
    // The reset question lies on top of the other pages, so it is tested first; one press closes
    // one level.
    Node* confirm = corner->page("Confirm Reset");
    Node* keeps = corner->page("Keeps");
    if (confirm && confirm->activeSelf()) corner->CancelReset();
    else if (keeps && keeps->activeSelf()) corner->HideKeeps();
    else corner->Close();
    return true;
  }
  return false;
}

// Builds all pages at once, then hides the two that are not needed yet; later methods just switch
// them on and off. The node names are part of the contract, since page(), showSwitches() and
// showReminder() find their nodes by them. open() calls this once, on a root that already has its
// canvas and follower.
void GrownUpsCorner::build() {
  Node* root = node();
  Node* backdrop = root->createChild("Backdrop");
  addPicture(backdrop, "UI/Backdrops/Plain", 2 * kScreenLayerHalfHeight * 16 / 9, 2 * kScreenLayerHalfHeight, true)->color =
      kBackdropTint;
  root->getComponent<ScreenLayerFollower>()->lateUpdate();

  Node* panel = root->createChild("Panel");
  panel->setLocalPosition(kPanelPosition);
  addPicture(panel, "UI/Grown Ups/Corner Panel", kPanelWidth, kPanelHeight, true);
  // With motion reduced the panel simply stands at full size. Otherwise it starts at 0.92 and
  // grows to 1 in 0.2 seconds, going slightly past the end as easeOutBack does.
  if (!motionReduced(*world())) {
    panel->setLocalScale(Vec3::one() * 0.92f);
    tween::scaleTo(panel, {{"scale", Vec3::one()}, {"time", 0.2f}, {"easetype", "easeOutBack"}});
  }
  Node* title = panel->createChild("Title");
  title->setLocalPosition(kTitlePosition);
  addLabel(title, "For grown-ups", 900, 100, 60, Color::white());
  addButton(panel, "Close", kClosePosition, "UI/Buttons/Close", kCloseSize, kCloseSize, root, "Close");

  // --- the settings page ---
  Node* settings = panel->createChild("Settings");

  struct SliderRow {
    const char* name;
    const char* icon;
    const char* label;
    const char* key;
    float y;
  };
  for (const SliderRow& row : {SliderRow{"Music", "UI/Buttons/Music", "Music volume", kPrefMusicVolume, 290},
                               SliderRow{"Effects", "UI/Buttons/Effects On", "Sound effects volume", kPrefEffectsVolume, 130}}) {
    Node* r = settings->createChild(row.name);
    Node* icon = r->createChild("Icon");
    icon->setLocalPosition({kLeftColumn + 45, row.y, 0});
    addPicture(icon, row.icon, 90, 90, false);
    addText(r, "Label", {kLeftColumn + 110, row.y, 0}, 460, 60, row.label, kLabelSize);
    Node* track = r->createChild("Slider");
    track->setLocalPosition({kLeftColumn + 30 + kSliderWidth / 2, row.y - 78, 0});
    addPicture(track, "UI/Grown Ups/Slider Track", kSliderWidth, kSliderHeight, true);
    Node* fill = track->createChild("Fill");
    addPicture(fill, "UI/Grown Ups/Slider Fill", kSliderWidth, kSliderHeight - 16, false);
    Node* knob = track->createChild("Knob");
    addPicture(knob, "UI/Grown Ups/Slider Knob", kKnobSize, kKnobSize, false);
    // The value is a child of the track, so x counts from the track's centre: 220 is its right
    // end. The extra 56 clears a knob centred on that end, which reaches 42 beyond it.
    addText(track, "Value", {kSliderWidth / 2 + 56, 0, 0}, 110, 60, "", kLabelSize);
    auto* slider = track->addComponent<VolumeSlider>();
    slider->prefKey = row.key;
    slider->trackWidth = kSliderWidth;
    slider->show();
  }

  for (const SwitchRow& row : kSwitches) {
    Node* r = settings->createChild(row.key);
    // 630 - 170 + 20 = 480, so the text may run 20 past its column. On the right it ends at 660,
    // inside the panel's edge at 690; on the left it ends at 10, just where the right column
    // begins.
    const float textWidth = kColumnWidth - kSwitchLabelIndent + 20;
    addText(r, "Label", {row.x + kSwitchLabelIndent, row.y + 20, 0}, textWidth, 50, row.label, kLabelSize);
    addText(r, "Note", {row.x + kSwitchLabelIndent, row.y - 24, 0}, textWidth, 40, row.note, kSmallSize,
            TextAnchor::MiddleLeft, kNoteInk);
    // One Toggle serves all the switches, told apart by the key sent along. The "off" picture is a
    // placeholder until showSwitches() runs at the end of build().
    addButton(r, "Switch", {row.x + 10 + kSwitchWidth / 2, row.y, 0}, "UI/Grown Ups/Switch Off", kSwitchWidth,
              kSwitchHeight, root, "Toggle", Value(std::string(row.key)));
  }

  Node* reminder = settings->createChild("Reminder");
  addText(reminder, "Label", {kLeftColumn + 10, -190, 0}, kColumnWidth, 50, "Play-time reminder", kLabelSize);
  addText(reminder, "Note", {kLeftColumn + 10, -234, 0}, kColumnWidth, 40, "minutes, then the castle rests",
          kSmallSize, TextAnchor::MiddleLeft, kNoteInk);
  for (size_t i = 0; i < std::size(kPlayTimeReminderChoices); ++i) {
    int minutes = kPlayTimeReminderChoices[i];
    // The position is the button's centre: for i = 1 it is -640 + 10 + 60 + 136 = -434.
    // showReminder() builds the same "Choice <minutes>" name to find the button again.
    Node* choice = addButton(reminder, "Choice " + std::to_string(minutes),
                             {kLeftColumn + 10 + kChoiceWidth / 2 + static_cast<float>(i) * kChoiceSpacing, -320, 0},
                             "UI/Grown Ups/Choice", kChoiceWidth, kChoiceHeight, root, "SetReminder", Value(minutes));
    Node* label = choice->createChild("Label");
    label->setLocalPosition({0, 4, 0});
    addLabel(label, minutes ? std::to_string(minutes) : "Off", kChoiceWidth, kChoiceHeight, kLabelSize, kCornerInk);
  }

  Node* keeps = addButton(settings, "What The Game Keeps", {kRightColumn + 40 + kWideWidth / 2, -110, 0}, "UI/Grown Ups/Wide Button",
                          kWideWidth, kWideHeight, root, "ShowKeeps");
  // The label is a child of the button, so a left edge of minus half the width centres it there:
  // -280 + 280 = 0. The other wide buttons do the same.
  addText(keeps, "Label", {-kWideWidth / 2, 4, 0}, kWideWidth, kWideHeight, "What the game keeps", kLabelSize,
          TextAnchor::MiddleCenter);
  Node* reset = addButton(settings, "Reset", {kRightColumn + 40 + kWideWidth / 2, -260, 0}, "UI/Grown Ups/Wide Button Red",
                          kWideWidth, kWideHeight, root, "AskReset");
  addText(reset, "Label", {-kWideWidth / 2, 4, 0}, kWideWidth, kWideHeight, "Reset all progress", kLabelSize,
          TextAnchor::MiddleCenter, Color::white());

  // --- what the game keeps ---
  Node* keepsPage = panel->createChild("Keeps");
  addPicture(keepsPage->createChild("Body"), "UI/Backdrops/Plain", 1290, 720, false);
  keepsPage->findChild("Body")->setLocalPosition({0, -55, 0});
  Application* app = services(*world()).application;
  std::string folder = app ? app->persistentDataPath().string() : std::string();
  addText(keepsPage, "Heading", {-600, 280, 0}, 1200, 70, "What the game keeps, and where", 46);
  // The box is centred at -20 and 500 high, so it spans 230 down to -270. That fits between the
  // heading, which ends at 245, and the back button, which starts at -288; a longer text needs
  // these numbers checked again.
  addText(keepsPage, "Text", {-600, -20, 0}, 1200, 500, keepsText(folder), 34, TextAnchor::UpperLeft);
  Node* back = addButton(keepsPage, "Back", {0, -340, 0}, "UI/Grown Ups/Wide Button", kWideWidth, kWideHeight, root, "HideKeeps");
  addText(back, "Label", {-kWideWidth / 2, 4, 0}, kWideWidth, kWideHeight, "Back to the settings", kLabelSize,
          TextAnchor::MiddleCenter);
  keepsPage->setActive(false);

  // --- the second confirmation of a reset ---
  Node* confirm = panel->createChild("Confirm Reset");
  Node* shade = confirm->createChild("Shade");
  addPicture(shade, "UI/Backdrops/Plain", kPanelWidth - 40, kPanelHeight - 40, true)->color = Color(1, 1, 1, 0.8f);
  Node* dialog = confirm->createChild("Dialog");
  addPicture(dialog, "UI/Panels/Dialog", 900, 620, true);
  addText(dialog, "Title", {-400, 240, 0}, 800, 90, "Reset all progress?", 50, TextAnchor::MiddleCenter, Color::white());
  addText(dialog, "Question", {-380, 40, 0}, 760, 220,
          "The rooms start again from the bedroom.\nPictures in the album stay.", 40, TextAnchor::MiddleCenter);
  Node* no = addButton(dialog, "Keep", {-200, -170, 0}, "UI/Grown Ups/Wide Button", 340, kWideHeight, root, "CancelReset");
  addText(no, "Label", {-170, 4, 0}, 340, kWideHeight, "Keep it", kLabelSize, TextAnchor::MiddleCenter);
  Node* yes = addButton(dialog, "Yes", {200, -170, 0}, "UI/Grown Ups/Wide Button Red", 340, kWideHeight, root, "ConfirmReset");
  addText(yes, "Label", {-170, 4, 0}, 340, kWideHeight, "Reset", kLabelSize, TextAnchor::MiddleCenter, Color::white());
  confirm->setActive(false);

  // These two come last because they look up the switch and choice nodes by name and set their
  // pictures from the stored preferences.
  showSwitches();
  showReminder();
}

// Finds a page by its node name under the panel, or gives null. Callers skip a null page, so a
// renamed node shows up as a button that does nothing and not as a crash.
Node* GrownUpsCorner::page(const char* name) const {
  Node* panel = node()->findChild("Panel");
  return panel ? panel->findChild(name) : nullptr;
}

// Redraws every switch from the stored preferences. The component keeps no on/off state of its
// own, so there is no second copy that could drift from what is saved.
void GrownUpsCorner::showSwitches() {
  const Preferences& prefs = services(*world()).prefs();
  Node* settings = page("Settings");
  if (!settings) return;
  for (const SwitchRow& row : kSwitches) {
    Node* sw = settings->findChild(std::string(row.key) + "/Switch");
    if (!sw) continue;
    bool on = prefs.getInt(row.key, switchDefault(row.key)) != 0;
    sw->getComponent<Image>()->sprite = loadSprite(*world(), on ? "UI/Grown Ups/Switch On" : "UI/Grown Ups/Switch Off");
  }
}

// Sets the picture of every choice and not just the new one, so the choice that was lit before
// goes out.
void GrownUpsCorner::showReminder() {
  int minutes = playTimeReminderMinutes(services(*world()).prefs());
  Node* settings = page("Settings");
  Node* reminder = settings ? settings->findChild("Reminder") : nullptr;
  if (!reminder) return;
  for (int choice : kPlayTimeReminderChoices)
    if (Node* c = reminder->findChild("Choice " + std::to_string(choice)))
      c->getComponent<Image>()->sprite =
          loadSprite(*world(), choice == minutes ? "UI/Grown Ups/Choice On" : "UI/Grown Ups/Choice");
}

// The key arrives as plain text from a button, so it is checked against the table first; otherwise
// a mistyped one would create a stray preference. The new value is stored before its effects run,
// because they read the preference back.
void GrownUpsCorner::Toggle(std::string key) {
  bool known = false;
  for (const SwitchRow& row : kSwitches) known = known || key == row.key;
  if (!known) {
    logWarning("GrownUpsCorner: no switch for \"" + key + "\"");
    return;
  }
  SoundManager::PlayVFX("Sounds/Click");
  Preferences& prefs = services(*world()).prefs();
  // `on` is the new state, not the old one: a stored 0 gives true and writes 1. An untouched
  // grown-up check reads as 1, so its first tap writes 0.
  bool on = prefs.getInt(key, switchDefault(key)) == 0;
  prefs.setInt(key, on ? 1 : 0);
  // Switching on calls writeNow() instead of leaving it to the writer's frame check: that check
  // compares with the last text written, which may equal today's rooms although the key was
  // deleted when the switch went off. Switching off deletes the text so that old rooms cannot
  // return later.
  if (key == kPrefKeepDecoratedRooms) {
    if (on) {
      if (Node* keeper = ensureGrownUpsKeeper(*world()))
        if (auto* writer = keeper->getComponent<KeptRoomsWriter>()) writer->writeNow();
    } else {
      prefs.deleteKey(kPrefKeptRooms);
    }
  }
  // The preference alone would not reach a menu that is already running, so that menu is told
  // directly; where there is none, nothing more is needed.
  if (key == kPrefStartAtPlayButton && on)
    if (MainMenu* menu = findMainMenu(*world())) menu->offerSkip();
  showSwitches();
}

// Accepts just the offered choices. Tapping the choice that is already lit still restarts the
// count, so the minutes run from the latest tap.
void GrownUpsCorner::SetReminder(int minutes) {
  bool known = false;
  for (int choice : kPlayTimeReminderChoices) known = known || minutes == choice;
  if (!known) {
    logWarning("GrownUpsCorner: no reminder of " + std::to_string(minutes) + " minutes");
    return;
  }
  SoundManager::PlayVFX("Sounds/Click");
  services(*world()).prefs().setInt(kPrefPlayTimeReminder, minutes);
  if (Node* keeper = ensureGrownUpsKeeper(*world()))
    if (auto* reminder = keeper->getComponent<PlayTimeReminder>()) reminder->restartCount();
  showReminder();
}

void GrownUpsCorner::AskReset() {
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* c = page("Confirm Reset")) c->setActive(true);
}

void GrownUpsCorner::CancelReset() {
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* c = page("Confirm Reset")) c->setActive(false);
}

// Active in the hierarchy means that the question and the whole corner above it are showing, so a
// call by name at another moment resets nothing.
void GrownUpsCorner::ConfirmReset() {
  Node* c = page("Confirm Reset");
  if (!c || !c->activeInHierarchy()) return;  // only from the second question
  resetProgress();
  SoundManager::PlayVFX("Sounds/Bell Transition");
  c->setActive(false);
}

// Preferences, the GameState statics and the picture files have to go together. The statics
// outlive the scene, and if they kept the old rooms, KeptRoomsWriter would go on storing those as
// the kept ones; with the statics fresh, its next pass stores fresh rooms instead.
void GrownUpsCorner::resetProgress() {
  resetProgressPreferences(services(*world()).prefs());
  GameState::isCleaningDone = {};
  GameState::decorationRecords = GameState::initialDecorationRecords();
  GameState::castleDoorSprite = 0;
  GameState::selectedRoom = 0;
  GameState::selectedCategory = 0;
  removePictureProgress(*world());
  logInfo("GrownUpsCorner: progress reset; the album's pictures stay");
}

// The settings page is switched off while this one shows, so its controls cannot be used behind
// the text. HideKeeps() reverses both steps.
void GrownUpsCorner::ShowKeeps() {
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* s = page("Settings")) s->setActive(false);
  if (Node* k = page("Keeps")) k->setActive(true);
}

void GrownUpsCorner::HideKeeps() {
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* k = page("Keeps")) k->setActive(false);
  if (Node* s = page("Settings")) s->setActive(true);
}

void GrownUpsCorner::Close() {
  SoundManager::PlayVFX("Sounds/Click");
  // Hiding the root first takes the corner off the screen and out of backKey()'s search at once,
  // whenever the node itself goes.
  node()->setActive(false);
  world()->destroy(node());
}

GH_REGISTER(GrownUpsCorner)

}  // namespace gh::game
