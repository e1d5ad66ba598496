// RoomController: what every room scene's controller shares — the opening (loading cover,
// music, first chore or resume), the per-frame back key and tick move, the return to the map,
// the hand-held tool chores, the decoration panel, and completion, greeting and replay.
//
// The room controllers (BedRoom, LivingRoom, Kitchen, Washroom, Castle) derive from it and
// differ only by their RoomTable and the hooks below (their own chores, catalogue and
// rebuild). Each controller declares the shared fields and by-name methods in its own
// reflection table through describeRoomController (room_reflect.h), so scenes, tweens,
// messages and buttons reach every operation by the name the room uses.
//
// The controller sits on the scene's main camera node; the drag handlers of the room send
// their node messages there. The implementation is split by concern: room_lifecycle.cpp,
// room_brushing.cpp, room_decoration.cpp, room_completion.cpp.
//
// Adding a room:
//  1. Descriptor: one more entry in kRooms (game/state/rooms.h), and kRoomCount one higher:
//     its number, scene name, build index (number + 2), controller class, decoration record
//     (name and initial entries), music and the progression value it writes, if any. The
//     shared record, the playtests' by-name reads and the checks follow from it.
//  2. Scene file: assets/scenes/<Scene Name>.json, the controller on the main camera node,
//     with the loading cover, the hand, the target groups and tags, the decoration and
//     completion panels the shared operations look for (see Bed Room.json), the "say it again"
//     button (SpokenGuide) beside home, and CategoryPages on the category buttons' node.
//  3. Build list: the scene's name in assets/scenes/build.json at the descriptor's build index.
//  4. Controller: game/rooms/<room>/, a class deriving from RoomController, built with the
//     room's table, its describe calling describeRoomController first; the room's chores in
//     its own methods, the hooks below overridden where it differs.
//  5. Table: game/rooms/<room>/<room>_table.cpp defines the room's RoomTable constant
//     (declared in room_table.h, listed in roomTable() in room_table.cpp); start the wall
//     chore from wallDustingSetUp().
//  6. Names: every method a tween completion, node message, scheduled call, routine or scene
//     button calls by name is in the controller's (or handler's) reflection table; the name
//     contract test fails on a literal that names nothing. Drag handlers build on
//     drag_to_target.h.
//  7. Map: a room button calling SelectedRoomType with the build index, and its lock icon.
//  8. Spoken guidance: each step the room's hintPath shows names its line (guide_lines.h, with
//     the recording in assets/sounds/voice.txt).
//  9. Playtest: tests/playtests/<room>.play plays the room's chain from the map to the
//     greeting; game tests in tests/game/ for the edge cases (see the bedroom's).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/room_table.h"

namespace gh {
class BoxCollider2D;
class Image;
class ParticleEffect;
}  // namespace gh

namespace gh::game {

class Brush;

class RoomController : public Behaviour {
  GH_CLASS(RoomController, Behaviour)
 public:
  explicit RoomController(const RoomTable& table) : brushType(table.startToolCode), table_(table) {}

  const RoomTable& table() const { return table_; }

  // ---------------------------------------------------------------- scene fields
  NodeRef loading;            ///< the loading cover, a full-screen UI image
  NodeRef handParent;         ///< the hand and its tool (tag "Hand"); set by the first tool chore
  NodeRef dustType;           ///< the current tool chore's group of targets
  int brushType = 0;          ///< the tool code
  bool stopDustAnimation = false;
  int showerCounter = 0;
  Vec3 brushPos;              ///< the tool's resting position
  int selectedSound = 0;      ///< (kitchen) number of the hit sound
  NodeRef objectsParent;       ///< the parent of the room's objects (the changeable ones among them)
  NodeRef propsParent;         ///< the parent of the cleaning props a finished room hides
  NodeRef categoriesPanel;
  NodeRef lowerPanel;
  int openCategory = 0;
  NodeRef tick;
  NodeRef tickPos;
  bool canPanelMove = true;
  NodeRef completionPanel;
  NodeRef greetingPanel;
  NodeRef pixelArtPanel;
  /// The room's particle effects, indexed by its table.
  std::vector<CompRef<ParticleEffect>> particleList;

  // ---------------------------------------------------------------- lifecycle
  void start() override;
  void update() override;
  Routine Loading();
  void BackToMap();
  void LoadScene();

