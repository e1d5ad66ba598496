// VasePartsMovement: the drag handler of one loose piece of the broken vase on the repair
// board. The piece's node name is the number of its slot among the board's slots (child 1 of
// the board). Dragged within 1 world unit of its slot, the slot shows the glued piece and the
// loose one goes; let go elsewhere, it slides back to its place on the board and goes
// back among the loose pieces. While one piece is held the others do not respond.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class VasePartsMovement : public Behaviour, public DragHandler {
  GH_CLASS(VasePartsMovement, Behaviour)
 public:
  static void describe(Reflect<VasePartsMovement>& r);

  Vec3 mPosition;          ///< pointer, screen pixels, z 0
  Vec2 worldPosition;      ///< pointer, world
  int partSiblingIndex = 0;
  NodeRef partParent;      ///< the loose pieces' node
  Vec3 partPosition;       ///< where the piece was first picked up
  NodeRef target;          ///< its slot on the repair board
  bool isPositionSaved = false;

  static constexpr float kSnapDistance = 1;     ///< world units
  static constexpr float kHeldScale = 1.2f;
  static constexpr float kReturnSeconds = 0.2f;

  void start() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void DefinedAnimation();
  void SetParent();
  /// Enables (or disables) the handler of every piece still among the loose ones.
  void ActivatingRemainingParts(bool on = true);

 private:
  /// Where the piece lay, in the space of the node it is carried under (the board): the board
  /// may still be growing when the piece is first picked up, so a place kept in world space
  /// would be wrong once the board stands.
  Vec3 restOnBoard_;
};

}  // namespace gh::game
