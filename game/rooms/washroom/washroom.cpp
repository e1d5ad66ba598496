// Washroom: reflection table, the flood and its draining, the pipe repair panel, the dispatcher
// between tool chores, the decoration catalogue, the resume of a finished washroom and the
// hints. The drag handlers are WaterPipe, WashroomMoveables and PipePartsMovement.
#include "game/rooms/washroom/washroom.h"

#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/components/button.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/room_reflect.h"
#include "game/rooms/washroom/pipe_parts_movement.h"
#include "game/rooms/washroom/washroom_moveables.h"
#include "game/rooms/washroom/water_pipe.h"
#include "game/state/game_state.h"
#include "game/rooms/common/guide_lines.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

// Runs the washroom from flood to decoration as a chain of steps, each started by the end of the
// one before. The pipe slides in, drains the water and frees the floating things; once they are
// counted as tidied, the leak can be tapped, which opens the repair panel. The last pipe piece
// sends PipeRepairCompleted, and the dusting tools follow through NextToClean until the decoration
// begins. Tweens and routines carry the timing, so a step may find its nodes gone and checks the
// references it uses. ResumeCleanUp skips the chain and shows the saved result.
void Washroom::describe(Reflect<Washroom>& r) {
  describeRoomController(r, kWashroomTable);
  r.field("water", &Washroom::water);
  r.field("cleaningObjects", &Washroom::cleaningObjects);
  r.field("waterPipe", &Washroom::waterPipe);
  r.field("pipeSprites", &Washroom::pipeSprites);
  r.field("trash", &Washroom::trash);
  r.field("waterLeakagePoint", &Washroom::waterLeakagePoint);
  r.field("drop", &Washroom::drop);
  r.field("dropOriginalPos", &Washroom::dropOriginalPos);
  r.field("pipeRepairPanel", &Washroom::pipeRepairPanel);
  r.field("loadingImage", &Washroom::loadingImage);
  r.field("isGoingForPipeRepair", &Washroom::isGoingForPipeRepair);
  r.field("waterObjCounter", &Washroom::waterObjCounter);
  r.field("isHideWashingMachineDoor", &Washroom::isHideWashingMachineDoor);
  r.field("changeablesSprites", &Washroom::changeablesSprites);
  r.field("startUpPoint", &Washroom::startUpPoint);
  r.field("sameSpritesCounter", &Washroom::sameSpritesCounter);
  r.field("total_BG", &Washroom::total_BG);

  r.method("WavesMovement", &Washroom::WavesMovement);
  r.method("WaterPipeEntrance", &Washroom::WaterPipeEntrance);
  r.method("WaterPipeAnimation", &Washroom::WaterPipeAnimation);
  r.method("DropScalingAnimation", &Washroom::DropScalingAnimation);
  r.method("DropMovingAnimation", &Washroom::DropMovingAnimation);
  r.method("WaterSuckingAnimation", &Washroom::WaterSuckingAnimation);
  r.method("PipeAnimation", &Washroom::PipeAnimation);
  r.method("ActiveMoveableObjects", &Washroom::ActiveMoveableObjects);
  r.method("AfterCleaning", &Washroom::AfterCleaning);
  r.method("ObjCounter", &Washroom::ObjCounter);
  r.method("TrashBackToOriginalPos", &Washroom::TrashBackToOriginalPos);
  r.method("WaterLeakage", &Washroom::WaterLeakage);
  r.method("BackFromPipePanel", &Washroom::BackFromPipePanel);
  r.method("LoadingImageFading", &Washroom::LoadingImageFading);
  r.method("PipeRepairCompleted", &Washroom::PipeRepairCompleted);
  r.method("StartDusting", &Washroom::StartDusting);
  r.method("NextToClean", &Washroom::NextToClean);
  r.method("ChoresDone", &Washroom::ChoresDone);
  r.method("WashingMachineDoor", &Washroom::WashingMachineDoor);
  r.method("ResumeCleanUp", &Washroom::ResumeCleanUp);
}

void Washroom::awake() {
  // Set by the code whatever the scene says.
  canPanelMove = true;
  // True means that the next LoadingImageFading opens the repair panel, false that it closes it.
  isGoingForPipeRepair = true;
}