  // ---------------------------------------------------------------- brushing kit
  void BrushAnimation();
  void DustAnimation();
  void HandOriginalPos();
  void CatchBrush();
  void DustFound(Vec3 brushOriginalPos);
  Routine RemovingDust(Vec3 brushOriginalPos, NodeRef dust);
  Routine DustBrushAnimation();
  Routine DirtFoam(Vec3 brushOriginalPos, NodeRef dirt);
  Routine DirtFoamRemoving(Vec3 brushOriginalPos, NodeRef dirt);
  void OnCollider();
  void DustCounter(NodeRef dust);
  void OnShowerForDust();
  void TowelUseToRemoveDirt();
  void WallDustingBrush();

  // ---------------------------------------------------------------- decoration panel
  void CategorySelectionPanel();
  void OnSelectedCategory();
  void ActivatingSubCategory();
  void BackToMainPanel();
  void SelectedItemFromPanel();
  Routine ChangeEffectOfSprite(NodeRef objct);
  Routine OriginalSpriteFading(NodeRef originalObj, NodeRef btnsParent);
  Routine SpriteFading(NodeRef originalObj, NodeRef btnsParent);
  void ActivatingButton(NodeRef btnsParent);
  /// End of a stand-by flight (kitchen, living room, washroom; the bedroom has its own).
  void StandByOriginalPos();
  /// Resting place of the stand-by image, recorded at each flight (kitchen, living room,
  /// washroom; the bedroom's is `cupboardStandByPos`).
  Vec3 standByPos;

  // ---------------------------------------------------------------- completion
  void CompletionPanel();
  void GreetingSound(int greeting);
  void ShowLowerPanel();
  void Reuse();
  void OpenPixelArtPanel();
  void HidePixelArtPanel();
  /// A decoration category has been opened in this room (its pixel-art picture is the one
  /// `selectedCategory` names).
  bool categoryOpened() const { return categoryOpened_; }

  // ---------------------------------------------------------------- for drag handlers and hints
  Node* hand() const { return handParent.get(); }
  /// Hand child 0.
  Node* tool() const;
  /// Hand child 1.
  Node* handPicture() const;
  Brush* toolBrush() const;
  /// Where the pointer hint should lead the player now: from one point to another (a tap when
  /// both are the same). False when there is nothing to show.
  virtual bool hintPath(Vec3& from, Vec3& to);
  /// What the princess says to do now: the spoken line of the step the pointer hint would show
  /// (its sound's resource path), or "" when there is none. Asking changes nothing.
  virtual std::string guideLine();
  /// The spoken line of a tool chore by tool code.
  virtual const char* toolGuide(int code) const;

  /// How many decoration categories the room has.
  int categoryCount() const;
  /// The thing in the room that category c changes (nullptr where the category changes several
  /// things at once or none).
  virtual Node* decorationObject(int c) const { return nullptr; }

  // Timing of the shared operations, seconds.
  static constexpr float kLoadingFadeRate = 2;      ///< cover alpha per second
  static constexpr float kReturnToMapDelay = 0.1f;
  static constexpr float kHandSlideInSeconds = 1;
  static constexpr float kHandSlideOutSeconds = 0.5f;
  static constexpr float kToolReturnSeconds = 0.25f;
  static constexpr float kToolToFingerSeconds = 0.01f;
  static constexpr float kRearmSeconds = 0.25f;
  static constexpr float kScrubFrameSeconds = 0.06f;
  static constexpr float kShowerTiltWait = 0.5f;
  static constexpr float kFoamWaitSeconds = 0.5f;
  static constexpr float kGreetingSeconds = 2;

 protected:
  // ---------------------------------------------------------------- room hooks
  /// At scene start, after the music (and the decoration entry of a room that opens with it),
  /// before the resume check: the room's own opening (the castle's parrot and clouds).
  virtual void beforeFirstChore() {}
  /// The first chore when the room is not done yet. By default the table's tool chore.
  virtual void beginFirstChore();
  /// Living room: its stain wiper takes over the touch of tool code 0. True when handled.
  virtual bool takeOverTouch(Node* target, Vec3 brushOriginalPos) { return false; }
  /// Loads the room's decoration sheets at the decoration entry.
  virtual void loadDecorationSheets() {}
  /// The folders of the sprite sheets the room loads mid-play (its decoration sheets): read
  /// ahead on a worker thread while the chores go on, so that loading them then decodes
  /// nothing.
  virtual std::vector<std::string> sheetFoldersToReadAhead() const { return {}; }
  /// After the shared decoration entry (living room: hides its paint tool).
  virtual void afterDecorationEntry() {}
  /// Items of a category, and the picture of item s.
  virtual int itemCount(int category) { return 0; }
  virtual SpritePtr itemPicture(int category, int item) { return nullptr; }
  /// What the item's slot shows: its picture, or a thumbnail of it (reactToItem then takes
  /// the full picture from itemPicture).
  virtual SpritePtr itemSlotPicture(int category, int item) { return itemPicture(category, item); }
  /// Whether a choice in this category goes into the decoration record (the castle keeps its
  /// door elsewhere).
  virtual bool writesRecord(int category) { return true; }
  /// The room's reaction to a chosen item (record already written).
  virtual void reactToItem(int category, int item, Node* slot, Node* list) {}
  /// Whether picking an item in this category disables the list until the transition ends.
  virtual bool lockListDuringTransition(int category) { return false; }
  /// The completion burst (the table's particle, else the room's own).
  virtual ParticleEffect* completionEffect();

