// WasteMovement: the drag handler of one waste item. Dragged within a distance of 1 of the
// bin, the item drops into it (drawn between the bin and its front), the bin puffs, a trash
// sound plays, and when the drop ends the room controller removes the item ("HideTrash").
// Let go elsewhere, it slides back to where its first drag began and pulses again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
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

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.1f, 1};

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

// The waste chore's steps shared by the rooms that have it (bedroom, living room). The group
// tagged "Waste" holds the bin (child 0), the bin's front (child 1) and the pieces (from 2).
namespace waste {
/// The bin and its front rise by `rise` world units (1 s, spring).
void raiseBin(Node* group, float rise);
/// Every piece's handler is switched on and the piece pulses (1.1, 0.8 to 1.2 s).
void armPieces(World& world, Node* group);
/// A piece has dropped into the bin: it goes; after the last one the group sinks by `sink`
/// (0.5 s) and then calls `completion` on `controller`.
void pieceIn(World& world, Node* group, NodeRef piece, float sink, Node* controller, const char* completion);
/// From a piece still to throw to the bin; false when none is left.
bool hint(Node* group, Vec3& from, Vec3& to);
}  // namespace waste

}  // namespace gh::game
