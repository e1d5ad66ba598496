// GarnishCone: the drag handler of the piping cone. Held, the cone tilts and follows the
// finger; each drag event within reach of the cake's icing layer (closer than 1) adds the
// straight distance from where the cone first came within reach, which fills the progress bar
// and fades the icing in; at 95% of the full distance the icing is done and the cake panel
// takes over (GarnishConeWorkDone). Let go earlier, the cone goes back to its plate and keeps
// what it has piped so far.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/drag_to_target.h"
#include "engine/input/pointer_handlers.h"

namespace gh {
class Image;
}

namespace gh::game {

class GarnishCone : public Behaviour, public DragHandler {
  GH_CLASS(GarnishCone, Behaviour)
 public:
  static void describe(Reflect<GarnishCone>& r);

  Vec3 mPosition;
  Vec2 worldPosition;
  bool isToolPosSaved = false;
  Vec3 toolPos;
  NodeRef target;               ///< the current cake's icing layer
  float distanceCovered = 0;
  Vec3 preDrag;                 ///< where the cone first came within reach
  Vec3 postDrag;                ///< the cone's latest position within reach
  bool isPositionChecked = false;
  CompRef<Image> progressFillingImage;

  /// The pulse that offers it again once let go.

  static constexpr drag::Pulse kOfferPulse{1.1f, 1};

  static constexpr float kReach = 1;          ///< world units
  static constexpr float kFullDistance = 30;  ///< world units of piping for a full bar
  static constexpr float kDoneShare = 0.95f;
  static constexpr float kHeldScale = 1.4f;
  static constexpr float kHeldAngle = -40;
  static constexpr float kRestAngle = -88;

  void onEnable() override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void DefinedAnimation();
};

}  // namespace gh::game