Washroom* washroomOf(World& world) { return room::onMainCamera<Washroom>(world); }

// The floating things are the children of this node. It counts as gone as soon as AfterCleaning
// has marked its parent for destruction, so callers need just a null check.
Node* Washroom::floating() const {
  Node* c = cleaningObjects.get();
  return c && !c->isDestroying() ? c->child(1) : nullptr;
}

// ---------------------------------------------------------------- opening

void Washroom::beginFirstChore() {
  WavesMovement();
  Node* leak = waterLeakagePoint.get();
  drop = NodeRef(leak ? leak->child(0) : nullptr);
  // Must be saved before the first DropScalingAnimation, which puts the drop back at this point on
  // every round.
  if (Node* d = drop.get()) dropOriginalPos = d->position();
  DropScalingAnimation();
}

void Washroom::WavesMovement() {
  World& w = *world();
  auto bob = [&](Node* n) {
    // The end point is 0.1 below where the node stands now, and the random time of 0.6 to 1 second
    // keeps neighbours from bobbing in step.
    tween::moveTo(n, {{"y", n->position().y - 0.1f},
                      {"time", w.random().range(0.6f, 1.0f)},
                      {"easetype", "linear"},
                      {"looptype", "pingPong"}});
  };
  if (Node* surface = water.get()) {
    room::pulse(surface, 1.025f, 1);
    for (size_t i = 0; i < surface->childCount(); ++i) bob(surface->child(i));
  }
  if (Node* things = floating())
    for (size_t i = 0; i < things->childCount(); ++i) bob(things->child(i));
  WaterPipeEntrance();
}

void Washroom::WaterPipeEntrance() {
  Node* pipe = waterPipe.get();
  if (!pipe) return;
  // The slide is relative to where the scene puts the pipe. Its callback goes to the room's node,
  // since WaterPipeAnimation is a method of the room and not of the pipe.
  tween::moveTo(pipe, {{"x", pipe->position().x + kPipeSlideIn},
                       {"time", 1},
                       {"easetype", "spring"},
                       {"oncomplete", "WaterPipeAnimation"},
                       {"oncompletetarget", node()}});
}

void Washroom::WaterPipeAnimation() {
  Node* pipe = waterPipe.get();
  if (!pipe) return;
  room::pulse(pipe, 1.1f, 1);
  // The pipe can be taken once it has arrived, not while it still springs in.
  if (auto* h = pipe->getComponent<WaterPipe>()) h->setEnabled(true);
}

// First half of the drip: the drop grows for 0.2 seconds, then DropMovingAnimation lets it fall
// for 0.2 and calls back here, so a drop falls every 0.4 seconds. The loop has no counter; it ends
// when the drop is gone, as it is once PipeRepairCompleted destroys the leak that holds it.
void Washroom::DropScalingAnimation() {
  Node* d = drop.get();
  if (!d || d->isDestroying()) return;
  d->setLocalScale({0, 0, 0});
  // The fall left the drop 1 unit lower; without this reset each round would start further down.
  d->setPosition(dropOriginalPos);
  tween::scaleTo(d, {{"scale", Vec3::one()}, {"time", 0.2f}, {"easetype", "linear"}, {"oncomplete", "DropMovingAnimation"},
                     {"oncompletetarget", node()}});
}

void Washroom::DropMovingAnimation() {
  Node* d = drop.get();
  if (!d || d->isDestroying()) return;
  tween::moveTo(d, {{"y", d->position().y - 1}, {"time", 0.2f}, {"easetype", "linear"}, {"oncomplete", "DropScalingAnimation"},
                    {"oncompletetarget", node()}});
}

// ---------------------------------------------------------------- draining

void Washroom::WaterSuckingAnimation() {
  // Loaded before PipeAnimation starts, because its frames are read from this list.
  pipeSprites = room::sprites(*world(), "Washroom/Water Pipe");
  if (Node* surface = water.get()) {
    tween::scaleTo(surface, {{"y", 0}, {"time", kDrainSeconds}, {"easetype", "linear"}});
    // The waves stop bobbing so that they go down with the surface instead of staying behind.
    for (size_t i = 0; i < surface->childCount(); ++i) tween::stop(surface->child(i));
  }
  // With their own bobbing paused, the things ride down together on their parent, 0.2 units over
  // the same time as the water takes to sink.
  if (Node* things = floating()) {
    for (size_t i = 0; i < things->childCount(); ++i) tween::pause(things->child(i));
    tween::moveTo(things, {{"y", things->position().y - 0.2f}, {"time", kDrainSeconds}, {"easetype", "linear"}});
  }
  startRoutine(PipeAnimation());
}

