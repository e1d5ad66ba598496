// FlyForward: a constant step per frame along the node's own -z.
#include "game/frontend/fly_forward.h"

#include "engine/core/node.h"

namespace gh::game {

void FlyForward::update() {
  Node* n = node();
  // The node's own -z in world space, without its scale.
  Vec3 dir = n->worldMatrix().transformVector({0, 0, -1}).normalized();
  n->setPosition(n->position() + dir * kStepPerFrame);
}

GH_REGISTER(FlyForward)

}  // namespace gh::game
