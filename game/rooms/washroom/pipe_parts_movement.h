// PipePartsMovement: the drag handler of one loose piece of a repair panel (a pipe piece in the
// washroom, a brick in the living room's wall).
//
// The loose pieces are the children of one node (`partParent`); the slots are the children of
// child 1 of the node tagged "TargetParent", and a piece named "n" fits slot n. While a piece
// is dragged it is lifted out of the loose pieces (to their grandparent, so it draws above
// them) and every other piece stops taking drags. Brought within 1 of its slot, the slot shows
// the mended piece, the others take drags again, a sound plays ("Sounds/Pick" for a piece
// tagged "Brick", else "Sounds/Pipe Rebonding") and the piece goes; when no loose piece is
// left the main camera node gets the message "PipeRepairCompleted". Let go elsewhere, it
// slides back in 0.2 s and "SetParent" puts it back at its old place among the loose pieces.
//
// Each time the handler is enabled it plays "Sounds/Pick" and takes its place anew: its index
// among its siblings, its parent, and its position there. The position is kept in the
// parent's own space, so a piece let go after its tray has moved (the tray slides in each time
// the panel opens) goes back onto the tray, not to where the tray was.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class PipePartsMovement : public Behaviour, public DragHandler {
  GH_CLASS(PipePartsMovement, Behaviour)
 public:
  static void describe(Reflect<PipePartsMovement>& r);

  Vec3 mPosition;           ///< pointer, screen pixels
  Vec2 worldPosition;       ///< pointer, world
  int partSiblingIndex = 0; ///< index among the loose pieces, taken when enabled
  NodeRef partParent;       ///< the node of the loose pieces, taken when enabled
  Vec3 partPosition;        ///< position in `partParent`'s space, taken when enabled
  NodeRef target;           ///< the slot: child <name> of child 1 of the node tagged "TargetParent"
  float pipePieceSize = 1;  ///< the piece's scale while dragged

  static constexpr float kSnapDistance = 1;       ///< world units
  static constexpr float kReturnSeconds = 0.2f;

  void onEnable() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  /// End of the return slide: back among the loose pieces at the old index; all of them take
  /// drags again.
  void SetParent();

 private:
  void findTarget();
  void place();
  /// Enables the handler of every piece in `partParent` (those that were off take their place
  /// anew).
  void enablePieces(bool on) const;
};

}  // namespace gh::game
