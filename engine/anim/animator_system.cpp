// Stepping of all animators in the tweens stage.
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace gh {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
  world_.addStageHook(Stage::Tweens, [this] { stepAll(world_.time().deltaTime); });
}

void AnimatorSystem::add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) != animators_.end()) return;
  animators_.push_back(a);
  ++live_;
}

void AnimatorSystem::remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  --live_;
  // During a step the list is being walked by index: leave a hole, compacted afterwards.
  if (stepping_) *it = nullptr;
  else animators_.erase(it);
}

void AnimatorSystem::stepAll(float dt) {
  stepping_ = true;
  // Animators enabled by an event of this step join in the next frame.
  size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->step(dt);
  stepping_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace gh
