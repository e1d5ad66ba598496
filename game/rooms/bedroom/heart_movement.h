// HeartMovement: the drag handler of the heart that finishes the pillow. Dragged within a
// distance of 1 of the pillow picture, it settles there and the pillow is done (the room
// controller closes the panel and opens the decoration). Let go elsewhere, it slides back.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class HeartMovement : public Behaviour, public DragHandler {
  GH_CLASS(HeartMovement, Behaviour)
 public:
  static void describe(Reflect<HeartMovement>& r);

  Vec3 mPosition;        ///< pointer, screen pixels
  Vec2 worldPosition;    ///< pointer, world
  bool isToolPosSaved = false;
  Vec3 toolPos;          ///< resting position, taken at the first drag
  NodeRef targetPoint;   ///< the pillow picture of the stitching panel

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.1f, 1};

  static constexpr float kSnapDistance = 1;  ///< world units
  static constexpr float kPlacedScale = 0.8f;
  static constexpr float kReturnSeconds = 0.1f;

  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void DefinedAnimation();
  void AfterEndDrag();
};

}  // namespace gh::game
