// CakeDecoration: the cake panel, on the kitchen's main camera node beside Kitchen. Three
// cakes are decorated one after another: a cake slides to the middle and wobbles, the piping
// cone comes in on its plate and the child scribbles over the cake with it (GarnishCone) until
// the progress bar is full and the icing has faded in; then the decoration-type buttons come
// up, each opening a list of seven toppings, one topping per type on the cake at a time; the
// tick sends the cake, shrunk, onto the serving plate and brings the next one. After the third
// cake the kitchen ends its chores (Kitchen::AllCakeCompleted).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class CakeDecoration : public Behaviour {
  GH_CLASS(CakeDecoration, Behaviour)
 public:
  static void describe(Reflect<CakeDecoration>& r);

  NodeRef cakeDecorationPanel;
  bool isLoadingFirstTime = true;
  NodeRef cakesParent;              ///< panel child 2: marker, then the cakes still to decorate
  Vec3 garnishConePlatePos;         ///< panel child 3's position
  NodeRef garnishConePlate;         ///< panel child 4; its child 0 is the cone
  Vec3 sidePanelPos;                ///< panel child 5's position
  NodeRef sidePanel;                ///< panel child 6: the toppings list
  NodeRef progressFilling;          ///< panel child 7: the progress bar
  NodeRef sidePanelMainButtons;     ///< panel child 8: 0 the tick, 1 … the decoration types
  std::vector<SpritePtr> fruitsAndShapesSprites;  ///< "Kitchen/Cake": seven per type
  int selectedDecorType = 0;
  NodeRef plateForCompletedCake;    ///< panel child 1: the serving plate
  Vec3 completedCakePlatePos;       ///< panel child 0's position
  int placeToUseForCake = 0;        ///< cakes served so far
  Vec2 targetPointForCone;

  static constexpr int kToppingsPerType = 7;
  static constexpr int kCakes = 3;
  static constexpr float kListAway = 3;      ///< world units the list leaves by
  /// A served cake's scale on the plate: large enough that its toppings still show.
  static constexpr float kServedScale = 0.5f;

  void awake() override;

  void ActivateCakePanel();
  void DeactivateCakePanel();
  void CakeAnimation();
  void CakeScalingUpAnimation();
  void CakeScalingDownAnimation();
  void GarnishConePlateAnimation();
  void GarnishConeAnimation();
  void GarnishConeWorkDone(Vec3 toolPos);
  void GarnishConePlateOriginalPos();
  void SidePanel();
  void FruitsAndShapes();
  void OnBackPanel();
  void FruitsAndShapeSelection();
  Routine FadeOutFruits();
  Routine FadeInFruits(NodeRef parent);
  void OnTickClick();
  void CakePositioningAfterCompletion();
  void CakeParentSetting();

  // ---------------------------------------------------------------- parts
  Node* currentCake() const;   ///< child 1 of `cakesParent`
  Node* cone() const;          ///< child 0 of `garnishConePlate`
  Node* itemButtons() const;   ///< child 0 of child 0 of the list
  /// What the pointing hand shows in the panel (see RoomController::hintPath); `line` is set to
  /// the spoken line of that step. With `probe` the hand's turn between buttons stays as it was.
  bool hintPath(Vec3& from, Vec3& to, const char*& line, bool probe = false);

 private:
  void readLayout();
  Node* mainButton(int i) const;
  /// The layer of the open type on the current cake, taken when a topping is chosen.
  NodeRef fadingLayer_;
  bool serving_ = false;        ///< the tick was pressed; the cake is on its way to the plate
  int toppingsOnCake_ = 0;      ///< toppings chosen for the current cake (for the hint)
  bool hintStep(Vec3& from, Vec3& to, const char*& line);
  int hintTurn_ = 0;
};

CakeDecoration* cakeDecorationOf(World& world);

}  // namespace gh::game
