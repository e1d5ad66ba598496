// RoomController: the hand-held tool chores. A hand slides in with a tool; the player drags
// the tool over each target of a group; every touched target fades away while the tool scrubs
// (or foams up under the shower, or is wiped by the towel); when the group is empty the hand
// slides out and the room's dispatcher starts the next chore.
#include <string>
#include <utility>
#include <vector>

#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/brush.h"
#include "game/ui/motion.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_state.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

// The move is relative to where the hand stands, and slideHandOut takes off table_.slideDistance,
// so the hand gets back to its start only if the distance given here is that same value, as
// setUpToolChore passes it. BrushAnimation arms the tool from the tween's completion, once the
// hand has arrived.
void RoomController::slideHandIn(float distance) {
  Node* h = hand();
  if (!h) return;
  tween::moveTo(h, {{"x", h->position().x + distance},
                    {"time", kHandSlideInSeconds},
                    {"easetype", "spring"},
                    {"oncomplete", "BrushAnimation"},
                    {"oncompletetarget", node()}});
}

// The chain method runs as the tween's completion, so the next chore cannot begin placing the tool
// while the hand is still on its way out.
void RoomController::slideHandOut() {
  Node* h = hand();
  if (!h) return;
  tween::moveTo(h, {{"x", h->position().x - table_.slideDistance},
                    {"time", kHandSlideOutSeconds},
                    {"easetype", "linear"},
                    {"oncomplete", table_.chainMethod},
                    {"oncompletetarget", node()}});
}

void RoomController::BrushAnimation() {
  Node* t = tool();
  if (!t) return;
  // Replaces whatever setUpToolChore stored before the slide: the tool travels with the hand, so
  // its place on arrival differs from its place at set-up.
  if (table_.brushPosOnArm) brushPos = t->position();
  room::pulse(t, 1.05f, 1);
  if (Brush* b = toolBrush()) {
    // The tool's rest is where the chore has put it. Taken here, not at the first drag begin:
    // a finger still down from the last chore brings no drag begin, and the tool would go
    // home to the last chore's rest.
    b->objectRef = t->position();
    b->isPositionSaved = true;
    b->setEnabled(true);
  }
  DustAnimation();
}

// Each target gets its own random draw, so the group does not pulse in step.
void RoomController::DustAnimation() {
  Node* group = dustType.get();
  if (!group) return;
  for (size_t i = 0; i < group->childCount(); ++i)
    room::pulse(group->child(i), 1.05f, world()->random().range(0.8f, 1.5f));
}

void RoomController::HandOriginalPos() {
  if (Node* p = handPicture()) p->setActive(false);
}

void RoomController::CatchBrush() {
  room::playSound("Sounds/Drop Brush");
  if (Node* p = handPicture()) p->setActive(true);
}

// The touched target must already be in GameState::dust. Each tool's path runs a fade routine,
// then returnTool, then DustCounter, which destroys or counts the target and either arms the brush
// again or ends the chore.
void RoomController::DustFound(Vec3 brushOriginalPos) {
  Node* target = GameState::dust.get();
  Node* t = tool();
  if (!target || !t) return;
  // Brush and collider go off before anything else, so the tool cannot take a second target while
  // this one is fading. DustCounter turns the brush on again, and OnCollider the collider when the
  // finger stays down.
  if (Brush* b = toolBrush()) b->setEnabled(false);
  room::setColliderEnabled(t, false);
  tween::stop(target);  // its pulse ends where it is
  // Must be cleared before DustBrushAnimation starts: left true by the previous target, it would
  // end the new scrub after a single pass of three frames.
  stopDustAnimation = false;
  if (takeOverTouch(target, brushOriginalPos)) return;

  std::string sound = "Sounds/Brushes/" + std::to_string(table_.hitSoundFromSelectedSound ? selectedSound : brushType);
  room::playSound(sound);

  if (brushType == kToolShower) {  // the shower: the spot foams up and stays
    // A foamed spot is not destroyed, so with its collider on it could be touched again and
    // counted twice in showerCounter.
    room::setColliderEnabled(target, false);
    if (Node* shower = t->child(0)) {
      if (ParticleEffect* water = room::particle(shower->child(2))) water->play();
      if (Node* head = shower->child(0)) {
        tween::rotateTo(head, {{"z", -20}, {"time", kShowerTiltWait}, {"easetype", "linear"}});
        // The delay equals the first tween's time, so the head reaches -20 degrees at 0.5 s and is
        // level again at 1 s.
        tween::rotateTo(head, {{"z", 0}, {"time", kShowerTiltWait}, {"easetype", "linear"}, {"delay", kShowerTiltWait}});
      }
    }
    startRoutine(DirtFoam(brushOriginalPos, NodeRef(target)));
    return;
  }
  // The scrub: a small shake that runs until the tool's tweens are stopped.
  if (!motionReduced(*world()))
    tween::moveTo(t, {{"x", t->position().x + 0.1f}, {"time", 0.1f}, {"easetype", "linear"}, {"looptype", "pingPong"}});
  if (brushType == kToolTowel) {
    startRoutine(DirtFoamRemoving(brushOriginalPos, NodeRef(target)));
    return;
  }
  // The two routines run side by side: this one loops the tool's pictures until RemovingDust sets
  // stopDustAnimation at the end of its fade.
  startRoutine(DustBrushAnimation());
  startRoutine(RemovingDust(brushOriginalPos, NodeRef(target)));
  // Tool codes beyond the end of the table's list simply play no hit particle.
  if (brushType >= 0 && brushType < static_cast<int>(table_.hitParticle.size()))
    playParticleAt(table_.hitParticle[static_cast<size_t>(brushType)], target->position());
}

