// BedRoom: the bedroom's own chores — the waste into the bin, the cobweb duster's set-up, the
// frocks into the cupboard, and the pillow: opening the stitching panel, sewing the stitches
// with the needle, placing the heart, and the way into the decoration phase.
#include <cstdlib>
#include <string>

#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/bedroom/frocks_movement.h"
#include "game/rooms/bedroom/needle_movement.h"
#include "game/rooms/common/brush.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/waste_movement.h"

namespace gh::game {

// ---------------------------------------------------------------- waste

void BedRoom::WastesAnimation() { waste::armPieces(*world(), wasteParent.get()); }

// WasteMovement sends this by name to the main camera's node when an item's drop ends.
// DestroyWasteParent is handed on as text together with this node, so renaming that method means
// changing the string too.
void BedRoom::HideTrash(NodeRef piece) {
  waste::pieceIn(*world(), wasteParent.get(), piece, kWasteSink, node(), "DestroyWasteParent");
}

void BedRoom::DestroyWasteParent() {
  if (Node* group = wasteParent.get()) world()->destroy(group);
  SpiderWebBrush();
}

// Sets up the cobweb step once the waste is gone. With no tool node nothing happens at all, so the
// cobwebs' colliders also stay as they were.
void BedRoom::SpiderWebBrush() {
  Node* t = tool();
  if (!t) return;
  brushType = kToolCobweb;
  if (SpritePtr s = room::sprite(*world(), "brushes/" + std::to_string(brushType) + "/3")) room::setSprite(t, s);
  // The move is relative, so a second call would lift the tool another 2 units. The saved-position
  // flag is cleared after it because a position recorded earlier no longer matches.
  t->setPosition(t->position() + Vec3{0, 2, 0});
  if (Brush* b = toolBrush()) b->isPositionSaved = false;
  if (BoxCollider2D* c = toolCollider()) c->offset = {-5, -60};
  dustType = NodeRef(world()->findWithTag(kTagSpiderWebParent));
  slideHandIn(table().slideDistance);
  if (Node* webs = dustType.get())
    for (size_t i = 0; i < webs->childCount(); ++i) room::setColliderEnabled(webs->child(i), true);
}

// ---------------------------------------------------------------- frocks

void BedRoom::Frocks() {
  frocksParent = NodeRef(world()->findWithTag("Frocks"));
  Node* group = frocksParent.get();
  if (!group) return;
  for (size_t i = 0; i < group->childCount(); ++i) {
    Node* frock = group->child(i);
    if (auto* h = frock->getComponent<FrocksMovement>()) h->setEnabled(true);
    // Each frock draws its own value between 0.8 and 1.5, so that they don't all pulse in step.
    room::pulse(frock, 1.05f, world()->random().range(0.8f, 1.5f));
  }
}

void BedRoom::FrocksHanged(NodeRef frockRef) {
  Node* frock = frockRef.get();
  if (!frock) return;
  // The frock's name is its place's number (its sibling index when the scene started).
  char* end = nullptr;
  // A frock named "3" lights up the cupboard's child 3. A name that doesn't start with a number
  // leaves end at its first character, and then no place is shown, though the frock is still
  // removed.
  long place = std::strtol(frock->name().c_str(), &end, 10);
  if (Node* c = cupboard(); c && end != frock->name().c_str() && place >= 0)
    room::setColor(c->child(static_cast<size_t>(place)), Color::white());
  world()->destroy(frock);
  // The frock just destroyed is still counted as a child here, so 1 rather than 0 means it was the
  // last. With three frocks hung one after another the counts seen are 3, 2 and 1.
  if (Node* group = frocksParent.get(); group && group->childCount() == 1) PillowActive();
}

// ---------------------------------------------------------------- pillow

void BedRoom::PillowActive() {
  Node* p = pillow.get();
  if (!p) return;
  room::offer(p, 1.1f);
}

void BedRoom::OnPillowClick() {
  room::playSound("Sounds/Click");
  if (Node* panel = pillowStitchingPanel.get())
    tween::scaleTo(panel, {{"scale", Vec3::one()},
                           {"time", 0.5f},
                           {"easetype", "linear"},
                           {"oncomplete", "ActivateNeedle"},
                           {"oncompletetarget", node()}});
}

// Runs when the panel has finished growing. PosSaved makes it a one-time step: the shift is
// relative, so opening the panel again would otherwise push the needle further. NeedleMovement
// also refuses drags until the flag is set, which is why it is set after the move.
void BedRoom::ActivateNeedle() {
  if (PosSaved) return;
  if (Node* n = needle()) {
    n->setPosition(n->position() + Vec3{kNeedleShift, 0, 0});
    room::pulse(n, 1.05f, 0.5f);
  }
  PosSaved = true;
  StitchIndicating();
}

void BedRoom::StitchIndicating() {
  Node* holder = stitchHolder();
  if (!holder) return;
  for (size_t i = 0; i < holder->childCount(); ++i)
    room::pulse(holder->child(i), 1.1f, world()->random().range(0.8f, 1.2f));
}

// Each stitch takes one frame and adds half of that frame's time, so alpha climbs by about 0.5 a
// second. The limit is tested only after a full pass: 20 stitches at 60 frames a second add about
// 0.17 per pass, so two passes run and end near 0.33.
Routine BedRoom::HighlightStitches() {
  co_await WaitSeconds{1};
  Node* holder = stitchHolder();
  if (!holder || holder->childCount() == 0) co_return;
  Color base = room::colorOf(holder->child(0));
  float level = 0;
  do {
    // The holder and its count are read again for each stitch, because a stitch can be sewn and
    // leave the holder while the routine waits for the frame to end.
    for (size_t i = 0; (holder = stitchHolder()) && i < holder->childCount(); ++i) {
      room::setColor(holder->child(i), base.withAlpha(level));
      level += time().deltaTime / 2;
      co_await WaitEndOfFrame{};
    }
  } while (level < 0.3f && stitchHolder() && stitchHolder()->childCount() > 0);
  // Repeats by starting a fresh run, and stores its handle so that CollidedStitch stops the
  // current run and not one that has ended.
  highlight_ = startRoutine(HighlightStitches());
}

// NeedleMovement has disabled itself before calling this and passes its resting position as
// needlePos. The needle stays out of the player's hands until ActivateNeedleScript runs at the end
// of the return move.
void BedRoom::CollidedStitch(NodeRef stitchRef, Vec3 needlePos) {
  Node* stitch = stitchRef.get();
  Node* n = needle();
  if (!stitch || !n) return;
  room::playSound("Sounds/Stitching");
  if (highlight_) stopRoutine(highlight_);
  highlight_ = {};

  room::setColliderEnabled(stitch, false);
  // The pulse may be halted in mid-swing, so the scale is put back to one by hand.
  tween::pause(stitch);
  stitch->setLocalScale(Vec3::one());
  // The holder's child count is the number of stitches left to sew, so a sewn one must leave it.
  // Under the picture it stays visible until ActivateNeedleScript hides the picture's children.
  if (Node* holder = stitch->parent())
    if (Node* picture = holder->parent()) stitch->setParent(picture);
  room::setColor(stitch, Color::white());

  if (Node* strip = seamStrip()) strip->setLocalScale({strip->localScale().x - kStitchStripStep, 1, 1});

  // The needle goes through the pillow at the stitch, then back to its place.
  room::setColliderEnabled(n, false);
  // Starts 1 unit right of the needle, level with the stitch, and passes 3 units to the left: from
  // x = 2 it jumps to 3 and ends at 0 after a second. The two delayed tweens then straighten it
  // and carry it home, done at 1.5 seconds.
  Vec3 at{n->position().x + 1, stitch->position().y, 0};
  n->setPosition(at);
  tween::moveTo(n, {{"x", at.x - 3}, {"time", 1}, {"easetype", "linear"}});
  tween::rotateTo(n, {{"z", 0}, {"time", 0.5f}, {"easetype", "linear"}, {"delay", 1}});
  tween::moveTo(n, {{"position", needlePos},
                    {"time", 0.5f},
                    {"easetype", "linear"},
                    {"delay", 1},
                    {"oncomplete", "ActivateNeedleScript"},
                    {"oncompletetarget", node()}});
}

void BedRoom::ActivateNeedleScript() {
  Node* n = needle();
  Node* holder = stitchHolder();
  if (!n) return;
  // While stitches remain, the needle's handler, switched off at the touch, is turned on again and
  // the needle pulses. Once the holder is empty, the code below swaps the needle for the heart.
  if (holder && holder->childCount() > 0) {
    if (auto* h = n->getComponent<NeedleMovement>()) h->setEnabled(true);
    drag::startPulse(*n, NeedleMovement::kOfferPulse);
    return;
  }
  n->setActive(false);
  if (Node* h = heart()) {
    h->setActive(true);
    room::pulse(h, 1.1f, 1);
  }
  Node* strip = seamStrip();
  if (strip) {
    // The seam strip is reused as the heart's shadow. It starts invisible, and its scale is reset
    // because each stitch made it narrower.
    room::setSprite(strip, room::spriteOf(heart()));
    room::setColor(strip, Color::clear());
    strip->setLocalScale(Vec3::one());
  }
  if (Node* picture = pillowPicture())
    for (size_t i = 0; i < picture->childCount(); ++i)
      if (picture->child(i) != strip) picture->child(i)->setActive(false);
  if (strip) heartHint_ = startRoutine(HeartIndicating(NodeRef(strip)));
}

Routine BedRoom::HeartIndicating(NodeRef heartIndicator) {
  // Over and over until the room ends it: a second's rest, then the shadow darkens to 0.3.
  for (;;) {
    co_await WaitSeconds{1};
    float level = 0;
    do {
      // The level restarts at 0 for each round, but the colour is not cleared, so the strip keeps
      // its darkest shade through the next one-second rest.
      room::setColor(heartIndicator.get(), {0, 0, 0, level});
      level += time().deltaTime / 2;
      co_await WaitEndOfFrame{};
    } while (level < 0.3f);
  }
}

void BedRoom::OnPillowWorkCompletion() {
  stopRoutine(heartHint_);  // the heart is on the pillow: its shadow has nothing left to show
  if (Node* p = pillow.get()) {
    room::setSprite(p, room::spriteOf(pillowPicture()));
    room::endOffer(p);
    if (Node* mark = p->child(0)) mark->setActive(true);
  }
  // The panel only begins to shrink here; the decoration phase is entered at once, without waiting
  // for the 0.3 seconds to pass.
  DeactivatePillowPanel();
  CallAfterPillowStitching();
}

void BedRoom::DeactivatePillowPanel() {
  if (Node* panel = pillowStitchingPanel.get())
    tween::scaleTo(panel, {{"scale", Vec3{0, 0, 0}}, {"time", 0.3f}, {"easetype", "linear"}});
}

void BedRoom::CallAfterPillowStitching() { enterDecoration(); }

}  // namespace gh::game
