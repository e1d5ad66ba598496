// WasteMovement: the drag handler of one waste item. Dragged within a distance of 1 of the
// bin, the item drops into it (drawn between the bin and its front), the bin puffs, a trash
// sound plays, and when the drop ends the room controller removes the item ("HideTrash").
// Let go elsewhere, it slides back to where its first drag began and pulses again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class WasteMovement : public Behaviour, public DragHandler {
  GH_CLASS(WasteMovement, Behaviour)
 public:
  static void describe(Reflect<WasteMovement>& r);

  Vec3 objectRef;          ///< resting position, taken at the first drag
  Vec3 mPosition;          ///< pointer, screen pixels
  Vec2 worldPosition;      ///< pointer, world
  bool isPositionSaved = false;
  NodeRef trash;           ///< the bin (child 0 of the waste group)
  bool canUseSoftTrashSound = false;  ///< "Sounds/Trash" instead of "Sounds/Trash Hard"

  static constexpr float kSnapDistance = 1;       ///< world units
  static constexpr float kDropSeconds = 0.5f;
  static constexpr float kReturnSeconds = 0.25f;

  void onEnable() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void DefinedAnimation();
  void OnAnimationCompletion();
};

}  // namespace gh::game
