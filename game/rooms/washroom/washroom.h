// Washroom: the washroom's controller (room 3, scene "Washroom"), on the scene's main camera.
//
// The room starts flooded: the water and what floats on it bob, a drop keeps falling from the
// leaking pipe, and a suction pipe slides in and pulses. The chores, in order:
//  1. draining: the player drags the suction pipe into the water; it sucks the water away
//     (its mouth turning) and leaves;
//  2. tidying: the nine floating things go to their places (WashroomMoveables): waste into
//     the bin, clothes into the washing machine, detergents onto the shelf;
//  3. the leak pulses; tapping it opens the pipe repair panel behind a white flash, where the
//     loose pieces are dragged into the broken pipe (PipePartsMovement);
//  4. the tool chores of the shared kit: cobwebs, shower, towel, wall dust, each started by
//     the dispatcher `NextToClean` from the tool code that has just finished;
//  5. decorating (`ChoresDone`), with the washing machine's door fading
//     away the first time the machine is changed; then completion.
// A finished washroom is rebuilt by `ResumeCleanUp`.
#pragma once
#include <vector>

#include "game/rooms/common/room_controller.h"

namespace gh::game {

class Washroom : public RoomController {
  GH_CLASS(Washroom, RoomController)
 public:
  static constexpr int kRoom = 3;
  Washroom() : RoomController(kWashroomTable) {}
  static void describe(Reflect<Washroom>& r);

  // ---------------------------------------------------------------- fields
  NodeRef water;               ///< the water surface; its children are the waves
  NodeRef cleaningObjects;     ///< the flood: child 0 the water, child 1 the nine floating things
  NodeRef waterPipe;           ///< the suction pipe (WaterPipe); child 0 its mouth
  std::vector<SpritePtr> pipeSprites;  ///< "Washroom/Water Pipe": the mouth's sucking frames 0 … 3
  NodeRef trash;               ///< child 0 the bin (child 0 its drop point), child 1 where it shows
  NodeRef waterLeakagePoint;  ///< the leak: a button; child 0 the drop
  NodeRef drop;
  Vec3 dropOriginalPos;
  NodeRef pipeRepairPanel;   ///< child 2 a marker, child 3 the tray that slides to it
  NodeRef loadingImage;        ///< the white flash around the repair panel (tag "Loading")
  bool isGoingForPipeRepair = true;
  int waterObjCounter = 0;
  bool isHideWashingMachineDoor = false;
  std::vector<SpritePtr> changeablesSprites;  ///< "Washroom/Washroom"
  std::vector<int> startUpPoint;              ///< first sprite of categories 1, 2, …
  std::vector<int> sameSpritesCounter;        ///< item count of categories 1, 2, …
  int total_BG = 0;                           ///< number of backgrounds

  void awake() override;

  // ---------------------------------------------------------------- opening and draining
  void WavesMovement();
  void WaterPipeEntrance();
  void WaterPipeAnimation();
  void DropScalingAnimation();
  void DropMovingAnimation();
  void WaterSuckingAnimation();
  Routine PipeAnimation();
  void ActiveMoveableObjects();
  /// After the ninth floating thing: the flood goes, the leak pulses and can be tapped.
  void AfterCleaning();
  /// Called by each floating thing put in its place.
  void ObjCounter();
  /// The bin goes 4 further down.
  void TrashBackToOriginalPos();

  // ---------------------------------------------------------------- the pipe repair
  void WaterLeakage();
  void BackFromPipePanel();
  Routine LoadingImageFading(float time);
  void PipeRepairCompleted();
  void StartDusting();

  // ---------------------------------------------------------------- chain, decoration, resume
  void NextToClean();
  void ChoresDone();
  Routine WashingMachineDoor(NodeRef originalObj);
  void ResumeCleanUp();

  bool hintPath(Vec3& from, Vec3& to) override;

  // Numbers of the washroom's chores.
  static constexpr float kPipeSlideIn = 6;      ///< world units
  static constexpr float kPipeSnapDistance = 4;
  static constexpr float kDrainSeconds = 2;
  static constexpr float kMouthFrameSeconds = 0.1f;
  static constexpr float kBinDrop = 4;
  static constexpr int kFloatingThings = 9;
  static constexpr float kHandLeaves = 4;       ///< world units, after the last tool chore

 protected:
  void beginFirstChore() override;
  void loadDecorationSheets() override;
  std::vector<std::string> sheetFoldersToReadAhead() const override { return {"Washroom/Washroom"}; }
  int itemCount(int category) override;
  SpritePtr itemPicture(int category, int item) override;
  SpritePtr itemSlotPicture(int category, int item) override;
  void reactToItem(int category, int item, Node* slot, Node* list) override;
  Node* decorationObject(int c) const override;
  bool lockListDuringTransition(int) override { return true; }

 private:
  Node* floating() const;
  void showSavedChoices();
  bool doorFading_ = false;
};

/// The washroom controller of the world: on the main camera node, else the first one alive.
Washroom* washroomOf(World& world);

}  // namespace gh::game