  // ---------------------------------------------------------------- shared helpers
  /// The first step of the room's dispatcher: clears the tool's saved position where the
  /// table asks (the washroom), so the next chore's first drag takes it anew.
  void beginChainStep();
  /// The decoration entry: done flag, panels, sheets, categories, tick, "lck", camera tag.
  void enterDecoration();
  /// Hides the table's cleaning-phase props (resume).
  void hideCleaningProps();
  /// The category buttons (children of the panel, or of its child 0).
  Node* categoryButtons() const;
  /// Puts the item panel at the bottom of the screen, or at the top where the bottom would hide
  /// more of the thing the open category changes.
  void placeItemPanel();
  /// The item list of the lower panel.
  Node* itemList() const;
  ParticleEffect* particleAt(int index) const;
  void playParticleAt(int index, Vec3 at) const;
  BoxCollider2D* toolCollider() const;
  Image* toolImage() const;
  /// "x" to current + d, 1 s, spring, completion "BrushAnimation".
  void slideHandIn(float distance);
  /// "x" to current − d, 0.5 s, linear, completion the room's chain method.
  void slideHandOut();
  /// Shared set-up of the shower, towel and wall chores once their own steps are done.
  void setUpToolChore(const ToolSetUp& s, Node* group);
  /// The cross-fade of a decoration choice: the overlay (object child 0) takes the picture and
  /// fades in while the object fades out; then the object takes the overlay's picture and the
  /// list's buttons work again.
  void crossFade(Node* object, SpritePtr picture, Node* list);
  /// The stand-by flight: the stand-by image (given the picture, if any) flies from where it
  /// rests (recorded in `rest`) to the object and grows; the room's completion method ends it
  /// (finishStandByFlight). With a list, the object fades out meanwhile and the list's buttons
  /// work again when that fade ends.
  void flyStandBy(Node* object, Node* standBy, SpritePtr picture, Vec3& rest, Node* list);
  /// The object takes the stand-by's picture; the stand-by goes back to scale 0 at `rest`.
  void finishStandByFlight(Vec3 rest);
  /// After a target is done: the tool goes back to its rest (or stays with a finger that is
  /// still down) and the target is counted when it gets there.
  void returnTool(Vec3 brushOriginalPos, NodeRef target);
  /// The same with the resting place given.
  void returnToolTo(Vec3 rest, NodeRef target);
  Vec3 toolRestPosition(Vec3 brushOriginalPos) const;
  /// `isCleaningDone` of the selected room.
  bool roomIsDone() const;

  /// The object and stand-by image of the flight under way.
  NodeRef standByObject_;
  NodeRef standByImage_;
  NodeRef standByList_;
  RoutineHandle standByFade_;
  /// The decoration hint's turn (which category or item it points at next).
  int hintTurn_ = 0;
  /// The spoken line of the step hintPath last found (see guideLine).
  const char* guide_ = nullptr;
  /// guideLine is asking: hintPath leaves every turn between buttons as it was.
  bool probingGuide_ = false;
  /// The item panel's own height on the screen (from the scene), taken when it is first placed.
  std::optional<float> itemPanelRestY_;
  /// Items chosen since the decoration phase began (the tick is hinted after one).
  int itemsChosen_ = 0;
  bool categoryOpened_ = false;

 private:
  /// Starts reading the sheets of sheetFoldersToReadAhead() on a worker, when there is one.
  void readSheetsAhead();
  /// Reads what of them is not read yet now, on a few threads at once (a room that opens
  /// decorated needs them before a worker could have read them).
  void readSheetsNow();
  /// Keeps the sheets' pictures while the room is open.
  void holdSheets(const std::vector<std::string>& folders);
  /// The pictures read ahead, held while the room is open.
  std::vector<SpritePtr> sheetsReadAhead_;
  const RoomTable& table_;
};

}  // namespace gh::game
