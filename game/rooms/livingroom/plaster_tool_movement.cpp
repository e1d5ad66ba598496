// The trowel's and the roller's drag handler.
#include "game/rooms/livingroom/plaster_tool_movement.h"

#include "engine/audio/audio_source.h"
#include "engine/components/camera.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/livingroom/living_room.h"

namespace gh::game {

void PlasterToolMovement::describe(Reflect<PlasterToolMovement>& r) {
  r.field("mPosition", &PlasterToolMovement::mPosition);
  r.field("worldPosition", &PlasterToolMovement::worldPosition);
  r.field("isToolPosSaved", &PlasterToolMovement::isToolPosSaved);
  r.field("toolPos", &PlasterToolMovement::toolPos);
  r.field("toolHand", &PlasterToolMovement::toolHand);
  r.field("VFX", &PlasterToolMovement::VFX);
}

void stopLoopingEffect() {
  SoundManager* s = SoundManager::gameSounds.get();
  AudioSource* channel = s ? s->effectsChannel() : nullptr;
  if (!channel) return;
  channel->setLoop(false);
  channel->stop();
  channel->setVolume(1);
}

void PlasterToolMovement::onEnable() {
  if (Node* parent = node()->parent(); parent && parent->childCount() > 0)
    toolHand = NodeRef(parent->child(parent->childCount() - 1));
}

void PlasterToolMovement::onBeginDrag(PointerEvent&) {
  Node* tool = node();
  held_ = true;
  if (!isToolPosSaved) {
    toolPos = tool->position();
    isToolPosSaved = true;
    restInHolder_ = tool->localPosition();
  }
  if (Node* hand = toolHand.get(); hand && hand != tool) hand->setActive(false);
  drag::hold(*tool);
  tool->setLocalScale(Vec3::one() * kHeldScale);
  LivingRoom* room = livingRoomOf(*world());
  if (room) room->isUsingBrushPainting = true;
  SoundManager* s = SoundManager::gameSounds.get();
  AudioSource* channel = s ? s->effectsChannel() : nullptr;
  VFX = NodeRef(channel ? channel->node() : nullptr);
  if (channel) channel->setLoop(true);
  if (tool->compareTag(kRollerTag)) {
    room::playSound("Sounds/Roller Paint Boosted");
    if (room) room->OnPaintingStart();
  } else {
    room::playSound("Sounds/Cement Coating Boosted");
  }
}

void PlasterToolMovement::onDrag(PointerEvent& e) {
  Node* tool = node();
  drag::follow(*tool, e, {mPosition, worldPosition});
  Node* tip = tool->child(0);
  if (LivingRoom* room = livingRoomOf(*world()); room && tip) {
    Vec3 s = worldToScreenPoint(*world(), tip->position());
    room->brushTipPos = {s.x, s.y};
  }
}

void PlasterToolMovement::onEndDrag(PointerEvent&) { letGo(true); }

void PlasterToolMovement::onDisable() {
  // The end of a pass switches the handler off on purpose (the room has already stopped the
  // painting and the sound, and flies the tool home); anything else that cuts a drag short
  // lets the tool go here.
  LivingRoom* room = livingRoomOf(*world());
  if (held_ && (!room || room->isUsingBrushPainting)) letGo(false);
  held_ = false;
}

void PlasterToolMovement::letGo(bool slide) {
  held_ = false;
  Node* tool = node();
  LivingRoom* room = livingRoomOf(*world());
  if (room) room->isUsingBrushPainting = false;
  // The way back is in the holder's space: a tool first caught while its holder still slid in
  // goes back to its place in the holder, not to the spot on the holder's way where the finger
  // caught it.
  if (slide) tween::moveTo(tool, {{"position", restInHolder_}, {"islocal", true}, {"time", kReturnSeconds}, {"easetype", "linear"}});
  else tool->setLocalPosition(restInHolder_);
  tool->setLocalScale(Vec3::one());
  if (Node* hand = toolHand.get(); hand && hand != tool) hand->setActive(true);
  if (room && tool->compareTag(kRollerTag)) room->OnPaintEnd();
  stopLoopingEffect();
  drag::startPulse(*tool, kOfferPulse);
}

GH_REGISTER(PlasterToolMovement)

}  // namespace gh::game
