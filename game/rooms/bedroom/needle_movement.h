// NeedleMovement: the drag handler of the sewing needle in the pillow's stitching panel.
// Picked up, it tilts and arms its collider; it follows the finger; the first stitch it
// touches is sewn (the room controller takes the needle through the pillow and back, and
// hands it back to the player while stitches are left). Let go elsewhere, it slides back and
// straightens. Until the opening panel has put the needle at its working place it does not
// respond to the finger.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class NeedleMovement : public Behaviour, public DragHandler {
  GH_CLASS(NeedleMovement, Behaviour)
 public:
  static void describe(Reflect<NeedleMovement>& r);

  Vec3 mPosition;        ///< pointer, screen pixels
  Vec2 worldPosition;    ///< pointer, world
  bool isToolPosSaved = false;
  Vec3 toolPos;          ///< resting position, taken at the first drag

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.05f, 0.5f};

  static constexpr float kTiltDegrees = 70;
  static constexpr float kTurnSeconds = 0.1f;
  static constexpr float kReturnSeconds = 0.1f;

  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void AfterEndDrag();
  void onBeginOverlap(Node& other) override;

  /// Where the needle's point (its collider) is, from where the needle is held, once it has
  /// tilted on pick-up: the finger must carry the needle this far short of a stitch.
  Vec3 pointOffsetWhenHeld() const;

 private:
  /// The needle has been put at its working place (the room's `PosSaved`).
  bool ready() const;
  bool carried_ = false;  ///< this drag picked the needle up
};

}  // namespace gh::game
