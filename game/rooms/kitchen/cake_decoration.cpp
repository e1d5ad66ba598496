// The cake panel.
#include "game/rooms/kitchen/cake_decoration.h"

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/garnish_cone.h"
#include "game/rooms/kitchen/kitchen.h"
#include "game/rooms/common/guide_lines.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

// Runs the cake panel as a chain of tweens, each naming the method that starts the next step. A
// cake slides in and squashes, the cone's plate arrives and the cone is enabled;
// GarnishConeWorkDone then sends the plate away and brings up the topping buttons. The player
// picks a type and toppings until the tick serves the cake, and CakeParentSetting starts the next
// cake or tells the kitchen that all are done. The steps share the panel's child order, the
// current cake (child 1 of its parent), the chosen type and the serving flag, which hintStep also
// reads to pick what to point at.
void CakeDecoration::describe(Reflect<CakeDecoration>& r) {
  r.field("cakeDecorationPanel", &CakeDecoration::cakeDecorationPanel);
  r.field("isLoadingFirstTime", &CakeDecoration::isLoadingFirstTime);
  r.field("cakesParent", &CakeDecoration::cakesParent);
  r.field("garnishConePlatePos", &CakeDecoration::garnishConePlatePos);
  r.field("garnishConePlate", &CakeDecoration::garnishConePlate);
  r.field("sidePanelPos", &CakeDecoration::sidePanelPos);
  r.field("sidePanel", &CakeDecoration::sidePanel);
  r.field("progressFilling", &CakeDecoration::progressFilling);
  r.field("sidePanelMainButtons", &CakeDecoration::sidePanelMainButtons);
  r.field("fruitsAndShapesSprites", &CakeDecoration::fruitsAndShapesSprites);
  r.field("selectedDecorType", &CakeDecoration::selectedDecorType);
  r.field("plateForCompletedCake", &CakeDecoration::plateForCompletedCake);
  r.field("completedCakePlatePos", &CakeDecoration::completedCakePlatePos);
  r.field("placeToUseForCake", &CakeDecoration::placeToUseForCake);
  r.field("targetPointForCone", &CakeDecoration::targetPointForCone);

  r.method("ActivateCakePanel", &CakeDecoration::ActivateCakePanel);
  r.method("DeactivateCakePanel", &CakeDecoration::DeactivateCakePanel);
  r.method("CakeAnimation", &CakeDecoration::CakeAnimation);
  r.method("CakeScalingUpAnimation", &CakeDecoration::CakeScalingUpAnimation);
  r.method("CakeScalingDownAnimation", &CakeDecoration::CakeScalingDownAnimation);
  r.method("GarnishConePlateAnimation", &CakeDecoration::GarnishConePlateAnimation);
  r.method("GarnishConeAnimation", &CakeDecoration::GarnishConeAnimation);
  r.method("GarnishConeWorkDone", &CakeDecoration::GarnishConeWorkDone);
  r.method("GarnishConePlateOriginalPos", &CakeDecoration::GarnishConePlateOriginalPos);
  r.method("SidePanel", &CakeDecoration::SidePanel);
  r.method("FruitsAndShapes", &CakeDecoration::FruitsAndShapes);
  r.method("OnBackPanel", &CakeDecoration::OnBackPanel);
  r.method("FruitsAndShapeSelection", &CakeDecoration::FruitsAndShapeSelection);
  r.method("FadeOutFruits", &CakeDecoration::FadeOutFruits);
  r.method("FadeInFruits", &CakeDecoration::FadeInFruits);
  r.method("OnTickClick", &CakeDecoration::OnTickClick);
  r.method("CakePositioningAfterCompletion", &CakeDecoration::CakePositioningAfterCompletion);
  r.method("CakeParentSetting", &CakeDecoration::CakeParentSetting);
}

CakeDecoration* cakeDecorationOf(World& world) { return room::onMainCamera<CakeDecoration>(world); }

namespace {
// The topping buttons are hidden by shrinking them to scale 0, not by deactivating them, so being
// active is not enough: a button counts as shown once it has grown past half size.
bool shown(const Node* n) { return n && n->activeInHierarchy() && n->localScale().x > 0.5f; }
}  // namespace

void CakeDecoration::awake() { isLoadingFirstTime = true; }

// ---------------------------------------------------------------- parts

