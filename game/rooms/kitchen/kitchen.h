// Kitchen: the kitchen's controller (room 2, scene "Kitchen"), on the scene's main camera.
//
// The kitchen's chores, in order: brushing the floor dust, dusting the wall, the fridge (the
// spoiled food into the bin, then the fresh groceries onto their shelf places), washing four
// plates (scrubber, shower, towel, then onto the stack) and decorating three cakes (the cake
// panel's CakeDecoration, on the same node). Then the room is decorated: wall and floor and ten
// objects. The tool chores, the decoration panel and the completion panel are the shared ones
// of RoomController; `WasteParent` is the dispatcher the hand's slide-out calls.
//
// Every switch between the room and one of its panels (fridge, plates, cakes) is covered by a
// flash of the transition cover (`loadingSprite`): it turns opaque at once and fades out over
// about a second. The panels keep their progress while closed: it lives in their nodes, in
// `groceryCounter` and in the plate washing fields.
//
// The drag handlers of the room (GroceryMovement, PlatesWashingTools, Foam, GarnishCone) reach
// this controller through kitchenOf.
#pragma once
#include <vector>

#include "game/rooms/common/room_controller.h"

namespace gh::game {

class Kitchen : public RoomController {
  GH_CLASS(Kitchen, RoomController)
 public:
  static constexpr int kRoom = 2;
  Kitchen() : RoomController(kKitchenTable) {}
  static void describe(Reflect<Kitchen>& r);

  // ---------------------------------------------------------------- fields: room and fridge
  NodeRef BG;                       ///< the background; its child 0 shows a newly chosen one
  NodeRef openFridgePanel;          ///< the fridge panel, inactive until opened
  int groceryCounter = 0;           ///< spoiled items thrown away minus fresh items placed
  NodeRef loadingSprite;            ///< the transition cover
  Color loadingImageColor;          ///< the cover's colour at the start of a fade
  NodeRef basinShower;              ///< the basin (tag "Shower"); child 0 its pointer hint
  SpritePtr cleanBasinSprite;
  NodeRef cakeStand;                ///< the cake stand (tag "Cake Stand"); child 1 its pointer hint
  std::vector<SpritePtr> kitchenAssetsSprite;        ///< "Kitchen/Kitchen"
  std::vector<int> totalObjectsToActivateInLowerPanel;  ///< items per decoration category
  std::vector<CompRef<ParticleEffect>> objectChangingParticles;  ///< one per decoration category

  // ---------------------------------------------------------------- fields: plate washing
  NodeRef PlatesWashingPanel;
  NodeRef platesParent;             ///< panel child 1: the dirty plates
  NodeRef washedPlatesPlaceParent;  ///< panel child 2: the stack's place markers
  NodeRef targetPointToWashPlate;   ///< panel child 3: the washing place
  NodeRef sidePanel;                ///< panel child 4: the tool tray
  NodeRef activatedWashingTool;     ///< the tool in use, if any
  int selectedToolForActivation = 0;  ///< next tool to hand out: 0 scrubber, 1 shower, 2 towel
  bool isPlateSelected = false;
  int platePlacingPoint = 0;        ///< next free place marker
  std::vector<SpritePtr> foamAndDrop;  ///< 0 soap foam, 1 water drop

  // ---------------------------------------------------------------- the chain
  void WasteParent();
  void FridgeAnimation();

  // ---------------------------------------------------------------- the fridge
  void OpenFridge();
  void HideFridgePanel();
  void TrashObjectsMovement(NodeRef obj, Vec3 objPos);
  void TrashObjectPos(NodeRef trash_Obj);
  void TrashOnWorkCompletion();
  void FreshGrocery();
  void FreshGroceryAnimation(int grocery);
  void OnPlacingFreshVeg(Vec3 objectPos);
  Routine OnFridgeFunctionalityCompletion();
  Routine PointerAnimation(NodeRef basin);
  void BasinPressed();

  // ---------------------------------------------------------------- the transition cover
  Routine LoadingImageFadeIn();
  Routine LoadingImageFadeOut();

  // ---------------------------------------------------------------- plate washing
  void LoadPlatesPanel();
  void PlateWashingStartFromHere();
  void PlatesAnimation();
  void OnBackClick();
  void OnPlateSelection();
  void SidePanelAnimation(NodeRef plate);
  void ActivatingFoam();
  void FoamActivatedOnPlate(Vec3 toolPos);
  void RemovingSpotsFromPlates();
  void PlatePlacing();
  Routine PlatesWashed();

