// FrocksMovement: the drag handler of one frock. While it is held its place in the cupboard
// shows faintly; dragged within a distance of 1 of that place, it is hung there (the room
// controller shows the place and removes the frock). Let go elsewhere, the place fades out
// again and the frock slides back and pulses.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class FrocksMovement : public Behaviour, public DragHandler {
  GH_CLASS(FrocksMovement, Behaviour)
 public:
  static void describe(Reflect<FrocksMovement>& r);

  Vec3 objectRef;       ///< resting position, taken at the first drag
  Vec3 mPosition;       ///< pointer, screen pixels
  Vec2 worldPosition;   ///< pointer, world
  bool isPositionSaved = false;
  NodeRef frockPos;     ///< this frock's place: the cupboard's child at the frock's sibling index

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.05f, 1};

  static constexpr float kSnapDistance = 1;   ///< world units
  static constexpr float kReturnSeconds = 0.2f;
  static constexpr float kPreviewAlpha = 0.3f;

  void onEnable() override;
  void start() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void DefinedAnimation();

 private:
  void findPlace();
};

}  // namespace gh::game