Node* CakeDecoration::currentCake() const {
  Node* p = cakesParent.get();
  // Child 0 is the marker a cake slides to, so the cake being worked on is child 1. Once a served
  // cake is moved to the plate, the next one takes over this index without any counter.
  return p ? p->child(1) : nullptr;
}
Node* CakeDecoration::cone() const {
  Node* p = garnishConePlate.get();
  return p ? p->child(0) : nullptr;
}
Node* CakeDecoration::itemButtons() const {
  Node* list = sidePanel.get();
  Node* grid = list ? list->child(0) : nullptr;
  return grid ? grid->child(0) : nullptr;
}
Node* CakeDecoration::mainButton(int i) const {
  Node* p = sidePanelMainButtons.get();
  // The sign is checked before the cast, since a negative index would turn into a huge unsigned
  // one.
  return p && i >= 0 ? p->child(static_cast<size_t>(i)) : nullptr;
}

// ---------------------------------------------------------------- opening and closing

void CakeDecoration::readLayout() {
  // The panel's children are read by index, so reordering them in the scene breaks the panel.
  // Children 0, 3 and 5 are markers of which only the position is kept; the others are kept as
  // nodes that later steps move or search.
  Node* p = cakeDecorationPanel.get();
  if (!p) return;
  auto at = [p](size_t i) { return p->child(i); };
  if (Node* n = at(0)) completedCakePlatePos = n->position();
  plateForCompletedCake = NodeRef(at(1));
  cakesParent = NodeRef(at(2));
  if (Node* n = at(3)) garnishConePlatePos = n->position();
  garnishConePlate = NodeRef(at(4));
  if (Node* n = at(5)) sidePanelPos = n->position();
  sidePanel = NodeRef(at(6));
  progressFilling = NodeRef(at(7));
  sidePanelMainButtons = NodeRef(at(8));
}

void CakeDecoration::ActivateCakePanel() {
  Node* p = cakeDecorationPanel.get();
  if (!p) return;
  p->setActive(true);
  // Opening the panel again only shows it: the cake, its toppings and the count of served cakes
  // stay as they were, and the entrance does not replay.
  if (!isLoadingFirstTime) return;
  readLayout();
  fruitsAndShapesSprites = room::sprites(*world(), "Kitchen/Cake");
  CakeAnimation();
  isLoadingFirstTime = false;
}

void CakeDecoration::DeactivateCakePanel() {
  if (Node* p = cakeDecorationPanel.get()) p->setActive(false);
}

// ---------------------------------------------------------------- a cake comes in

void CakeDecoration::CakeAnimation() {
  Node* cake = currentCake();
  Node* marker = cakesParent.get() ? cakesParent->child(0) : nullptr;
  if (!cake || !marker) return;
  // The count belongs to one cake, so it starts again with each cake that comes in; hintStep
  // offers the tick only when it is above 0.
  toppingsOnCake_ = 0;
  tween::moveTo(cake, {{"position", marker->position()},
                       {"time", 0.5f},
                       {"easetype", "linear"},
                       {"oncomplete", "CakeScalingUpAnimation"},
                       {"oncompletetarget", node()}});
}

void CakeDecoration::CakeScalingUpAnimation() {
  Node* cake = currentCake();
  if (!cake) return;
  // The cake squashes on landing: from scale (1, 1) it goes to (1.2, 0.8) in 0.1 s. Each axis has
  // its own tween, and only the x tween carries the completion, so the chain moves on once and not
  // twice.
  Vec3 s = cake->localScale();
  tween::scaleTo(cake, {{"y", s.y - 0.2f}, {"time", 0.1f}, {"easetype", "linear"}});
  tween::scaleTo(cake, {{"x", s.x + 0.2f}, {"time", 0.1f}, {"easetype", "linear"}, {"oncomplete", "CakeScalingDownAnimation"}, {"oncompletetarget", node()}});
}

void CakeDecoration::CakeScalingDownAnimation() {
  Node* cake = currentCake();
  if (!cake) return;
  // Undoes the squash with the same 0.2 on both axes, (1.2, 0.8) back to (1, 1). The amounts here
  // and in CakeScalingUpAnimation must match, or the cake ends up with a changed shape.
  Vec3 s = cake->localScale();
  tween::scaleTo(cake, {{"y", s.y + 0.2f}, {"time", 0.1f}, {"easetype", "linear"}});
  tween::scaleTo(cake, {{"x", s.x - 0.2f}, {"time", 0.1f}, {"easetype", "linear"}, {"oncomplete", "GarnishConePlateAnimation"}, {"oncompletetarget", node()}});
}