Vec3 RoomController::toolRestPosition(Vec3 brushOriginalPos) const {
  switch (table_.toolRest) {
    case ToolRest::BrushPos: return brushPos;
    case ToolRest::HandChild2: {
      Node* h = hand();
      Node* marker = h ? h->child(2) : nullptr;
      // A missing hand or marker falls back to brushPos, so the tool still has somewhere to go.
      return marker ? marker->position() : brushPos;
    }
    case ToolRest::BrushOriginalPos: return brushOriginalPos;
  }
  return brushPos;
}

void RoomController::returnTool(Vec3 brushOriginalPos, NodeRef target) {
  returnToolTo(toolRestPosition(brushOriginalPos), std::move(target));
}

// Both branches hand the target to DustCounter when the move completes, so it is counted once,
// after the tool has arrived.
void RoomController::returnToolTo(Vec3 rest, NodeRef target) {
  Node* t = tool();
  if (!t) return;
  if (!room::pointerOnScreen(*world())) {
    tween::moveTo(t, {{"position", rest},
                      {"time", kToolReturnSeconds},
                      {"easetype", "linear"},
                      {"oncomplete", "DustCounter"},
                      {"oncompletetarget", node()},
                      {"oncompleteparams", target}});
    CatchBrush();
  } else {
    // The finger is still down: the tool stays with it and is armed again a moment later,
    // so one long drag cleans target after target.
    Vec3 finger = room::pointerWorld(*world());
    tween::moveTo(t, {{"position", Vec3{finger.x, finger.y, t->position().z}},
                      {"time", kToolToFingerSeconds},
                      {"easetype", "linear"},
                      {"oncomplete", "DustCounter"},
                      {"oncompletetarget", node()},
                      {"oncompleteparams", target}});
    // The move to the finger takes 0.01 s and this call 0.25 s, so DustCounter has run before the
    // collider comes back on.
    invoke("OnCollider", kRearmSeconds);
  }
}

Routine RoomController::RemovingDust(Vec3 brushOriginalPos, NodeRef dust) {
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    room::setColor(dust.get(), {1, 1, 1, a});
    co_await WaitEndOfFrame{};
  }
  // Has to come before returnTool, which starts a new move on the same tool; stopping afterwards
  // would cancel that move and the DustCounter call at its end.
  if (Node* t = tool()) tween::stop(t);  // the scrub stops
  stopDustAnimation = true;
  returnTool(brushOriginalPos, dust);
  // The target still exists here, because DustCounter destroys it only when the return move
  // completes.
  if (Node* d = dust.get()) playParticleAt(table_.endParticle, d->position());
}

Routine RoomController::DustBrushAnimation() {
  for (;;) {
    std::vector<SpritePtr> frames;
    std::string prefix = table_.framesPrefix + std::to_string(brushType) + "/";
    for (int i = 0; i < table_.scrubFrames; ++i) frames.push_back(room::sprite(*world(), prefix + std::to_string(i)));
    auto show = [&](int i) {
      // A missing picture or an index past scrubFrames leaves the tool showing what it had.
      if (i >= 0 && i < static_cast<int>(frames.size()) && frames[static_cast<size_t>(i)])
        room::setSprite(tool(), frames[static_cast<size_t>(i)]);
    };
    for (int i = 0; i < 3; ++i) {
      show(i);
      co_await WaitSeconds{kScrubFrameSeconds};
    }
    // Checked only after a full pass, so the scrub can outlast the target's fade by up to three
    // frames of 0.06 s before the rest frame is shown.
    if (stopDustAnimation) {
      show(table_.restFrame);
      co_return;
    }
  }
}

// Only the spot's children fade in; the spot keeps its own colour. There is no scrub tween or
// frame loop to stop on this path.
Routine RoomController::DirtFoam(Vec3 brushOriginalPos, NodeRef dirt) {
  co_await WaitSeconds{kFoamWaitSeconds};
  for (FrameFade fade(*this, 0, 1, 1); fade.next();) {
    const float a = fade.value();
    if (Node* d = dirt.get())
      for (size_t i = 0; i < d->childCount(); ++i) room::setColor(d->child(i), {1, 1, 1, a});
    co_await WaitEndOfFrame{};
  }
  returnTool(brushOriginalPos, dirt);
}

