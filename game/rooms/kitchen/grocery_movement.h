// GroceryMovement: the drag handler of the fridge's items. A spoiled item (any tag but "Veg")
// goes into the bin: dragged within a distance of 1 of the bin's drop image, it is taken by
// the kitchen (TrashObjectsMovement), which sinks its picture into the bin. A fresh grocery
// (tag "Veg") goes onto its shelf place, the place with its own index: while it is dragged the
// place shows a faint preview; within reach it snaps there and the kitchen counts it
// (OnPlacingFreshVeg). Let go elsewhere, an item slides back to where it rested and pulses.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class GroceryMovement : public Behaviour, public DragHandler {
  GH_CLASS(GroceryMovement, Behaviour)
 public:
  static void describe(Reflect<GroceryMovement>& r);

  Vec3 objectRef;          ///< resting position, taken the first time the handler is enabled
  Vec3 mPosition;          ///< pointer, screen pixels
  Vec2 worldPosition;      ///< pointer, world
  NodeRef trash;           ///< the target: the bin's drop image, or the grocery's shelf place
  int grocerySiblingIndex = 0;

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.1f, 1};

  static constexpr const char* kTagVeg = "Veg";
  static constexpr float kSnapDistance = 1;       ///< world units
  static constexpr float kReturnSeconds = 0.25f;
  static constexpr float kTrashSoundDelay = 0.5f;
  static constexpr float kPreviewAlpha = 0.3f;

  void onEnable() override;
  void onDisable() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void PauseAnimation();
  void DefinedAnimation();
  Routine SoundEffectOnPlacement(std::string soundClip, float delay);

 private:
  bool isVeg() const;
  bool restTaken_ = false;
};

}  // namespace gh::game
