// The floating things' drag handler.
#include "game/rooms/washroom/washroom_moveables.h"

#include "engine/components/particle_effect.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/washroom/washroom.h"

namespace gh::game {

namespace {
// Turns one floating thing into a drag chore. On enable its tag and sibling index are resolved to
// a kind and a place, and these steer every later step. Picking it up reveals where it goes,
// coming close enough ends the drag at once in `DefinedAnimation`, and letting go earlier undoes
// the reveal for clothes and detergents. A thing that reaches its place is counted by the room
// once and then destroyed.
constexpr const char* kTagWaste = "Dirt";
constexpr const char* kTagCloth = "Cloth";
constexpr const char* kTagDetergent = "Detergent";
constexpr const char* kTagWashingMachine = "Washing Machine";
constexpr const char* kTagDetergentsParent = "DetergentsParent";
}  // namespace

void WashroomMoveables::describe(Reflect<WashroomMoveables>& r) {
  r.field("objectRef", &WashroomMoveables::objectRef);
  r.field("mPosition", &WashroomMoveables::mPosition);
  r.field("worldPosition", &WashroomMoveables::worldPosition);
  r.field("target", &WashroomMoveables::target);
  r.field("targetParent", &WashroomMoveables::targetParent);
  r.field("isMachineDoorOpen", &WashroomMoveables::isMachineDoorOpen);
  r.field("isDetergentSelected", &WashroomMoveables::isDetergentSelected);
  r.method("DefinedAnimation", &WashroomMoveables::DefinedAnimation);
  r.method("MachineWorkForClothes", &WashroomMoveables::MachineWorkForClothes);
  r.method("SelectedDetergent", &WashroomMoveables::SelectedDetergent);
}

Washroom* WashroomMoveables::room() const { return washroomOf(*world()); }

// `findPlace` must run before the sound test, since it sets `kind_`.
void WashroomMoveables::onEnable() {
  objectRef = node()->position();
  findPlace();
  if (kind_ == Kind::Cloth) room::playSound("Sounds/Door Open");
}

// The sibling index is only meaningful until the first drag: `onBeginDrag` moves the picked thing
// to the end, which shifts the siblings that stood after it. Every thing therefore has to be
// enabled before one of them is dragged.
void WashroomMoveables::findPlace() {
  Node* thing = node();
  World& w = *world();
  int index = thing->siblingIndex();
  Node* place = nullptr;
  Node* set = nullptr;
  if (thing->compareTag(kTagWaste)) {
    kind_ = Kind::Waste;
    Washroom* r = room();
    set = r ? r->trash.get() : nullptr;
    Node* bin = set ? set->child(0) : nullptr;
    place = bin ? bin->child(0) : nullptr;
  } else if (thing->compareTag(kTagCloth)) {
    kind_ = Kind::Cloth;
    set = w.findWithTag(kTagWashingMachine);
    Node* places = set ? set->child(0) : nullptr;
    // With the first cloth at index 3, index 5 takes place 5 - 3 = 2. A lower index gives no place
    // and is logged below, which also keeps a negative number out of the cast.
    place = places && index >= kFirstCloth ? places->child(static_cast<size_t>(index - kFirstCloth)) : nullptr;
  } else if (thing->compareTag(kTagDetergent)) {
    kind_ = Kind::Detergent;
    set = w.findWithTag(kTagDetergentsParent);
    place = set ? set->child(static_cast<size_t>(index)) : nullptr;
  } else {
    kind_ = Kind::None;
    logError("WashroomMoveables on " + thing->path() + ": tagged \"" + thing->tag() +
             "\"; a floating thing must be tagged \"Dirt\", \"Cloth\" or \"Detergent\"");
    return;
  }
  if (!place)
    logError("WashroomMoveables on " + thing->path() + " (index " + std::to_string(index) + ", tag \"" + thing->tag() +
             "\"): no place for it in the scene");
  target = NodeRef(place);
  targetParent = NodeRef(set);
}

// Nothing here lowers the bin after waste is dropped or let go; it stays up until a cloth or
// detergent is picked up.
void WashroomMoveables::onBeginDrag(PointerEvent&) {
  Node* thing = node();
  thing->setAsLastSibling();
  drag::hold(*thing);
  Washroom* r = room();
  switch (kind_) {
    case Kind::Waste: {
      Node* set = r ? r->trash.get() : nullptr;
      Node* bin = set ? set->child(0) : nullptr;
      Node* marker = set ? set->child(1) : nullptr;
      if (bin && marker) tween::moveTo(bin, {{"position", marker->position()}, {"time", 0.5f}, {"easetype", "spring"}});
      break;
    }
    case Kind::Cloth:
      MachineWorkForClothes();
      if (r) r->TrashBackToOriginalPos();
      // Reordering the places is harmless to clothes already enabled, because each holds its own
      // place in `target` and no longer looks it up by index.
      if (Node* place = target.get()) place->setAsLastSibling();
      break;
    case Kind::Detergent:
      SelectedDetergent();
      if (r) r->TrashBackToOriginalPos();
      break;
    case Kind::None: break;
  }
  room::playSound(drag::kPickSound);
}

void WashroomMoveables::onDrag(PointerEvent& e) {
  // The drop is decided while the pointer is still down, as soon as `follow` reports the place
  // within reach.
  if (drag::follow(*node(), e, {mPosition, worldPosition}, target.get(), kSnapDistance)) DefinedAnimation();
}

// Skipping the drag end matters: `onEndDrag` would slide the thing back and toggle its place hint
// off again. So the place stays shown, and the cloth's routine has to close the door itself.
void WashroomMoveables::DefinedAnimation() {
  setEnabled(false);  // no drag end follows
  Node* thing = node();
  Node* place = target.get();
  switch (kind_) {
    case Kind::Waste:
      room::playSound("Sounds/Trash Hard");
      startRoutine(WasteInTheBin());
      break;
    case Kind::Cloth:
      room::playSound(drag::kDropSound);
      startRoutine(ClothInTheMachine());
      break;
    case Kind::Detergent:
      room::playSound(drag::kDropSound);
      // `SelectedDetergent` enabled this image at pick-up; in full white it now stands for the
      // detergent destroyed below.
      room::setColor(place, Color::white());
      if (Washroom* r = room()) r->ObjCounter();
      world()->destroy(thing);
      break;
    case Kind::None: break;
  }
}

Routine WashroomMoveables::WasteInTheBin() {
  Node* thing = node();
  Node* place = target.get();
  Node* bin = place ? place->parent() : nullptr;
  if (place)
    if (ParticleEffect* splash = room::particle(place->child(0))) splash->play();
  if (bin) {
    thing->setParent(bin);
    thing->setSiblingIndex(1);  // between the drop point and the bin's front
  }
  tween::stop(thing, TweenKind::Position);  // its bob must not pull it back
  if (place) thing->setPosition(place->position());
  tween::moveTo(thing, {{"y", thing->position().y - 1}, {"time", 0.5f}, {"easetype", "linear"}});
  // The wait is shorter than the 0.5 s fall, so the waste vanishes after 0.4 / 0.5 of the way,
  // about 0.8 units down.
  co_await WaitSeconds{0.4f};
  if (Washroom* r = room()) r->ObjCounter();
  world()->destroy(node());
}

// The cloth is made transparent instead of being destroyed at once, as its node must last until
// the door has been turned and the room has counted it.
Routine WashroomMoveables::ClothInTheMachine() {
  room::playSound("Sounds/Door Close");
  room::setColor(node(), {1, 1, 1, 0});
  room::setColor(target.get(), Color::white());
  co_await WaitSeconds{0.1f};
  turnDoor(kDoorDegrees);
  if (Washroom* r = room()) r->ObjCounter();
  world()->destroy(node());
}

// The turn is relative, so each opening by -80 needs exactly one closing by +80; an unpaired call
// would leave the door off its rest angle for the next cloth.
void WashroomMoveables::turnDoor(float degrees) const {
  Node* machine = targetParent.get();
  Node* door = machine ? machine->child(1) : nullptr;
  if (door) tween::rotateBy(door, {{"y", degrees}, {"time", 0.01f}, {"easetype", "linear"}});
}

// A toggle on this cloth's own flag: pick-up opens, release closes.
void WashroomMoveables::MachineWorkForClothes() {
  room::playSound("Sounds/Door Close");
  if (isMachineDoorOpen) {
    room::setImageEnabled(target.get(), false);
    turnDoor(kDoorDegrees);
    isMachineDoorOpen = false;
  } else {
    turnDoor(-kDoorDegrees);
    room::setImageEnabled(target.get(), true);
    isMachineDoorOpen = true;
  }
}

void WashroomMoveables::SelectedDetergent() {
  room::setImageEnabled(target.get(), !isDetergentSelected);
  isDetergentSelected = !isDetergentSelected;
}

// The thing returns to the position taken on enable, not to where this drag began, so catching it
// in mid-slide does not shift its resting place.
void WashroomMoveables::onEndDrag(PointerEvent&) {
  // A cloth is answered by its door closing; the others by the usual drop sound.
  drag::letGo(*node(), objectRef, kReturnSeconds, kind_ == Kind::Cloth ? "" : drag::kDropSound, kOfferPulse);
  if (kind_ == Kind::Cloth) MachineWorkForClothes();
  if (kind_ == Kind::Detergent) SelectedDetergent();
}

GH_REGISTER(WashroomMoveables)

}  // namespace gh::game
