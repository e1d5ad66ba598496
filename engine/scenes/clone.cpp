// Deep copies of node subtrees through the reflection tables.
#include "engine/scenes/clone.h"

#include <unordered_map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/components/button.h"
#include "engine/components/toggle.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {
namespace {

// A component and its copy. The copy comes from the factory of the original's own class, which is
// what lets cloneNode cast it with static_cast.
struct Pair {
  const Component* from;
  Component* to;
};

// First pass: builds nodes and bare components, parents before children, and fills map and comps
// for the second pass. The scene is used only when there is no parent, to make a root. No field
// values are copied yet, as they may refer to nodes that don't exist so far.
Node* copyTree(const Node& src, Node* parent, Scene* scene, std::unordered_map<const Node*, Node*>& map,
               std::vector<Pair>& comps) {
  Node* n = parent ? parent->createChild(src.name()) : scene->createRoot(src.name());
  map[&src] = n;
  n->setTag(src.tag());
  n->setLocalPosition(src.localPosition());
  n->setLocalEuler(src.localEuler());
  n->setLocalScale(src.localScale());
  for (auto& c : src.components()) {
    if (c->isDestroying()) continue;
    const ClassInfo& ci = c->classInfo();
    if (!ci.factory) {
      logOnce("clone:" + ci.name, LogLevel::Warning, "cannot copy a component of class " + ci.name);
      continue;
    }
    Component* copy = n->attach(ci.factory());
    comps.push_back({c.get(), copy});
  }
  for (size_t i = 0; i < src.childCount(); ++i) copyTree(*src.child(i), n, scene, map, comps);
  // Set last, when the node's components and children are all in place.
  n->setActive(src.activeSelf());
  return n;
}

// A reference into the copied subtree moves to the matching copy; one to a node outside it, or to
// none, is returned unchanged.
NodeRef remap(const NodeRef& r, const std::unordered_map<const Node*, Node*>& map) {
  auto it = map.find(r.get());
  return it == map.end() ? r : NodeRef(it->second);
}

// Handles a single node reference and a list of them; values of other types are left as they are.
void remapValue(FieldValue& v, const std::unordered_map<const Node*, Node*>& map) {
  if (auto* r = std::get_if<NodeRef>(&v)) *r = remap(*r, map);
  else if (auto* list = std::get_if<std::vector<NodeRef>>(&v))
    for (auto& e : *list) e = remap(e, map);
}

}  // namespace

// Works in two passes between beginLoad and endLoad. The map must be complete before fields are
// copied, because a component may refer to a node that comes later in the tree. The null test
// stands before beginLoad, so the two calls stay paired.
Node* cloneNode(const Node* original, Node* parent) {
  if (!original) return nullptr;
  World* w = original->world();
  Scene* scene = parent ? parent->scene() : original->scene();
  std::unordered_map<const Node*, Node*> map;
  std::vector<Pair> comps;
  w->beginLoad();
  Node* root = copyTree(*original, parent, scene, map, comps);
  for (auto& [from, to] : comps) {
    // Each class lists its own fields, so the walk goes up through the bases to copy the inherited
    // ones as well.
    for (const ClassInfo* ci = &from->classInfo(); ci; ci = ci->base)
      for (auto& f : ci->fields) {
        // A field that can't be both read and written is skipped.
        if (!f.get || !f.set) continue;
        FieldValue v = f.get(*from);
        remapValue(v, map);
        f.set(*to, std::move(v));
      }
    if (auto* b = dynamic_cast<const Button*>(from)) {
      auto* nb = static_cast<Button*>(to);
      nb->clearBindings();
      // Bindings are handled apart from the fields. Each is taken by value, so changing its target
      // leaves the original button as it was.
      for (auto bind : b->bindings()) {
        bind.target = remap(bind.target, map);
        nb->addBinding(std::move(bind));
      }
    } else if (auto* t = dynamic_cast<const Toggle*>(from)) {
      auto* nt = static_cast<Toggle*>(to);
      for (auto bind : t->bindings()) {
        bind.target = remap(bind.target, map);
        nt->addBinding(std::move(bind));
      }
    } else if (auto* a = dynamic_cast<const Animator*>(from)) {
      static_cast<Animator*>(to)->setController(a->controller());
    }
  }
  w->endLoad();
  return root;
}

}  // namespace gh
