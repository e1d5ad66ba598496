// BedRoom: the bedroom's controller (room 0, scene "Bed Room"), on the scene's main camera.
//
// The bedroom's chores, in order: brushing the dust, throwing the waste into the bin,
// sweeping the cobwebs, showering the dirt into foam, wiping the foam with the towel, dusting
// the wall, hanging the frocks in the cupboard, and mending the pillow (tap it, sew its
// stitches with the needle, place the heart). Then the room is decorated: cupboard, lamp, rug,
// bed and wallpaper. The tool chores, the decoration panel and the completion panel are the
// shared ones of RoomController; `WasteParent` is the dispatcher the hand's slide-out calls,
// which starts the next chore from the tool code that has just finished.
//
// The drag handlers of the room (WasteMovement, FrocksMovement, NeedleMovement,
// HeartMovement) reach this controller by node messages to the main camera node or by
// looking it up there (bedRoomOf).
#pragma once
#include <vector>

#include "engine/input/pointer_handlers.h"
#include "game/rooms/common/room_controller.h"

namespace gh::game {

class BedRoom : public RoomController {
  GH_CLASS(BedRoom, RoomController)
 public:
  static constexpr int kRoom = 0;
  BedRoom() : RoomController(roomTable(kRoom)) {}
  static void describe(Reflect<BedRoom>& r);

  // ---------------------------------------------------------------- fields
  NodeRef wasteParent;            ///< the waste group (tag "Waste"): bin, its front, the items
  NodeRef frocksParent;           ///< the frocks (tag "Frocks"), named "0", "1", …
  /// The decorated objects of categories 0 … 4: cupboard, lamp, rug, bed, wallpaper.
  std::vector<NodeRef> ObjectsToChange;
  NodeRef pillow;                 ///< the room's pillow: image, button, child 0 shown when mended
  NodeRef pillowStitchingPanel;   ///< the stitching panel, at scale 0 until opened
  bool PosSaved = false;          ///< the needle has been set up
  NodeRef cupboardStandBy;           ///< stand-by image that flies a new cupboard into place
  Vec3 cupboardStandByPos;
  std::vector<SpritePtr> beds;              ///< "Bed Room/Beds"
  std::vector<SpritePtr> CupboardLampPics;  ///< "Bed Room/Cupboards": 8 cupboards, 7 lamps, 5 rugs
  std::vector<int> totalCategoriesItems;    ///< 8, 7, 5, 6
  std::vector<int> itemStartUpPoint;        ///< 0, 8, 15
  int totalBG = 0;                ///< highest wallpaper number
  std::vector<Color> particleColors;    ///< particle colours of the decoration effects
  /// The last pointer data handed to BrushInfo (nothing reads it).
  PointerEvent pointer_Data;

  void awake() override;

  // ---------------------------------------------------------------- chain and chores
  void WasteParent();
  void WastesAnimation();
  void HideTrash(NodeRef waste);
  void DestroyWasteParent();
  void SpiderWebBrush();
  void Frocks();
  void FrocksHanged(NodeRef frock);
  void PillowActive();
  void OnPillowClick();
  void ActivateNeedle();
  void StitchIndicating();
  Routine HighlightStitches();
  void CollidedStitch(NodeRef stitch, Vec3 needlePos);
  void ActivateNeedleScript();
  Routine HeartIndicating(NodeRef heartIndicator);
  void OnPillowWorkCompletion();
  void DeactivatePillowPanel();
  void CallAfterPillowStitching();
  void CupboardClothes();
  /// The frocks as the finished room shows them: hung in the cupboard.
  void hangFrocks();
  void CupboardStandByOriginalPos();
  void ResumeRoomCleaning();
  void BrushInfo(const PointerEvent& data) { pointer_Data = data; }

  // ---------------------------------------------------------------- the stitching panel's parts
  Node* pillowPicture() const;   ///< child 1 of the panel's content: the heart's target
  Node* seamStrip() const;       ///< the pillow picture's child 0
  Node* stitchHolder() const;    ///< the pillow picture's child 1
  Node* needle() const;          ///< child 2 of the content
  Node* heart() const;           ///< child 3 of the content
  Node* cupboard() const;        ///< ObjectsToChange[0]

  bool hintPath(Vec3& from, Vec3& to) override;

  // Numbers of the bedroom's chores.
  static constexpr float kBinRise = 4.2f;         ///< world units
  static constexpr float kWasteSink = 5;          ///< world units
  static constexpr float kNeedleShift = 3;        ///< world units, once when the panel opens
  static constexpr float kStitchStripStep = 0.3f; ///< strip x scale taken off per stitch

 protected:
  void loadDecorationSheets() override;
  std::vector<std::string> sheetFoldersToReadAhead() const override { return {"Bed Room/Beds", "Bed Room/Cupboards"}; }
  int itemCount(int category) override;
  SpritePtr itemPicture(int category, int item) override;
  void reactToItem(int category, int item, Node* slot, Node* list) override;
  Node* decorationObject(int c) const override;

 private:
  Node* panelContent() const;
  void showSavedChoices();
  RoutineHandle highlight_;
  /// The heart's shadow on the pillow, fading in and out until the heart is placed.
  RoutineHandle heartHint_;
};

/// The bedroom controller of the world: on the main camera node, else the first one alive.
BedRoom* bedRoomOf(World& world);

}  // namespace gh::game
