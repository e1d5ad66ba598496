// Scenes own their root nodes.
#include "engine/core/scene.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh {

// Makes and looks up the root nodes a scene owns; the destructor is here because freeing them
// needs the complete Node type.
Scene::~Scene() = default;

Node* Scene::createRoot(std::string name) {
  roots_.push_back(std::unique_ptr<Node>(new Node(world_, this, nullptr, std::move(name))));
  Node* n = roots_.back().get();
  return n;
}

Node* Scene::root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }

Node* Scene::findRoot(const std::string& name) const {
  // A root being destroyed is skipped, so a later one of that name can be found.
  for (auto& r : roots_)
    if (r->name() == name && !r->isDestroying()) return r.get();
  return nullptr;
}

}  // namespace gh