namespace {
// Loops the effects channel for as long as it lives. The routine holding it ends early when
// the room is left mid-drain; the channel (which outlives the room) must not go on looping.
struct LoopingEffects {
  LoopingEffects() { set(true); }
  ~LoopingEffects() { set(false); }
  LoopingEffects(const LoopingEffects&) = delete;
  LoopingEffects& operator=(const LoopingEffects&) = delete;
  // The channel is looked up on each call instead of being kept, so the destructor does nothing
  // when the sound manager has gone before the routine.
  static void set(bool loop) {
    SoundManager* sounds = SoundManager::gameSounds.get();
    if (AudioSource* effects = sounds ? sounds->effectsChannel() : nullptr) effects->setLoop(loop);
  }
};
}  // namespace

Routine Washroom::PipeAnimation() {
  // Held in an optional so that the loop can be ended part way through the routine, while an early
  // end of the routine still clears it through the destructor.
  std::optional<LoopingEffects> looping{std::in_place};
  room::playSound("Sounds/Water Sucking");
  Node* pipe = waterPipe.get();
  Node* mouth = pipe ? pipe->child(0) : nullptr;
  // A missing frame leaves the mouth's picture as it is; the waits below still run, so the
  // draining takes the same time.
  auto frame = [&](size_t i) {
    if (i < pipeSprites.size() && pipeSprites[i]) room::setSprite(mouth, pipeSprites[i]);
  };
  // Four turns of four frames make 16 waits of kMouthFrameSeconds, and the sucking sound loops for
  // just that long.
  for (int turn = 0; turn < 4; ++turn)
    for (size_t i = 0; i < 4; ++i) {
      frame(i);
      co_await WaitSeconds{kMouthFrameSeconds};
    }
  looping.reset();
  frame(0);
  // Fetched again after each wait, since the node may have been destroyed while the routine slept.
  pipe = waterPipe.get();
  if (pipe) tween::rotateBy(pipe, {{"z", 25}, {"time", 0.3f}, {"easetype", "linear"}});
  // As long as the turn above, so the pipe has finished tilting before it is pulled away.
  co_await WaitSeconds{0.3f};
  pipe = waterPipe.get();
  if (pipe) tween::moveTo(pipe, {{"x", pipe->position().x - 15}, {"time", 0.5f}, {"easetype", "linear"}});
  // Called as soon as the pipe starts to leave, so the things can be picked up during its half
  // second of sliding out.
  ActiveMoveableObjects();
}

void Washroom::ActiveMoveableObjects() {
  Node* things = floating();
  if (!things) return;
  for (size_t i = 0; i < things->childCount(); ++i) {
    Node* n = things->child(i);
    if (auto* h = n->getComponent<WashroomMoveables>()) h->setEnabled(true);
    room::pulse(n, 1.1f, world()->random().range(0.8f, 1.3f));
  }
}

// ---------------------------------------------------------------- tidying

void Washroom::TrashBackToOriginalPos() {
  Node* set = trash.get();
  Node* bin = set ? set->child(0) : nullptr;
  if (bin) tween::moveTo(bin, {{"y", bin->position().y - kBinDrop}, {"time", 0.3f}, {"easetype", "linear"}});
}

void Washroom::ObjCounter() {
  ++waterObjCounter;
  // The test is for equality, so the tidying ends once, on the count that reaches kFloatingThings;
  // a further call would not start it again.
  if (waterObjCounter == kFloatingThings) {
    TrashBackToOriginalPos();
    AfterCleaning();
  }
}

// The leak's button is made interactable here, after the floating things have been tidied, and
// that is what lets the player go on to the repair.
void Washroom::AfterCleaning() {
  if (Node* c = cleaningObjects.get()) world()->destroy(c);
  Node* leak = waterLeakagePoint.get();
  if (!leak) return;
  room::pulse(leak, 1.1f, 1);
  if (auto* b = leak->getComponent<Button>()) b->interactable = true;
}

