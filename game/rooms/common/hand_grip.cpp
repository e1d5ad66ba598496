// The hand picture that follows the tool's grip.
#include "game/rooms/common/hand_grip.h"

#include "engine/core/node.h"

namespace gh::game {

void HandGrip::lateUpdate() {
  Node* picture = node();
  Node* hand = picture->parent();
  Node* tool = hand ? hand->child(0) : nullptr;
  if (tool && tool != picture) picture->setPosition(tool->position());
}

GH_REGISTER(HandGrip)

}  // namespace gh::game
