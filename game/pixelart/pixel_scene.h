// Small lookups shared by the behaviours of the pixel-art scene.
#pragma once
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace gh::game::pixelart {

/// The first component of that class in the scene (inactive nodes included), or nullptr:
/// the scene's one canvas, controller or camera, never another scene's.
template <class T>
T* findInScene(Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots())
    if (T* t = root->template getComponentInChildren<T>(true)) return t;
  return nullptr;
}

/// A handle to a component found by pointer (null stays null).
template <class T>
CompRef<T> refTo(T* c) {
  return CompRef<T>(NodeRef(c ? c->node() : nullptr));
}

}  // namespace gh::game::pixelart
