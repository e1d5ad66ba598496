// Kitchen: the plate washing. A tapped plate flies to the washing place and grows; the tool
// tray slides in and hands out the scrubber, the shower and the towel in turn, each for one
// stage of eleven foam hits; the clean plate sparkles and shrinks onto the stack. One plate is
// washed at a time: while one is on its way or on the washing place, the plates still waiting
// stop catching taps and stop pulsing.
#include <string>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/foam.h"
#include "game/rooms/kitchen/kitchen.h"
#include "game/rooms/kitchen/plates_washing_tools.h"

namespace gh::game {

// ---------------------------------------------------------------- parts

Node* Kitchen::plateBeingWashed() const {
  Node* place = targetPointToWashPlate.get();
  Node* first = place ? place->child(0) : nullptr;
  // The plate is the washing place's first child while it is washed; otherwise the foam spot
  // holder is.
  return first && first->getComponent<Button>() ? first : nullptr;
}

// Looks two levels down, at the children of each child of the washing place, so the spots are
// found whether their holder stands first or has been pushed to second place by a plate. The list
// is built afresh on each call and holds plain pointers, so use it at once and don't keep it.
std::vector<Node*> Kitchen::foamSpots() const {
  std::vector<Node*> out;
  Node* place = targetPointToWashPlate.get();
  if (!place) return out;
  for (size_t i = 0; i < place->childCount(); ++i) {
    Node* holder = place->child(i);
    for (size_t k = 0; k < holder->childCount(); ++k)
      if (holder->child(k)->compareTag(Foam::kTag)) out.push_back(holder->child(k));
  }
  return out;
}

Node* Kitchen::washingTool(int i) const {
  Node* tray = sidePanel.get();
  Node* tools = tray ? tray->child(0) : nullptr;
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  return tools && i >= 0 ? tools->child(static_cast<size_t>(i)) : nullptr;
}

// ---------------------------------------------------------------- opening and closing

void Kitchen::LoadPlatesPanel() {
  flash([&] {
    if (Node* p = PlatesWashingPanel.get()) p->setActive(true);
  });
  PlateWashingStartFromHere();
}

void Kitchen::PlateWashingStartFromHere() {
  Node* p = PlatesWashingPanel.get();
  if (!p) return;
  sidePanel = NodeRef(p->child(4));
  platesParent = NodeRef(p->child(1));
  targetPointToWashPlate = NodeRef(p->child(3));
  washedPlatesPlaceParent = NodeRef(p->child(2));
  PlatesAnimation();
}

void Kitchen::PlatesAnimation() {
  Node* plates = platesParent.get();
  if (!plates) return;
  // Each waiting plate gets its own random value between 0.8 and 1.2, so the plates don't all
  // pulse in step. The plate in flight is left out because its scale is already being tweened.
  for (size_t i = 0; i < plates->childCount(); ++i)
    if (plates->child(i) != plateOnItsWay_.get()) room::pulse(plates->child(i), 1.1f, world()->random().range(0.8f, 1.2f));
  // The panel can be opened again while a plate is being washed. The pulses just started would
  // then run on plates that must rest, so the lock is applied once more.
  if (isPlateSelected || plateOnItsWay_) setWaitingPlatesCatchInput(false);
}

void Kitchen::OnBackClick() {
  room::playSound("Sounds/Click");
  flash([&] {
    if (Node* p = PlatesWashingPanel.get()) p->setActive(false);
  });
}

void Kitchen::setWaitingPlatesCatchInput(bool on) {
  Node* plates = platesParent.get();
  if (!plates) return;
  for (size_t i = 0; i < plates->childCount(); ++i) {
    Node* plate = plates->child(i);
    // The flying plate is still a child of platesParent until SidePanelAnimation moves it. Pausing
    // its tweens would stop it halfway, and the callback that continues the washing would not
    // come.
    if (plate == plateOnItsWay_.get()) continue;
    room::setCatchesInput(plate, on);
    if (on) {
      tween::resume(plate);
    } else {
      tween::pause(plate);
      // A paused pulse leaves the plate at whatever size it had reached, so the size is put back
      // by hand.
      plate->setLocalScale(Vec3::one());
    }
  }
}

// ---------------------------------------------------------------- a plate

void Kitchen::OnPlateSelection() {
  Node* plates = platesParent.get();
  Node* plate = room::childHolding(plates, world()->service<EventSystem>().selected());
  Node* place = targetPointToWashPlate.get();
  // One plate at a time: a second tap (or a tap on another plate) while one is washed does
  // nothing.
  if (!plate || !place || isPlateSelected || plateOnItsWay_) return;
  room::playSound("Sounds/Click");
  // Must be set before the waiting plates are locked, since setWaitingPlatesCatchInput uses it to
  // skip this plate.
  plateOnItsWay_ = NodeRef(plate);
  setWaitingPlatesCatchInput(false);
  plate->setAsLastSibling();
  // The button is switched off but not removed: plateBeingWashed recognises a plate by having a
  // Button component.
  if (Button* b = plate->getComponent<Button>()) b->setEnabled(false);
  tween::moveTo(plate, {{"position", place->position()}, {"time", 0.5f}, {"easetype", "linear"}});
  // Move and growth both take 0.5 seconds, and only the growth carries the callback, so
  // SidePanelAnimation is called once, as the plate arrives.
  tween::scaleTo(plate, {{"scale", Vec3::one() * kPlateGrowth},
                         {"time", 0.5f},
                         {"easetype", "linear"},
                         {"oncomplete", "SidePanelAnimation"},
                         {"oncompletetarget", node()},
                         {"oncompleteparams", NodeRef(plate)}});
}

void Kitchen::SidePanelAnimation(NodeRef plateRef) {
  Node* plate = plateRef.get();
  Node* place = targetPointToWashPlate.get();
  Node* panel = PlatesWashingPanel.get();
  if (!plate || !place || !panel) return;
  plate->setParent(place);
  // plateBeingWashed looks only at the first child, so the plate has to stand before the foam
  // holder.
  plate->setAsFirstSibling();
  if (Node* tray = sidePanel.get(); tray && panel->child(0))
    tween::moveTo(tray, {{"position", panel->child(0)->position()},
                         {"time", 1},
                         {"easetype", "spring"},
                         {"oncomplete", "ActivatingFoam"},
                         {"oncompletetarget", node()}});
  // The lock passes from plateOnItsWay_ to isPlateSelected; OnPlateSelection refuses taps while
  // either is set.
  isPlateSelected = true;
  plateOnItsWay_ = {};
}

void Kitchen::ActivatingFoam() {
  // Done on each call, so a new stage begins with all the spots touchable again. The call comes
  // when the tray has arrived and again after each tool has gone back.
  for (Node* spot : foamSpots()) room::setColliderEnabled(spot, true);
  // The tool just used decides the next index: no tool yet keeps the current index, the scrubber
  // gives 1, the shower gives 2, and the towel gives 0, ready for the next plate.
  if (Node* used = activatedWashingTool.get()) {
    if (used->compareTag(PlatesWashingTools::kTagShower)) {
      selectedToolForActivation = 2;
      // A stage can end while the shower is still held, with its picture hidden and its water
      // running, so both are put back here.
      room::setImageEnabled(used, true);
      if (Node* water = used->child(0)) water->setActive(false);
    } else if (used->compareTag(PlatesWashingTools::kTagTowel)) {
      selectedToolForActivation = 0;
      // Clearing this makes the function stop below without handing out a tool. The waiting plates
      // still catch no taps until PlatePlacing runs a second later.
      isPlateSelected = false;
      activatedWashingTool = {};
      if (Node* plate = plateBeingWashed()) playParticleAt(3, plate->position());
      invoke("PlatePlacing", 1);
    } else {
      selectedToolForActivation = 1;
    }
  }
  if (!isPlateSelected) return;
  Node* t = washingTool(selectedToolForActivation);
  if (!t) return;
  activatedWashingTool = NodeRef(t);
  if (auto* h = t->getComponent<PlatesWashingTools>()) h->setEnabled(true);
  room::pulse(t, 1.1f, 1);
  tween::resume(t);
}

void Kitchen::FoamActivatedOnPlate(Vec3 toolPos) {
  Node* t = activatedWashingTool.get();
  if (!t) return;
  // Disabled first, because onBeginOverlap ignores a disabled tool: spots brushed on the way back
  // must not count. ActivatingFoam picks the next tool once this one has arrived.
  if (auto* h = t->getComponent<PlatesWashingTools>()) h->setEnabled(false);
  t->setLocalScale(Vec3::one());
  tween::moveTo(t, {{"position", toolPos},
                    {"time", 0.5f},
                    {"easetype", "linear"},
                    {"oncomplete", "ActivatingFoam"},
                    {"oncompletetarget", node()}});
}

void Kitchen::RemovingSpotsFromPlates() {
  Node* plate = plateBeingWashed();
  if (!plate) return;
  for (size_t i = 0; i < plate->childCount(); ++i) {
    Node* stain = plate->child(i);
    // Called once per shower hit, so each hit lowers the alpha of the plate's children by
    // kStainFade, and a full stage does so eleven times.
    room::setColor(stain, Color{1, 1, 1, room::colorOf(stain).a - kStainFade});
  }
}

void Kitchen::PlatePlacing() {
  Node* plate = plateBeingWashed();
  Node* places = washedPlatesPlaceParent.get();
  // platePlacingPoint is both the index of the marker to fly to and the number compared with
  // kPlates, so it is raised only after the marker has been read.
  Node* marker = places ? places->child(static_cast<size_t>(platePlacingPoint)) : nullptr;
  if (!plate || !marker) return;
  tween::moveTo(plate, {{"position", marker->position()}, {"time", 0.5f}, {"easetype", "linear"}});
  tween::scaleTo(plate, {{"scale", Vec3::one()}, {"time", 0.5f}, {"easetype", "linear"}});
  // With the plate gone from the washing place, plateBeingWashed returns null until the next plate
  // arrives.
  plate->setParent(places);
  room::playSound("Sounds/Grocery Drop");
  ++platePlacingPoint;
  if (platePlacingPoint == kPlates) startRoutine(PlatesWashed());
  else setWaitingPlatesCatchInput(true);
}

Routine Kitchen::PlatesWashed() {
  room::playSound("Sounds/Bell Transition");
  loadingImageColor = room::colorOf(loadingSprite.get());
  co_await coverFade(0, 1, 1);
  if (Node* p = PlatesWashingPanel.get()) p->setActive(false);
  if (Node* basin = basinShower.get()) {
    if (cleanBasinSprite) room::setSprite(basin, cleanBasinSprite);
    room::endOffer(basin);
  }
  co_await coverFade(1, 0, 1);
  cakeStand = NodeRef(world()->findWithTag("Cake Stand"));
  if (Node* stand = cakeStand.get()) {
    room::offer(stand, 1.1f);
    cakeStandHint_ = startRoutine(CakeStandPointerAnimation(cakeStand));
  }
}

}  // namespace gh::game