// ---------------------------------------------------------------- the pipe repair panel

void Washroom::WaterLeakage() {
  room::playSound("Sounds/Click");
  // BackFromPipePanel and PipeRepairCompleted use this reference without a search of their own, so
  // it has to be set before either of them runs.
  loadingImage = NodeRef(world()->findWithTag("Loading"));
  startRoutine(LoadingImageFading(0));
}

void Washroom::BackFromPipePanel() {
  room::playSound("Sounds/Click");
  startRoutine(LoadingImageFading(0));
}

// One routine both opens and closes the panel, and isGoingForPipeRepair, flipped on each run,
// decides which. The cover is shown at full size first, so the switch happens behind it, and then
// it fades away. With a time above 0 the whole change waits that long, and the flag is read after
// the wait, not when the routine is started.
Routine Washroom::LoadingImageFading(float time) {
  if (time > 0) co_await WaitSeconds{time};
  Node* cover = loadingImage.get();
  if (cover) cover->setLocalScale(Vec3::one());
  Node* panel = pipeRepairPanel.get();
  if (panel) {
    Node* marker = panel->child(2);
    Node* tray = panel->child(3);
    if (isGoingForPipeRepair) {
      panel->setActive(true);
      if (tray && marker) tween::moveTo(tray, {{"position", marker->position()}, {"time", 0.5f}, {"easetype", "spring"}});
      isGoingForPipeRepair = false;
    } else {
      panel->setActive(false);
      // Puts the tray 4 units down again, so that the next opening has a distance to spring up to
      // the marker.
      if (tray) tween::moveTo(tray, {{"y", tray->position().y - 4}, {"time", 0.01f}, {"easetype", "linear"}});
      isGoingForPipeRepair = true;
    }
  }
  // The cover's own colour is kept because the fade overwrites its alpha; it is put back at the
  // end, when the cover is scaled to nothing, ready for the next flash.
  Color c = room::colorOf(cover);
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    room::setColor(loadingImage.get(), {c.r, c.g, c.b, a});
    co_await WaitEndOfFrame{};
  }
  if (Node* n = loadingImage.get()) {
    n->setLocalScale({0, 0, 0});
    room::setColor(n, c);
  }
}

void Washroom::PipeRepairCompleted() {
  // The panel closes by itself a second later; its back button closing it first would make
  // that second flash open it again.
  if (Node* panel = pipeRepairPanel.get())
    if (Node* back = panel->child(1))
      if (auto* b = back->getComponent<Button>()) b->interactable = false;
  // Takes the drop with it, which ends the drip, and also removes the tap hint for the leak.
  if (Node* leak = waterLeakagePoint.get()) world()->destroy(leak);
  // The panel is open at this point, so the flag is false and this run closes it after 1 second.
  // StartDusting does not wait for that.
  startRoutine(LoadingImageFading(1));
  StartDusting();
}

void Washroom::StartDusting() {
  World& w = *world();
  handParent = NodeRef(w.findWithTag(kTagHand));
  dustType = NodeRef(w.findWithTag(kTagSpiderWebParent));
  slideHandIn(5);
}

// ---------------------------------------------------------------- the chain

void Washroom::NextToClean() {
  beginChainStep();
  // brushType still names the tool that has just finished, so each case starts the one after it:
  // cobwebs, then shower, then towel, then wall brush. Any other value ends the chain.
  switch (brushType) {
    case kToolCobweb: OnShowerForDust(); break;
    case kToolShower: TowelUseToRemoveDirt(); break;
    case kToolTowel: WallDustingBrush(); break;
    default:
      // The hand came in farther than it went out (5 for the cobwebs, 3 out each time): it
      // leaves the screen before the room is decorated.
      if (Node* h = hand())
        tween::moveTo(h, {{"x", h->position().x - kHandLeaves}, {"time", kHandSlideOutSeconds}, {"easetype", "linear"}});
      ChoresDone();
      break;
  }
}

void Washroom::ChoresDone() { enterDecoration(); }

// ---------------------------------------------------------------- decoration catalogue

void Washroom::loadDecorationSheets() { changeablesSprites = room::sprites(*world(), "Washroom/Washroom"); }