// Fades the spot together with its children, the foam that DirtFoam brought up.
Routine RoomController::DirtFoamRemoving(Vec3 brushOriginalPos, NodeRef dirt) {
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    if (Node* d = dirt.get()) {
      room::setColor(d, {1, 1, 1, a});
      for (size_t i = 0; i < d->childCount(); ++i) room::setColor(d->child(i), {1, 1, 1, a});
    }
    co_await WaitEndOfFrame{};
  }
  if (Node* t = tool()) tween::stop(t);
  stopDustAnimation = true;
  returnTool(brushOriginalPos, dirt);
  if (Node* d = dirt.get()) playParticleAt(table_.endParticle, d->position());
}

void RoomController::OnCollider() { room::setColliderEnabled(tool(), true); }

void RoomController::DustCounter(NodeRef dust) {
  Node* target = dust.get();
  Node* t = tool();
  if (!target || !t) return;
  Node* group = target->parent();
  if (!group) return;
  if (brushType == kToolShower) {
    ++showerCounter;
    // Shower spots stay in the group, so the child count is a fixed goal: with four spots, the
    // fourth one counted ends the chore.
    if (showerCounter != static_cast<int>(group->childCount())) {
      if (Brush* b = toolBrush()) b->setEnabled(true);
      return;
    }
    if (table_.showerEndParksTool) {
      t->setPosition(brushPos);
      CatchBrush();
    }
  } else {
    world()->destroy(target);
    // The target leaves its parent only at the end of the frame: it is still counted here.
    if (group->childCount() != 1) {
      if (Brush* b = toolBrush()) b->setEnabled(true);
      return;
    }
    world()->destroy(group);
    t->setPosition(brushPos);
    if (table_.lastTargetCatchesBrush) CatchBrush();
  }
  slideHandOut();
}

// ---------------------------------------------------------------- chore set-ups

void RoomController::setUpToolChore(const ToolSetUp& s, Node* group) {
  Node* t = tool();
  if (!t) return;
  brushType = s.toolCode;
  // A negative number keeps the sound chosen earlier.
  if (s.selectedSound >= 0) selectedSound = s.selectedSound;
  if (s.picture)
    if (SpritePtr p = room::sprite(*world(), s.picture)) room::setSprite(t, p);
  if (s.enableToolImage) room::setImageEnabled(t, true);
  if (s.enableHandImage) room::setImageEnabled(handPicture(), true);
  switch (s.place) {
    case ToolPlace::Stay: break;
    case ToolPlace::MoveY: t->setPosition(t->position() + Vec3{0, s.toolMoveY, 0}); break;
    // The marker's position replaces the tool's own, with toolMoveY added on top; without a marker
    // the tool stays where it is.
    case ToolPlace::HandChild2:
      if (Node* h = hand())
        if (Node* marker = h->child(2)) t->setPosition(marker->position() + Vec3{0, s.toolMoveY, 0});
      break;
  }
  if (s.brushPosAfterPlace) brushPos = t->position();
  if (s.hideTowel)
    if (Node* towel = t->child(1)) towel->setActive(false);
  // Drops the rest saved for the last chore; BrushAnimation records the new one when the hand
  // arrives.
  if (Brush* b = toolBrush()) b->isPositionSaved = false;
  if (BoxCollider2D* c = toolCollider()) c->offset = s.colliderOffset;
  if (s.turnTool) t->setEuler({0, 0, 180});
  // Set before the hand arrives, since BrushAnimation goes on to DustAnimation, which pulses the
  // children of this group.
  dustType = NodeRef(group);
  slideHandIn(table_.slideDistance);
  // The towel needs this: the shower switched off the collider of each spot it foamed, and the
  // towel works on those same spots.
  if (group)
    for (size_t i = 0; i < group->childCount(); ++i) room::setColliderEnabled(group->child(i), true);
  if (s.brushPosAtEnd) brushPos = t->position();
}

void RoomController::OnShowerForDust() {
  Node* t = tool();
  if (!t) return;
  room::setImageEnabled(t, false);
  if (Node* shower = t->child(0)) shower->setActive(true);
  setUpToolChore(table_.shower, world()->findWithTag(kTagDirt));
}

void RoomController::TowelUseToRemoveDirt() {
  Node* t = tool();
  if (!t) return;
  if (Node* shower = t->child(0)) shower->setActive(false);
  if (Node* towel = t->child(1)) towel->setActive(true);
  // Takes the group the shower left in dustType, which DustCounter does not destroy on the
  // shower's path.
  setUpToolChore(table_.towel, dustType.get());
}

void RoomController::beginChainStep() {
  if (!table_.chainClearsToolPosition) return;
  if (Brush* b = toolBrush()) b->isPositionSaved = false;
}

void RoomController::WallDustingBrush() { setUpToolChore(table_.wall, world()->findWithTag(kTagWallDust)); }

}  // namespace gh::game