void CakeDecoration::GarnishConePlateAnimation() {
  if (Node* plate = garnishConePlate.get())
    tween::moveTo(plate, {{"position", garnishConePlatePos},
                          {"time", 1},
                          {"easetype", "spring"},
                          {"oncomplete", "GarnishConeAnimation"},
                          {"oncompletetarget", node()}});
}

void CakeDecoration::GarnishConeAnimation() {
  Node* cake = currentCake();
  // The target is taken only now, when the cake has stopped moving, because it is the world
  // position of the cake's first child.
  if (Node* icing = cake ? cake->child(0) : nullptr) targetPointForCone = {icing->position().x, icing->position().y};
  if (Node* c = cone()) {
    room::pulse(c, 1.1f, 1);
    // Enabling the cone's component is also what makes hintStep point from the cone to its target.
    if (auto* g = c->getComponent<GarnishCone>()) g->setEnabled(true);
  }
  if (Node* bar = progressFilling.get()) {
    // The same bar serves every cake, so the previous cake's fill is cleared before the bar grows
    // back into view.
    if (Image* fill = room::image(bar->child(0))) fill->fillAmount = 0;
    tween::scaleTo(bar, {{"scale", Vec3::one()}, {"time", 0.5f}, {"easetype", "spring"}});
  }
}

// ---------------------------------------------------------------- after the icing

void CakeDecoration::GarnishConeWorkDone(Vec3 toolPos) {
  room::playSound("Sounds/Bell Transition");
  Node* c = cone();
  if (!c) return;
  // The move and the turn both take 0.1 s; only the turn carries the completion, so the plate
  // leaves once, with the cone back at rest.
  tween::moveTo(c, {{"position", toolPos}, {"time", 0.1f}, {"easetype", "linear"}});
  tween::rotateTo(c, {{"z", GarnishCone::kRestAngle},
                      {"time", 0.1f},
                      {"easetype", "linear"},
                      {"oncomplete", "GarnishConePlateOriginalPos"},
                      {"oncompletetarget", node()}});
  c->setLocalScale(Vec3::one());
}

void CakeDecoration::GarnishConePlateOriginalPos() {
  if (Node* plate = garnishConePlate.get())
    tween::moveBy(plate, {{"x", -4}, {"time", 0.5f}, {"easetype", "linear"}, {"oncomplete", "SidePanel"}, {"oncompletetarget", node()}});
  if (Node* bar = progressFilling.get()) tween::scaleTo(bar, {{"scale", Vec3{0, 0, 0}}, {"time", 0.5f}, {"easetype", "linear"}});
}

void CakeDecoration::SidePanel() {
  Node* p = sidePanelMainButtons.get();
  if (!p) return;
  for (size_t i = 0; i < p->childCount(); ++i) {
    // A shrink from FruitsAndShapes lasts 0.3 s while the list slides away in 0.1 s, so a quick
    // tap on back can get here with the shrink still running; it is stopped so that it does not
    // work against the growth.
    tween::stop(p->child(i), TweenKind::Scale);
    // The buttons appear one after another, the tick (child 0) first: child 0 starts at once,
    // child 1 after 0.15 s, child 3 after 0.45 s.
    tween::scaleTo(p->child(i), {{"scale", Vec3::one()}, {"time", 0.1f}, {"easetype", "spring"}, {"delay", 0.15f * static_cast<float>(i)}});
  }
}

// ---------------------------------------------------------------- toppings

void CakeDecoration::FruitsAndShapes() {
  room::playSound("Sounds/Click");
  Node* buttons = sidePanelMainButtons.get();
  Node* pressed = room::childHolding(buttons, world()->service<EventSystem>().selected());
  // Child 0 is the tick, not a topping type. For the others the sibling index is the type number,
  // which also selects the cake's layer in FruitsAndShapeSelection.
  if (!buttons || !pressed || pressed->siblingIndex() < 1) return;
  selectedDecorType = pressed->siblingIndex();
  // The types may still be growing one after another: a grow waiting its delay would start
  // after this shrink and bring its button back beside the list.
  for (size_t i = 1; i < buttons->childCount(); ++i) {
    tween::stop(buttons->child(i), TweenKind::Scale);
    tween::scaleTo(buttons->child(i), {{"scale", Vec3{0, 0, 0}}, {"time", 0.3f}, {"easetype", "linear"}});
  }
  if (Node* items = itemButtons())
    for (size_t i = 0; i < items->childCount(); ++i) {
      // The sprites lie in blocks of kToppingsPerType, one block per type. Types count from 1, so
      // type 1 starts at sprite 0 and item 2 of type 2 is sprite kToppingsPerType + 2.
      size_t s = static_cast<size_t>(kToppingsPerType * (selectedDecorType - 1)) + i;
      Node* item = items->child(i);
      Node* picture = item->child(0) ? item->child(0) : item;
      // An index past the loaded sprites gives the item no picture instead of reading beyond the
      // list.
      room::setSprite(picture, s < fruitsAndShapesSprites.size() ? fruitsAndShapesSprites[s] : nullptr);
    }
  if (Node* list = sidePanel.get()) tween::moveTo(list, {{"position", sidePanelPos}, {"time", 1}, {"easetype", "spring"}});
}

