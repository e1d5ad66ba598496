// LivingRoom: the living room's controller (room 1, scene "Living Room"), on the main camera.
//
// The living room's chores, in order: wiping the stains, throwing the waste into the bin,
// dusting the wall, repairing the broken wall (put the bricks and the pipe back, spread the
// plaster with a trowel, paint the wall with a roller), and gluing the broken flower vase
// piece by piece. Then the room is decorated: background, sofa, table, lamp, pictures and the
// vase. The tool chores, the decoration panel and the completion panel are the shared ones of
// RoomController; `WasteParent` is the dispatcher the hand's slide-out calls.
//
// The wall repair happens on the wall panel (`wall`), whose children have fixed roles:
//   3 where the lower bar stands while the panel is open, 4 the lower bar,
//   5 the tools' rest markers (child 0: the current tool's), 6 the tool holder (child 0: the
//   current tool, whose child 0 is its tip; the last child: the hand hint).
// Plaster and paint are painted into the wall's texture by PaintController while a tool
// (PlasterToolMovement) is dragged over the wall.
#pragma once
#include <vector>

#include "engine/components/mesh_renderer.h"
#include "game/rooms/common/room_controller.h"

namespace gh::game {

class LivingRoom : public RoomController {
  GH_CLASS(LivingRoom, RoomController)
 public:
  static constexpr int kRoom = 1;
  LivingRoom() : RoomController(kLivingRoomTable) {}
  static void describe(Reflect<LivingRoom>& r);

  // ---------------------------------------------------------------- chores' fields
  NodeRef wasteParent;       ///< the node tagged "Waste": bin, its front, the waste pieces
  NodeRef wallBreakDown;     ///< the broken part of the wall: a button once the wall dust is gone
  NodeRef flowerVase;        ///< the broken vase: button, picture; child 2 the pointer hint
  NodeRef flowerVasePanel;   ///< the node tagged "Flower Vase" (backdrop; child 0 the repair board)
  std::vector<SpritePtr> livingRoomAssetsSprite;  ///< "Sitting Room/Sitting Room"
  int total_BG = 0;          ///< highest background number

  // ---------------------------------------------------------------- the wall's fields
  NodeRef wall;              ///< the wall panel, inactive until opened
  TexturePtr paintTex;       ///< what the wall is painted into; made clear by the code
  /// The painted-wall picture, the reference of the paint pass: a renderer used as a material
  /// (switched off, it only carries the colour and texture).
  CompRef<MeshRenderer> paintedWall;
  NodeRef paintedWallMesh;   ///< the painted quad over the wall panel
  Vec3 meshScale;            ///< its local scale in the scene
  int paintRollerSpritesCount = 0;  ///< highest roller frame number
  NodeRef paintController;   ///< the node carrying PaintController
  NodeRef loadingImage;      ///< the cover flashed as the panel opens and closes
  Vec2 brushTipPos;          ///< screen point of the dragged tool's tip
  bool isUsingBrushPainting = false;
  int paintUsingTime = 0;    ///< passes finished: 1 after the plaster, 2 after the paint
  bool isRollerMoving = false;
  bool isGoingForPipeRepair = true;

  void awake() override;

  // ---------------------------------------------------------------- chain, stains, waste
  void WasteParent();
  Routine StainsFadingAway(NodeRef stain);
  Routine StainsRemoving(Vec3 brushOriginalPos, NodeRef stain);
  void WastesAnimation();
  void HideTrash(NodeRef waste);
  void DestroyWasteParent();
  void WallBreakage();

  // ---------------------------------------------------------------- the wall
  void ClearTexture();
  void WallBrokenPart();
  void BackFromWallPanel();
  Routine LoadingImageFading(float time);
  void PipeRepairCompleted();
  void WallPlaster();
  void PlasterToolAnimation();
  void PlasterCompleted();
  void AfterPlasterCompletion();
  void DestroyPlasterTool();
  void ActivatePaintRoller();
  void OnPaintingStart();
  void OnPaintEnd();
  Routine PaintRollerAnimation();
  void CalledOnWallPaintCompletion();
  Routine PaintedWall();
  Routine FadeLowerBar();

  // ---------------------------------------------------------------- the vase
  void ActivateFlowerVase();
  Routine FlowerVasePointerAnimation(NodeRef vase);
  void OnFlowerVaseSelection();
  Routine VaseBGFadingEffect();
  void VaseCompleted();
  void HideFlowerVasePanel();
  Routine VaseBGFadingOutEffect();

  // ---------------------------------------------------------------- decoration and resume
  void ChoresDone();
  void ResumeCleanUp();

  // ---------------------------------------------------------------- the wall panel's parts
  Node* wallChild(size_t i) const;
  Node* toolHolder() const { return wallChild(6); }
  Node* currentTool() const;   ///< child 0 of the holder
  Node* restMarkers() const { return wallChild(5); }
  Node* repairBoard() const;   ///< child 0 of the vase panel

  bool hintPath(Vec3& from, Vec3& to) override;
  const char* toolGuide(int code) const override;

  // Numbers of the living room's chores.
  static constexpr float kBinRise = 4.4f;         ///< world units
  static constexpr float kWasteSink = 5;          ///< world units
  static constexpr float kToolOutX = 5;           ///< the holder leaves this far right of its place
  static constexpr int kMendedVaseSprite = 36;    ///< in "Sitting Room/Sitting Room"
  static constexpr float kVaseBackdropAlpha = 0.7f;
  static constexpr float kRollerFrameSeconds = 0.1f;
  static constexpr int kItemsPerCategory = 6;     ///< sheet sprites per category from 1 on

 protected:
  bool takeOverTouch(Node* target, Vec3 brushOriginalPos) override;
  void afterDecorationEntry() override;
  int itemCount(int category) override;
  SpritePtr itemPicture(int category, int item) override;
  SpritePtr itemSlotPicture(int category, int item) override;
  void reactToItem(int category, int item, Node* slot, Node* list) override;
  Node* decorationObject(int c) const override;
  bool lockListDuringTransition(int) override { return true; }
  std::vector<std::string> sheetFoldersToReadAhead() const override { return {"Sitting Room/Sitting Room"}; }

 private:
  void showSavedChoices();
  bool vasePanelOpened_ = false;
  /// The vase's hint waiting its second: pressing the vase ends the wait.
  RoutineHandle vaseHint_;
};

/// The living room controller of the world: on the main camera node, else the first one alive.
LivingRoom* livingRoomOf(World& world);

}  // namespace gh::game
