// Scene nodes: name, tag, active flags, parent and ordered children, transform, components.
//
// Ownership: a scene owns its root nodes, a node owns its children and its components.
// Destroying a node (World::destroy) takes effect at the end of the frame: until then the node
// is still among its parent's children, so a child count read in the same frame includes it.
//
// Transform: local position, Euler rotation in degrees (z, then x, then y) and local scale;
// the world matrix is cached and marked stale down the subtree when anything above changes.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/value.h"

namespace gh {

class Component;
class Scene;
class World;

class Node {
 public:
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- identity ---
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  NodeRef ref() { return NodeRef(this); }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // --- activity ---
  bool activeSelf() const { return activeSelf_; }
  /// True when this node and all its ancestors are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating calls awake (first time) and onEnable on the subtree's enabled behaviours;
  /// deactivating calls onDisable and ends the subtree's routines.
  void setActive(bool active);
  /// Asked to be destroyed at the end of this frame.
  bool isDestroying() const { return destroying_; }

  // --- hierarchy ---
  Node* parent() const { return parent_; }
  Node* root();
  Scene* scene() const { return scene_; }
  World* world() const { return world_; }
  size_t childCount() const { return children_.size(); }
  /// Child by index; nullptr when out of range.
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  /// Child by name, or a path of names separated by '/'; nullptr when absent.
  Node* findChild(std::string_view nameOrPath) const;
  /// Creates a new, active child at the end of the child list.
  Node* createChild(std::string name);
  /// Moves this node under newParent (nullptr = a root of its scene), at the end of its
  /// children. With keepWorld the world position, rotation and scale are kept.
  void setParent(Node* newParent, bool keepWorld = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  bool isChildOf(const Node* ancestor) const;
  /// Keeps this node's root when scenes are replaced.
  void setSurvivesSceneLoad();

  // --- transform ---
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; markDirty(); }
  Vec3 localEuler() const { return localEuler_; }
  void setLocalEuler(Vec3 e) { localEuler_ = e; markDirty(); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; markDirty(); }
  Vec3 position() const { return worldMatrix().translation(); }
  void setPosition(Vec3 worldPos);
  /// World Euler angles (approximate under non-uniform parent scale).
  Vec3 euler() const;
  void setEuler(Vec3 worldEuler);
  /// Scale as seen in the world (product of local scales along the chain).
  Vec3 lossyScale() const;
  const Mat4& worldMatrix() const {
    // Inline so that the common case, a clean cache, costs a test and no call.
    if (dirty_) recomputeWorld();
    return world_matrix_;
  }
  Vec3 transformPoint(Vec3 local) const { return worldMatrix().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldMatrix().inverse().transformPoint(world); }

  // --- components ---
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  /// Adds an already-made component (scene loading creates them by class name).
  Component* attach(std::unique_ptr<Component> c);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First component of type T on this node or its descendants (depth first, in order).
  /// With includeInactive false, inactive nodes are skipped.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* findComponentByClass(std::string_view className) const;

  // --- calls by name ---
  /// Calls the method on every behaviour of this node that declares it (enabled or not).
  /// Nothing happens on an inactive node. Returns whether any behaviour had it; a name that
  /// no behaviour has is logged once per node class set and name.
  bool sendMessage(std::string_view method, const Value& arg = {});

  /// Path from the scene root, e.g. "Canvas/Panel/[2]".
  std::string path() const;

 private:
  friend class Scene;
  friend class World;
  Node(World* world, Scene* scene, Node* parent, std::string name);
  void markDirty() {
    // A dirty node's whole subtree is already dirty (see markSubtreeDirty), so there is
    // nothing to walk; this keeps repeated writes in one frame (tweens, behaviours) cheap.
    if (!dirty_) markSubtreeDirty();
  }
  void markSubtreeDirty();
  void recomputeWorld() const;
  void refreshActive(bool parentActive);
  void moveToScene(Scene* s);

  std::string name_;
  std::string tag_ = "Untagged";
  World* world_ = nullptr;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_matrix_;
  mutable bool dirty_ = true;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
T* CompRef<T>::get() const {
  Node* n = node_.get();
  return n ? n->getComponent<T>() : nullptr;
}

}  // namespace gh
