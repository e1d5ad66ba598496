// WashroomMoveables: the drag handler of one of the nine things floating in the flooded
// washroom. Its tag says where it goes:
//   "Dirt"      (waste)  into the bin: the drop point, child 0 of the bin (child 0 of `trash`);
//   "Cloth"              into the washing machine: child (index − 3) of the machine's child 0,
//                        index = its place among its siblings (clothes come from index 3 on);
//   "Detergent"          onto the shelf: child (index) of the node tagged "DetergentsParent".
// Picking up waste brings the bin up; picking up a cloth opens the machine's door and shows the
// cloth's place, a detergent shows its place on the shelf, and both send the bin 4 further
// down. Brought within 1 of its place it goes in, and the room counts it; let go elsewhere it
// slides back and the door closes (or the place hint goes) again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class Washroom;

class WashroomMoveables : public Behaviour, public DragHandler {
  GH_CLASS(WashroomMoveables, Behaviour)
 public:
  static void describe(Reflect<WashroomMoveables>& r);

  Vec3 objectRef;          ///< position when the handler was enabled
  Vec3 mPosition;          ///< pointer, screen pixels
  Vec2 worldPosition;      ///< pointer, world
  NodeRef target;          ///< the thing's place
  NodeRef targetParent;    ///< the set that holds the place
  bool isMachineDoorOpen = false;     ///< (clothes) this one has opened the machine's door
  bool isDetergentSelected = false;   ///< (detergents) this one's place hint is shown

  enum class Kind { None, Waste, Cloth, Detergent };
  Kind kind() const { return kind_; }

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.1f, 1};

  static constexpr float kSnapDistance = 1;      ///< world units
  static constexpr float kReturnSeconds = 0.25f;
  static constexpr float kDoorDegrees = 80;      ///< about y
  static constexpr int kFirstCloth = 3;

  void onEnable() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void DefinedAnimation();
  /// Opens the machine's door (showing this cloth's place) or closes it again.
  void MachineWorkForClothes();
  /// Shows or hides this detergent's place on the shelf.
  void SelectedDetergent();

 private:
  Washroom* room() const;
  void findPlace();
  Routine WasteInTheBin();
  Routine ClothInTheMachine();
  void turnDoor(float degrees) const;
  Kind kind_ = Kind::None;
};

}  // namespace gh::game