// Category 0 is the backdrops, with a count of its own. The others are stored from index 0, so
// category 3 reads sameSpritesCounter[2]; a category outside the list has 0 items.
int Washroom::itemCount(int c) {
  if (c == 0) return total_BG;
  size_t i = static_cast<size_t>(c - 1);
  return c > 0 && i < sameSpritesCounter.size() ? sameSpritesCounter[i] : 0;
}

// Each backdrop is a picture of its own, while the other categories share one sheet, where
// startUpPoint gives the first sprite of each. If category 2 starts at sprite 6, its item 2 is
// sprite 8. An index outside the sheet, or a sheet not loaded yet, gives null.
SpritePtr Washroom::itemPicture(int c, int s) {
  if (c == 0) return room::sprite(*world(), "Washroom/" + std::to_string(s));
  size_t i = static_cast<size_t>(c - 1);
  if (c < 1 || i >= startUpPoint.size()) return nullptr;
  int at = startUpPoint[i] + s;
  return at >= 0 && at < static_cast<int>(changeablesSprites.size()) ? changeablesSprites[static_cast<size_t>(at)] : nullptr;
}

// The backdrops' slots show thumbnails: the room holds only the backdrop on its wall.
SpritePtr Washroom::itemSlotPicture(int c, int s) {
  return c == 0 ? room::slotThumbnail(*world(), "Washroom/" + std::to_string(s)) : itemPicture(c, s);
}

Node* Washroom::decorationObject(int c) const {
  Node* parent = objectsParent.get();
  return parent && c >= 0 ? parent->child(static_cast<size_t>(c)) : nullptr;
}

void Washroom::reactToItem(int c, int n, Node*, Node* list) {
  Node* obj = decorationObject(c);
  if (!obj) return;
  SpritePtr picture = itemPicture(c, n);
  auto burst = [](Node* fx) {
    if (!fx) return;
    fx->setActive(true);
    // Stopped first so that a burst still running from the last choice starts over.
    if (ParticleEffect* p = room::particle(fx)) {
      p->stop();
      p->play();
    }
  };
  // Returns before the cross-fade and the door check below, which are for the other categories.
  if (c == 4) {  // a stand-by picture flies in and takes the object's place
    room::playSound("Sounds/Pick");
    flyStandBy(obj, obj->child(0), picture, standByPos, list);
    return;
  }
  crossFade(obj, picture, list);
  Node* overlay = obj->child(0);
  switch (c) {
    case 0:
      room::playSound("Sounds/Bell Transition");
      burst(overlay ? overlay->child(0) : nullptr);
      break;
    case 1:
      room::playSound("Sounds/Bell Transition");
      // Items 0 and 1 use the overlay's first effect, items from 2 up its second.
      burst(overlay ? overlay->child(n < 2 ? 0 : 1) : nullptr);
      break;
    default:
      room::playSound("Sounds/Pick");
      // Category 3 is the machine, whose child 1 is the door, so its effect is child 2; the
      // remaining categories have theirs at child 1.
      burst(obj->child(c == 3 ? 2 : 1));
      break;
  }
  // isHideWashingMachineDoor turns true only when the fade ends, so doorFading_ keeps a second
  // choice made during the fade from starting another one.
  if (obj->compareTag("Washing Machine") && !isHideWashingMachineDoor && !doorFading_) {
    doorFading_ = true;
    startRoutine(WashingMachineDoor(NodeRef(obj)));
  }
}

Routine Washroom::WashingMachineDoor(NodeRef originalObj) {
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    // Looked up on every frame, so a machine destroyed during the fade is skipped and the routine
    // still runs to its end.
    if (Node* machine = originalObj.get()) {
      room::setColor(machine->child(1), {1, 1, 1, a});
      if (Node* places = machine->child(0))
        for (size_t i = 0; i < places->childCount(); ++i) room::setColor(places->child(i), {1, 1, 1, a});
    }
    co_await WaitEndOfFrame{};
  }
  isHideWashingMachineDoor = true;
}

// ---------------------------------------------------------------- resume

