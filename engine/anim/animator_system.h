// The world's list of live animators, stepped once per frame in the tweens stage (after
// updates, routines and scheduled calls; before lateUpdate). Animators join when they are
// enabled on an active node and leave when they are disabled or destroyed.
#pragma once
#include <vector>

#include "engine/core/world.h"

namespace gh {

class Animator;

class AnimatorSystem : public WorldService {
 public:
  explicit AnimatorSystem(World& world);
  void add(Animator* a);
  void remove(Animator* a);
  /// Steps every live animator by dt seconds, in the order they were enabled.
  void stepAll(float dt);
  size_t size() const { return live_; }

 private:
  World& world_;
  std::vector<Animator*> animators_;  // nullptr where one left during a step
  size_t live_ = 0;
  bool stepping_ = false;
};

}  // namespace gh
