// The foam spots of the plate washing.
#include "game/rooms/kitchen/foam.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/kitchen.h"

namespace gh::game {

// Moves one spot through a cycle of three stages. AfterEffectsOfCollision runs the handler of the
// stage held in toolUsing and then sets the next one, so hits take it from 0 to 1 to 2 and back to
// 0. Between the second and third hit dropAnimation and DropMotion keep starting each other
// through their tweens' oncomplete. Those tweens give the methods as strings, which have to match
// the names registered here.
void Foam::describe(Reflect<Foam>& r) {
  r.field("foamPos", &Foam::foamPos);
  r.field("toolUsing", &Foam::toolUsing);
  r.method("AfterEffectsOfCollision", &Foam::AfterEffectsOfCollision);
  r.method("ScotchCollision", &Foam::ScotchCollision);
  r.method("AfterEffectOfShowerCollision", &Foam::AfterEffectOfShowerCollision);
  r.method("TowelUsageOnDrops", &Foam::TowelUsageOnDrops);
  r.method("dropAnimation", &Foam::dropAnimation);
  r.method("DropMotion", &Foam::DropMotion);
}

namespace {
// Gives null when there is no kitchen or its list is too short for the index; the callers pass the
// result on to setSprite unchecked.
SpritePtr foamPicture(World& w, size_t i) {
  Kitchen* k = kitchenOf(w);
  return k && i < k->foamAndDrop.size() ? k->foamAndDrop[i] : nullptr;
}
}  // namespace

void Foam::AfterEffectsOfCollision() {
  switch (toolUsing) {
    case 0: ScotchCollision(); toolUsing = 1; break;
    case 1: AfterEffectOfShowerCollision(); toolUsing = 2; break;
    case 2: TowelUsageOnDrops(); toolUsing = 0; break;
    default: break;
  }
}

void Foam::ScotchCollision() {
  Node* n = node();
  room::playSound("Sounds/Dish Washing/Soap");
  // The place is saved before anything moves the spot. Both the drip loop and the towel put the
  // spot back here.
  foamPos = n->position();
  room::setColliderEnabled(n, false);
  n->setLocalScale({0, 0, 0});
  room::setSprite(n, foamPicture(*world(), 0));
  room::setColor(n, Color::white());
  tween::scaleTo(n, {{"scale", Vec3::one()}, {"time", 0.5f}, {"easetype", "linear"}});
}

void Foam::AfterEffectOfShowerCollision() {
  Node* n = node();
  room::setColliderEnabled(n, false);
  // The foam shrinks to nothing first, so dropAnimation can change the picture at zero size
  // without a visible jump.
  tween::scaleTo(n, {{"scale", Vec3{0, 0, 0}}, {"time", 0.3f}, {"easetype", "linear"}, {"oncomplete", "dropAnimation"}});
}

void Foam::TowelUsageOnDrops() {
  Node* n = node();
  room::playSound("Sounds/Dish Washing/Towel");
  room::setColliderEnabled(n, false);
  // The falling drop stops where the towel caught it; the spot goes back to its place, so the
  // next plate's foam comes up where this one's did.
  tween::stop(n);
  // The spot is made transparent but stays active at full size; the next ScotchCollision turns it
  // white again and lets it grow from zero.
  room::setColor(n, Color::clear());
  n->setLocalScale(Vec3::one());
  n->setPosition(foamPos);
}

// Each round starts again from foamPos, so the falls of 0.4 do not add up.
void Foam::dropAnimation() {
  Node* n = node();
  n->setLocalScale({0, 0, 0});
  n->setPosition(foamPos);
  room::setSprite(n, foamPicture(*world(), 1));
  tween::scaleTo(n, {{"scale", Vec3::one() * 0.3f}, {"time", 0.5f}, {"easetype", "linear"}, {"oncomplete", "DropMotion"}});
}

void Foam::DropMotion() {
  // The random duration lets neighbouring spots fall out of step.
  tween::moveBy(node(), {{"y", -0.4f}, {"time", world()->random().range(1.3f, 2.0f)}, {"easetype", "linear"}, {"oncomplete", "dropAnimation"}});
}

GH_REGISTER(Foam)

}  // namespace gh::game
