// HandGrip: keeps the hand picture (hand child 1) on the tool's grip. Each tool chore's set-up
// moves the tool within the hand (the cobweb duster higher, the shower lower); the fist goes
// with it, so whenever the hand picture shows, it is holding the tool. It only moves the
// picture: the chores never read its position.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class HandGrip : public Behaviour {
  GH_CLASS(HandGrip, Behaviour)
 public:
  void lateUpdate() override;
};

}  // namespace gh::game