void Washroom::ResumeCleanUp() {
  // The props of the finished chores are switched off, not destroyed, and none of the steps that
  // lead through them is run.
  if (Node* c = cleaningObjects.get()) c->setActive(false);
  if (Node* leak = waterLeakagePoint.get()) leak->setActive(false);
  hideCleaningProps();
  ChoresDone();
  showSavedChoices();
  Node* parent = objectsParent.get();
  if (!parent || parent->childCount() == 0) return;
  // The detergents stand on the shelf, and the machine shows no door.
  Node* last = parent->child(parent->childCount() - 1);
  // The last child is not a choice from the catalogue: showSavedChoices passes over it, so its
  // pictures are switched on here.
  for (size_t i = 0; i < last->childCount(); ++i) {
    room::setImageEnabled(last->child(i), true);
    room::setColor(last->child(i), Color::white());
  }
  if (Node* machine = parent->child(3))
    if (Node* door = machine->child(1)) door->setActive(false);
}

void Washroom::showSavedChoices() {
  const std::span<const int32_t> r = GameState::decorationRecord(kRoomWashroom);
  Node* parent = objectsParent.get();
  if (!parent) return;
  // The bound leaves out the last child: with 6 children, categories 0 to 4 are restored. A record
  // shorter than that ends the loop sooner, and a choice without a picture leaves the object as
  // the scene has it.
  for (size_t c = 0; c + 1 < parent->childCount() && c < r.size(); ++c) {
    SpritePtr s = itemPicture(static_cast<int>(c), r[c]);
    if (s) room::setSprite(parent->child(c), s);
  }
}

// ---------------------------------------------------------------- hints

bool Washroom::hintPath(Vec3& from, Vec3& to) {
  // The suction pipe to the water.
  if (Node* pipe = waterPipe.get()) {
    // The handler stays off until WaterPipeAnimation enables it, so there is no hint while the
    // pipe is still springing in. The checks in this method follow the order of the chores, and
    // the first one that can be done now gives the hint.
    auto* h = pipe->getComponent<WaterPipe>();
    if (h && h->isActiveAndEnabled() && h->target) {
      from = pipe->position();
      to = h->target->position();
      guide_ = guide::kDrain;
      return true;
    }
  }
  // A floating thing to its place.
  if (Node* things = floating()) {
    for (size_t i = 0; i < things->childCount(); ++i) {
      Node* n = things->child(i);
      auto* h = n->getComponent<WashroomMoveables>();
      if (h && h->isActiveAndEnabled() && h->target && !n->isDestroying()) {
        from = n->position();
        // Waste goes to where the bin comes up when it is picked up.
        Node* marker = trash.get() ? trash->child(1) : nullptr;
        // Without a marker, waste falls back to its own target like the other things.
        to = h->kind() == WashroomMoveables::Kind::Waste && marker ? marker->position() : h->target->position();
        guide_ = h->kind() == WashroomMoveables::Kind::Waste ? guide::kWaste : guide::kTidy;
        return true;
      }
    }
  }
  // The leak to tap, or a loose pipe piece to its slot.
  Node* panel = pipeRepairPanel.get();
  if (panel && panel->activeInHierarchy()) {
    Node* tray = panel->child(3);
    Node* pieces = tray ? tray->child(0) : nullptr;
    for (size_t i = 0; pieces && i < pieces->childCount(); ++i) {
      auto* h = pieces->child(i)->getComponent<PipePartsMovement>();
      if (h && h->isActiveAndEnabled() && h->target) {
        from = pieces->child(i)->position();
        to = h->target->position();
        guide_ = guide::kPipe;
        return true;
      }
    }
    // An open panel ends the search even when no piece is free, as during a drag, when the rest
    // are disabled and the held one is out of the tray. Going on would point at the leak behind
    // the panel, whose button is still interactable.
    return false;
  }
  if (Node* leak = waterLeakagePoint.get(); leak && !leak->isDestroying()) {
    auto* b = leak->getComponent<Button>();
    if (b && b->isInteractable()) {
      // Equal ends mark a spot to tap instead of a path to drag along.
      from = to = leak->position();
      guide_ = guide::kLeak;
      return true;
    }
  }
  // None of the washroom's own chores is open, so the hint is left to the base class.
  return RoomController::hintPath(from, to);
}

GH_REGISTER(Washroom)

}  // namespace gh::game