  // ---------------------------------------------------------------- cakes and the end of the chores
  Routine CakeStandPointerAnimation(NodeRef stand);
  void CakePanelActivating();
  void DeactivateCakePanel();
  void AllCakeCompleted();
  /// The serving plate and its three cakes go onto the kitchen table, in place of the cake
  /// stand: the cakes she decorated, or plain ones in a kitchen entered already finished.
  void setOutServedCakes();
  Routine CakeFunctionalityCompleted();
  void AssetsReplacementPanel();
  void ResumeCleanUp();

  // ---------------------------------------------------------------- parts
  Node* fridge() const;       ///< child 0 of child 0 of `objectsParent`
  Node* bin() const;          ///< fridge panel child 1
  Node* binDrop() const;      ///< the bin's child 1: the drop image, the spoiled items' target
  Node* shelfPlaces() const;  ///< fridge panel child 2
  Node* freshGroceries() const;  ///< fridge panel child 3
  /// The spoiled items: the panel's nodes with a GroceryMovement that are not tagged "Veg".
  std::vector<Node*> spoiledItems() const;
  /// The plate on the washing place, if any.
  Node* plateBeingWashed() const;
  /// The foam spots of the washing place.
  std::vector<Node*> foamSpots() const;
  /// The tool at index i of the tool tray.
  Node* washingTool(int i) const;
  /// The object of decoration category c (1 …): child c − 1 of child 0 of `objectsParent`.
  Node* decoratedObject(int c) const;

  bool hintPath(Vec3& from, Vec3& to) override;
  const char* toolGuide(int code) const override;

  // Numbers of the kitchen's chores.
  static constexpr float kFridgePulse = 1.05f;
  static constexpr float kDropSink = 0.7f;      ///< world units the thrown picture sinks into the bin
  static constexpr float kBinAway = 3;          ///< world units the bin leaves by
  static constexpr float kPlateGrowth = 3.5f;
  static constexpr float kStainFade = 0.09f;    ///< stain alpha taken off per shower hit
  static constexpr int kPlates = 4;
  static constexpr int kTableCategory = 7;
  static constexpr float kPlateOnTableY = 115;      ///< the served plate's height over the table's middle, local units
  static constexpr float kPlateOnTableScale = 0.65f;

 protected:
  void loadDecorationSheets() override;
  std::vector<std::string> sheetFoldersToReadAhead() const override { return {"Kitchen/Kitchen", "Kitchen/Cake"}; }
  void afterDecorationEntry() override;
  int itemCount(int category) override;
  SpritePtr itemPicture(int category, int item) override;
  SpritePtr itemSlotPicture(int category, int item) override;
  void reactToItem(int category, int item, Node* slot, Node* list) override;
  Node* decorationObject(int c) const override;
  bool lockListDuringTransition(int) override { return true; }

 private:
  /// The transition flash around a switch: the cover turns opaque and fades out over ~1 s.
  template <class F>
  void flash(F&& sw) {
    startRoutine(LoadingImageFadeIn());
    sw();
    startRoutine(LoadingImageFadeOut());
  }
  void setCoverAlpha(float a);
  /// The cover's alpha from one level to the other at `rate` per second, one step a frame, in
  /// the cover's stored colour.
  Routine coverFade(float from, float to, float rate);
  /// A pointer hint (child `child` of `owner`) shows and bobs up and down by `rise`.
  void bobHint(Node* owner, size_t child, float rise);
  /// The hints waiting their second before they show: pressing the basin or the cake stand
  /// ends its hint's wait, so a hint never comes up for a thing already used.
  RoutineHandle basinHint_, cakeStandHint_;
  void showSavedChoices();
  /// The dirty plates still waiting (all but the one on its way to the washing place) catch
  /// taps and pulse, or neither: one plate is washed at a time.
  void setWaitingPlatesCatchInput(bool on);
  /// Start of the sum of item counts of categories 1 … c − 1.
  int sheetStart(int category) const;
  bool panelOpen(const NodeRef& panel) const;

  NodeRef plateOnItsWay_;       ///< the chosen plate while it flies to the washing place
  Vec3 dropRest_;               ///< the bin's drop image at rest, local
  bool dropRestKnown_ = false;
};

/// The kitchen controller of the world: on the main camera node, else the first one alive.
Kitchen* kitchenOf(World& world);

}  // namespace gh::game
