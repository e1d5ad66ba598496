// The piping cone's drag handler.
#include "game/rooms/kitchen/garnish_cone.h"

#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/cake_decoration.h"

namespace gh::game {

// Turns the dragging of the cone into piping progress. onEnable picks the icing layer of the
// current cake, so that cake must be in place before the cone is enabled. onBeginDrag then saves
// the rest position and finds the bar, onDrag adds up distanceCovered, and DefinedAnimation resets
// the count and hands over to the cake panel.
void GarnishCone::describe(Reflect<GarnishCone>& r) {
  r.field("mPosition", &GarnishCone::mPosition);
  r.field("worldPosition", &GarnishCone::worldPosition);
  r.field("isToolPosSaved", &GarnishCone::isToolPosSaved);
  r.field("toolPos", &GarnishCone::toolPos);
  r.field("target", &GarnishCone::target);
  r.field("distanceCovered", &GarnishCone::distanceCovered);
  r.field("preDrag", &GarnishCone::preDrag);
  r.field("postDrag", &GarnishCone::postDrag);
  r.field("isPositionChecked", &GarnishCone::isPositionChecked);
  r.method("DefinedAnimation", &GarnishCone::DefinedAnimation);
}

void GarnishCone::onEnable() {
  CakeDecoration* cd = cakeDecorationOf(*world());
  Node* cake = cd ? cd->currentCake() : nullptr;
  target = NodeRef(cake ? cake->child(0) : nullptr);
}

void GarnishCone::onBeginDrag(PointerEvent&) {
  Node* c = node();
  // Taken at the first drag alone: a later drag can begin while the cone is still sliding home,
  // and its position then would be a wrong resting place.
  if (!isToolPosSaved) {
    toolPos = c->position();
    isToolPosSaved = true;
    CakeDecoration* cd = cakeDecorationOf(*world());
    Node* bar = cd ? cd->progressFilling.get() : nullptr;
    progressFillingImage = CompRef<Image>(NodeRef(bar ? bar->child(0) : nullptr));
  }
  room::playSound("Sounds/Pick");
  drag::hold(*c);
  c->setLocalScale(Vec3::one() * kHeldScale);
  tween::rotateTo(c, {{"z", kHeldAngle}, {"time", 0.1f}, {"easetype", "linear"}});
}

void GarnishCone::onDrag(PointerEvent& e) {
  Node* c = node();
  drag::follow(*c, e, {mPosition, worldPosition});
  Node* icing = target.get();
  if (!icing || room::distance2D(c->position(), icing->position()) >= kReach) return;
  if (!isPositionChecked) {
    preDrag = c->position();
    isPositionChecked = true;
  }
  postDrag = c->position();
  // The distance is measured from preDrag, not from the previous event. A cone held 0.5 away from
  // preDrag adds 0.5 per event, so about 57 events reach the 28.5 that ends the work.
  distanceCovered += room::distance2D(preDrag, c->position());
  Image* fill = progressFillingImage.get();
  if (distanceCovered <= kFullDistance) {
    if (fill) fill->fillAmount = distanceCovered / kFullDistance;
    room::setColor(icing, {1, 1, 1, distanceCovered / kFullDistance});
  }
  // The second test ends the work when there is no bar, and also when one event carries the sum
  // past 30, where the block above no longer updates the fill.
  if ((fill && fill->fillAmount >= kDoneShare) || distanceCovered >= kDoneShare * kFullDistance) {
    if (fill) fill->fillAmount = 1;
    room::setColor(icing, Color::white());
    DefinedAnimation();
  }
}

void GarnishCone::onEndDrag(PointerEvent&) {
  Node* c = node();
  tween::moveTo(c, {{"position", toolPos}, {"time", 0.1f}, {"easetype", "linear"}});
  tween::rotateTo(c, {{"z", kRestAngle}, {"time", 0.1f}, {"easetype", "linear"}});
  c->setLocalScale(Vec3::one());
  drag::startPulse(*c, kOfferPulse);
}

void GarnishCone::DefinedAnimation() {
  setEnabled(false);  // no drag end follows
  // Both resets are for the next cake: its first event within reach sets a new preDrag, and its
  // sum starts from zero.
  distanceCovered = 0;
  isPositionChecked = false;
  if (CakeDecoration* cd = cakeDecorationOf(*world())) cd->GarnishConeWorkDone(toolPos);
}

GH_REGISTER(GarnishCone)

}  // namespace gh::game
