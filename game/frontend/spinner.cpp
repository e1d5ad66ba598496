// Spinner: a turn of (speedX, speedY, speedZ) × step time degrees per physics step.
#include "game/frontend/spinner.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh::game {

void Spinner::describe(Reflect<Spinner>& r) {
  r.field("speedX", &Spinner::speedX);
  r.field("speedY", &Spinner::speedY);
  r.field("speedZ", &Spinner::speedZ);
}

void Spinner::fixedUpdate() {
  const float dt = time().fixedDeltaTime;
  Vec3 turn{speedX * dt, speedY * dt, speedZ * dt};
  Node* n = node();
  Vec3 e = n->localEuler();
  if (turn.x == 0 && turn.y == 0 && e.x == 0 && e.y == 0) {
    // A flat spin (the usual case in a 2D scene): adding to z keeps the angles readable.
    n->setLocalEuler({0, 0, e.z + turn.z});
    return;
  }
  // About the node's own axes: the turn comes after the current rotation.
  Mat4 m = Mat4::rotation(e) * Mat4::rotation(turn);
  Vec3 p, angles, s;
  m.decompose(p, angles, s);
  n->setLocalEuler(angles);
}

GH_REGISTER(Spinner)

}  // namespace gh::game