void CakeDecoration::OnBackPanel() {
  room::playSound("Sounds/Pick");
  if (Node* list = sidePanel.get())
    tween::moveBy(list, {{"x", kListAway}, {"time", 0.1f}, {"easetype", "linear"}, {"oncomplete", "SidePanel"}, {"oncompletetarget", node()}});
}

void CakeDecoration::FruitsAndShapeSelection() {
  Node* items = itemButtons();
  Node* pressed = room::childHolding(items, world()->service<EventSystem>().selected());
  Node* cake = currentCake();
  // Child 0 of the cake is the icing, so layers start at child 1 and a type below 1 means that
  // none has been chosen yet.
  Node* layer = cake && selectedDecorType >= 1 ? cake->child(static_cast<size_t>(selectedDecorType)) : nullptr;
  if (!pressed || !layer) return;
  room::playSound("Sounds/Pick");
  Node* picture = pressed->child(0) ? pressed->child(0) : pressed;
  // The new picture goes on the layer's child while the layer keeps the old one, so that the two
  // can cross-fade.
  room::setSprite(layer->child(0), room::spriteOf(picture));
  // The items stay locked until FadeInFruits ends; a second pick during the fade would swap the
  // child's picture and start two more routines on the same layer.
  room::setButtonsInteractable(items, false);
  // Must be set before the routines start, as each takes its own copy of it.
  fadingLayer_ = NodeRef(layer);
  // Counts picks, not different toppings: replacing one on the same layer adds to it too.
  ++toppingsOnCake_;
  startRoutine(FadeOutFruits());
  startRoutine(FadeInFruits(NodeRef(items)));
}

Routine CakeDecoration::FadeOutFruits() {
  NodeRef layer = fadingLayer_;
  // Despite the method's name, the level goes from 0 to 1, so the layer's child with the new
  // picture appears.
  for (FrameFade fade(*this, 0, 1, 2); fade.next();) {
    const float level = fade.value();
    // The layer is looked up again on each pass, because it may have gone while the routine was
    // waiting for the end of the frame.
    Node* l = layer.get();
    room::setColor(l ? l->child(0) : nullptr, {1, 1, 1, level});
    co_await WaitEndOfFrame{};
  }
}

Routine CakeDecoration::FadeInFruits(NodeRef parent) {
  NodeRef layer = fadingLayer_;
  // The counterpart of FadeOutFruits: the level goes from 1 to 0 on the layer itself, so the old
  // picture disappears.
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float level = fade.value();
    room::setColor(layer.get(), {1, 1, 1, level});
    co_await WaitEndOfFrame{};
  }
  // The layer takes over the new picture at full opacity and the child turns transparent. The cake
  // looks the same, but the child is free to bring in the next pick.
  if (Node* l = layer.get()) {
    Node* fadeIn = l->child(0);
    room::setSprite(l, room::spriteOf(fadeIn));
    room::setImageEnabled(l, true);
    room::setColor(l, Color::white());
    room::setColor(fadeIn, {1, 1, 1, 0});
  }
  // Outside the check above, so the items are unlocked even if the layer has gone.
  room::setButtonsInteractable(parent.get(), true);
}

// ---------------------------------------------------------------- serving

void CakeDecoration::OnTickClick() {
  // A second tap while the tick shrinks would send the same cake twice.
  if (serving_) return;
  // Stays set while the plate and the cake move, until CakeParentSetting clears it; meanwhile
  // hintStep does not point at the buttons.
  serving_ = true;
  room::playSound("Sounds/Click");
  if (Node* buttons = sidePanelMainButtons.get())
    for (size_t i = 0; i < buttons->childCount(); ++i) {
      Node* b = buttons->child(i);
      tween::pause(b);
      tween::scaleTo(b, {{"scale", Vec3{0, 0, 0}}, {"time", 0.15f}, {"easetype", "linear"}});
    }
  // The list is pushed away whether it is open or not. Opening it uses the absolute sidePanelPos,
  // so the extra distance does no harm.
  if (Node* list = sidePanel.get()) tween::moveBy(list, {{"x", kListAway}, {"time", 0.15f}, {"easetype", "linear"}});
  Node* p = cakeDecorationPanel.get();
  if (!p) return;
  plateForCompletedCake = NodeRef(p->child(1));
  if (Node* n = p->child(0)) completedCakePlatePos = n->position();
  if (Node* plate = plateForCompletedCake.get())
    tween::moveTo(plate, {{"position", completedCakePlatePos},
                          {"time", 0.5f},
                          {"easetype", "spring"},
                          {"oncomplete", "CakePositioningAfterCompletion"},
                          {"oncompletetarget", node()}});
}

