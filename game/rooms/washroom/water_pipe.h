// WaterPipe: the drag handler of the washroom's suction pipe. Brought within 4 of its place in
// the water, it snaps there, dips its mouth in (a turn of -25 degrees) and, when that ends, the
// room's controller starts draining ("WaterSuckingAnimation"). Let go farther away, it slides
// back to where its first drag began and pulses again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class WaterPipe : public Behaviour, public DragHandler {
  GH_CLASS(WaterPipe, Behaviour)
 public:
  static void describe(Reflect<WaterPipe>& r);

  Vec3 objectRef;          ///< resting position, taken at the first drag
  Vec3 mPosition;          ///< pointer, screen pixels
  Vec2 worldPosition;      ///< pointer, world
  bool isPositionSaved = false;
  NodeRef target;          ///< where the pipe must be brought

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.1f, 1};

  static constexpr float kSnapDistance = 4;      ///< world units
  static constexpr float kDipDegrees = -25;
  static constexpr float kDipSeconds = 0.5f;
  static constexpr float kReturnSeconds = 0.25f;

  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void DefinedAnimation();
  /// End of the dip: the controller drains the water.
  void WaterPipeAnimation();
};

}  // namespace gh::game
