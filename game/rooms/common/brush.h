// Brush: the drag handler on the hand-held tool of the tool chores (brush, cobweb duster,
// shower, towel, wall brush).
//
// Picking the tool up stops its pulse, hides the hand picture and arms the tool's collider;
// while it is held it follows the finger; the first target its collider touches is reported
// to the room controller ("DustFound", with the tool's resting place), which takes over:
// the controller disables this handler until the target is done. Let go elsewhere, the tool
// slides back to where its first drag of the chore began and the hand takes it again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class Brush : public Behaviour, public DragHandler {
  GH_CLASS(Brush, Behaviour)
 public:
  static void describe(Reflect<Brush>& r);

  /// Where the tool rests in the current chore: its place when the chore armed it.
  Vec3 objectRef;
  /// The last pointer position, screen pixels, z 0.
  Vec3 mPosition;
  /// That pointer position in world coordinates.
  Vec2 worldPosition;
  /// `objectRef` has been taken: when the tool is armed for a chore (each set-up clears it first).
  bool isPositionSaved = false;
  /// True while the tool is held.
  bool canMove = true;

  static constexpr float kReturnSeconds = 0.25f;

  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void onBeginOverlap(Node& other) override;
};

}  // namespace gh::game