void CakeDecoration::CakePositioningAfterCompletion() {
  room::playSound("Sounds/Bell Transition");
  Node* cake = currentCake();
  Node* plate = plateForCompletedCake.get();
  Node* place = plate ? plate->child(static_cast<size_t>(placeToUseForCake)) : nullptr;
  if (!cake || !place) return;
  tween::moveTo(cake, {{"position", place->position()},
                       {"time", 0.5f},
                       {"easetype", "linear"},
                       {"oncomplete", "CakeParentSetting"},
                       {"oncompletetarget", node()}});
  tween::scaleTo(cake, {{"scale", Vec3::one() * kServedScale}, {"time", 0.5f}, {"easetype", "linear"}});
  // Advances before CakeParentSetting tests it: the cake sent to place kCakes - 1 leaves it at
  // kCakes, which ends the series.
  ++placeToUseForCake;
}

void CakeDecoration::CakeParentSetting() {
  Node* cake = currentCake();
  // This must come before CakeAnimation: leaving cakesParent is what makes the next cake child 1.
  // Otherwise the cake just served would be brought in again.
  if (Node* plate = plateForCompletedCake.get(); cake && plate) cake->setParent(plate);
  serving_ = false;
  if (placeToUseForCake > kCakes - 1) {
    if (Kitchen* k = kitchenOf(*world())) k->AllCakeCompleted();
  } else {
    CakeAnimation();
  }
}

// ---------------------------------------------------------------- hints

bool CakeDecoration::hintPath(Vec3& from, Vec3& to, const char*& line, bool probe) {
  // A probe only asks whether there is a hint, so the turn that hintStep advances is put back and
  // the next real hint is not skipped.
  const int turn = hintTurn_;
  const bool found = hintStep(from, to, line);
  if (probe) hintTurn_ = turn;
  return found;
}

bool CakeDecoration::hintStep(Vec3& from, Vec3& to, const char*& line) {
  Node* c = cone();
  auto* g = c ? c->getComponent<GarnishCone>() : nullptr;
  // The steps are tried in the order of play. An enabled cone means the icing is under way, and
  // this is the only hint with two different ends, a drag; the others point at one spot to tap.
  if (g && g->isActiveAndEnabled() && g->target) {
    from = c->position();
    to = g->target->position();
    line = guide::kIcing;
    return true;
  }
  Node* list = sidePanel.get();
  Node* items = itemButtons();
  // The list counts as open only within 0.2 of its resting place, so nothing is pointed at while
  // it is still sliding.
  if (list && items && room::distance2D(list->position(), sidePanelPos) < 0.2f && items->childCount() > 0) {
    // Each hint moves on to the next item and wraps round: with 4 items, turns 0 to 4 point at
    // items 0, 1, 2, 3 and 0.
    Node* it = items->child(static_cast<size_t>(hintTurn_++) % items->childCount());
    from = to = it->position();
    line = guide::kToppings;
    return true;
  }
  Node* type1 = mainButton(1);
  // A shown first type also proves that the button group exists and has at least two children, so
  // the lookup and the remainder below cannot meet a null group or a zero.
  if (!serving_ && shown(type1)) {
    Node* buttons = sidePanelMainButtons.get();
    if (toppingsOnCake_ > 0 && hintTurn_++ % 2 == 1) {
      from = to = mainButton(0)->position();
      line = guide::kTick;
      return true;
    }
    // The tick is left out of the count: 4 children are 3 types, and the button index runs from 1
    // to 3.
    int types = static_cast<int>(buttons->childCount()) - 1;
    Node* b = mainButton(1 + (hintTurn_++ / 2) % types);
    from = to = b->position();
    line = guide::kToppings;
    return true;
  }
  return false;
}

GH_REGISTER(CakeDecoration)

}  // namespace gh::game
