// PlasterToolMovement: the drag handler of the wall's tools, the trowel and the paint roller
// (tag "Paint Roller").
//
// Picked up, the tool grows a little, its hand hint hides, its tool sound loops and the room
// starts painting under the tool's tip (child 0); it follows the finger; let go, it slides back
// to its place in the tool holder, where its first drag began, and the sound stops. The roller also turns its frames while it
// is held.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class PlasterToolMovement : public Behaviour, public DragHandler {
  GH_CLASS(PlasterToolMovement, Behaviour)
 public:
  static void describe(Reflect<PlasterToolMovement>& r);

  Vec3 mPosition;        ///< pointer, screen pixels, z 0
  Vec2 worldPosition;    ///< pointer, world
  bool isToolPosSaved = false;
  Vec3 toolPos;          ///< its place in the holder, where the first drag began
  NodeRef toolHand;      ///< the hand hint: the last child of the tool's parent
  NodeRef VFX;           ///< the sound manager's effects channel

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.05f, 1};

  static constexpr float kHeldScale = 1.2f;
  static constexpr float kReturnSeconds = 0.1f;
  static constexpr const char* kRollerTag = "Paint Roller";

  void onEnable() override;
  /// A drag cut off (the panel closed, the room left) lets the tool go as a release would, so
  /// its looping sound cannot go on for ever.
  void onDisable() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;

 private:
  /// The release: painting stops, the tool goes back (sliding, or at once), sound stops.
  void letGo(bool slide);
  bool held_ = false;
  /// The tool's place in its holder (its parent's space), taken with `toolPos`: the holder may
  /// still be sliding in when the tool is first caught, and goes on moving while it slides back.
  Vec3 restInHolder_;
};

/// Stops the looping effect of the sound manager's effects channel (volume back to 1).
void stopLoopingEffect();

}  // namespace gh::game
