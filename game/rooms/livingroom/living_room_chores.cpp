// LivingRoom: wiping the stains, the waste into the bin, the broken wall's call to be tapped,
// and gluing the flower vase on its repair board, which leads into the decoration phase.
#include <string>

#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/brush.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/waste_movement.h"
#include "game/rooms/livingroom/living_room.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

// ---------------------------------------------------------------- stains

bool LivingRoom::takeOverTouch(Node* target, Vec3 brushOriginalPos) {
  // Returning true tells the caller that the touch is dealt with here; the wall dusting gets false
  // and keeps the shared removal.
  if (brushType != kToolDust) return false;  // the stain wiper has its own removal
  room::playSound("Sounds/Wiper");
  // Both routines work on the same stain side by side, one on its alpha and one on its scale. Only
  // StainsRemoving sends the tool back.
  startRoutine(StainsFadingAway(NodeRef(target)));
  startRoutine(StainsRemoving(brushOriginalPos, NodeRef(target)));
  return true;
}

Routine LivingRoom::StainsFadingAway(NodeRef stain) {
  for (FrameFade fade(*this, 1, 0, 3); fade.next();) {
    const float a = fade.value();
    room::setColor(stain.get(), {1, 1, 1, a});
    co_await WaitEndOfFrame{};
  }
}

Routine LivingRoom::StainsRemoving(Vec3 brushOriginalPos, NodeRef stain) {
  brushPos = brushOriginalPos;
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    // The stain is fetched again each frame, since it may be gone by the time the routine wakes.
    if (Node* s = stain.get()) s->setLocalScale({a, a, a});
    co_await WaitEndOfFrame{};
  }
  // A tween still running on the tool would pull against its way back, so it is stopped first.
  if (Node* t = tool()) tween::stop(t);
  stopDustAnimation = true;
  returnToolTo(brushPos, stain);
}

// ---------------------------------------------------------------- waste

void LivingRoom::WastesAnimation() { waste::armPieces(*world(), wasteParent.get()); }

void LivingRoom::HideTrash(NodeRef piece) {
  waste::pieceIn(*world(), wasteParent.get(), piece, kWasteSink, node(), "DestroyWasteParent");
}

void LivingRoom::DestroyWasteParent() {
  // The dusting starts even when the group is already gone, so the chain cannot stall here.
  if (Node* group = wasteParent.get()) world()->destroy(group);
  WallDustingBrush();
}

void LivingRoom::WallBreakage() {
  Node* broken = wallBreakDown.get();
  if (!broken) return;
  room::offer(broken, 1.05f);
}

// ---------------------------------------------------------------- the vase

void LivingRoom::ActivateFlowerVase() {
  Node* vase = flowerVase.get();
  if (!vase) return;
  room::offer(vase, 1.05f);
  // The handle is kept so that a tap within the first second can cancel the pointer.
  vaseHint_ = startRoutine(FlowerVasePointerAnimation(NodeRef(vase)));
}

Routine LivingRoom::FlowerVasePointerAnimation(NodeRef vase) {
  co_await WaitSeconds{1};
  if (Node* v = vase.get())
    if (Node* hint = v->child(2)) hint->setActive(true);
}

void LivingRoom::OnFlowerVaseSelection() {
  // The board is already up (a second tap): nothing new to open.
  if (vasePanelOpened_) return;
  stopRoutine(vaseHint_);  // pressed before its hint showed: it never will
  if (Node* vase = flowerVase.get())
    if (Node* hint = vase->child(2)) world()->destroy(hint);
  room::playSound("Sounds/Click");
  flowerVasePanel = NodeRef(world()->findWithTag("Flower Vase"));
  Node* board = repairBoard();
  if (!board) return;
  // Set only once the board is found: a tap that finds no board leaves the flag clear, and a later
  // tap may try again.
  vasePanelOpened_ = true;
  tween::scaleTo(board, {{"scale", Vec3::one()}, {"time", 1}, {"easetype", "spring"}});
  startRoutine(VaseBGFadingEffect());
}

Routine LivingRoom::VaseBGFadingEffect() {
  for (FrameFade fade(*this, 0, kVaseBackdropAlpha, 1); fade.next();) {
    const float a = fade.value();
    Node* backdrop = flowerVasePanel.get();
    // Only the alpha changes; the backdrop keeps its own colour.
    room::setColor(backdrop, room::colorOf(backdrop).withAlpha(a));
    co_await WaitEndOfFrame{};
  }
  // The backdrop takes input only when the fade has ended, and VaseBGFadingOutEffect gives it up
  // again.
  room::setCatchesInput(flowerVasePanel.get(), true);
}

void LivingRoom::VaseCompleted() {
  livingRoomAssetsSprite = room::sprites(*world(), "Sitting Room/Sitting Room");
  if (Node* vase = flowerVase.get()) {
    // The sheet needs at least 37 sprites for index 36 to exist; with fewer the vase keeps its
    // picture.
    if (kMendedVaseSprite < static_cast<int>(livingRoomAssetsSprite.size()))
      room::setSprite(vase, livingRoomAssetsSprite[kMendedVaseSprite]);
    room::endOffer(vase);  // the pulse stops at rest, not half-grown
  }
  // The panel starts to close at 0.2 s and the board takes 0.5 s to shrink, so it is gone at about
  // 0.7 s, before ChoresDone opens the decoration at 1 s.
  invoke("HideFlowerVasePanel", 0.2f);
  invoke("ChoresDone", 1);
}

void LivingRoom::HideFlowerVasePanel() {
  if (!vasePanelOpened_) return;  // resumed: the board was never opened
  if (Node* board = repairBoard()) tween::scaleTo(board, {{"scale", Vec3{0, 0, 0}}, {"time", 0.5f}, {"easetype", "linear"}});
  startRoutine(VaseBGFadingOutEffect());
}

Routine LivingRoom::VaseBGFadingOutEffect() {
  for (FrameFade fade(*this, kVaseBackdropAlpha, 0, 1); fade.next();) {
    const float a = fade.value();
    Node* backdrop = flowerVasePanel.get();
    room::setColor(backdrop, room::colorOf(backdrop).withAlpha(a));
    co_await WaitEndOfFrame{};
  }
  // The end value is set outright, so no faint backdrop remains whatever the last step of the fade
  // was.
  room::setColor(flowerVasePanel.get(), room::colorOf(flowerVasePanel.get()).withAlpha(0));
  // Without this the invisible backdrop would go on catching the touches meant for the room.
  room::setCatchesInput(flowerVasePanel.get(), false);
}

}  // namespace gh::game
