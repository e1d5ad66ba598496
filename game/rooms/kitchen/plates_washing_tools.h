// PlatesWashingTools: the drag handler of each plate washing tool (scrubber, shower, towel).
// Only the tool whose stage it is has it enabled. Held, the tool grows and follows the finger;
// every foam spot it touches is counted once per stage and changed by the spot itself (Foam);
// at the eleventh hit the kitchen ends the stage (FoamActivatedOnPlate) and sends the tool
// back. The shower sprays while it is held: its picture gives way to its water, and the sound
// manager's effect player loops the shower sound until it is let go or the stage ends.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class PlatesWashingTools : public Behaviour, public DragHandler {
  GH_CLASS(PlatesWashingTools, Behaviour)
 public:
  static void describe(Reflect<PlatesWashingTools>& r);

  Vec3 mPosition;
  Vec2 worldPosition;
  bool isToolPosSaved = false;
  Vec3 toolPos;             ///< resting position, taken at the first drag
  int foamCounter = 0;      ///< foam spots hit in the current stage
  NodeRef effectsObject;       ///< the sound manager's effect player, taken by the shower

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.1f, 1};

  static constexpr const char* kTagShower = "Shower";
  static constexpr const char* kTagTowel = "Towel";
  static constexpr int kHitsPerStage = 11;
  static constexpr float kHeldScale = 1.4f;
  static constexpr float kReturnSeconds = 0.1f;

  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void onBeginOverlap(Node& other) override;
  void onDisable() override;
  void ForShower();

 private:
  bool isShower() const;
  void stopLooping();
};

}  // namespace gh::game
