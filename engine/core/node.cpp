// Node tree, activity propagation and transforms.
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {

// Private, so nodes come only from Node itself or from Scene and World. The slot is taken before
// anything can hold a handle to the node. With no parent, the node counts as active in the
// hierarchy.
Node::Node(World* world, Scene* scene, Node* parent, std::string name)
    : name_(std::move(name)), world_(world), scene_(scene), parent_(parent) {
  slot_ = detail::allocNodeSlot(this, generation_);
  activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
}

Node::~Node() {
  // Children first, so that handles into the subtree go null before this one.
  children_.clear();
  // Components are destroyed while this node still holds its slot, which is given back last.
  components_.clear();
  detail::freeNodeSlot(slot_);
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// activeInHierarchy_ may stay as it was: under an inactive parent only activeSelf_ changes here,
// and no hook runs.
void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::refreshActive(bool parentActive) {
  // First settle the flags of the whole subtree, then deliver the hooks, so that an onEnable
  // already sees its children active.
  std::vector<Node*> changed;
  std::vector<std::pair<Node*, bool>> stack{{this, parentActive}};
  while (!stack.empty()) {
    auto [n, pa] = stack.back();
    stack.pop_back();
    bool now = pa && n->activeSelf_;
    // An unchanged flag means nothing below can change either, so that branch is skipped. The
    // starting node is exempt, and its children are always looked at.
    if (now == n->activeInHierarchy_ && n != this) continue;
    if (now != n->activeInHierarchy_) changed.push_back(n);
    n->activeInHierarchy_ = now;
    // Pushed in reverse because the stack pops from the back: children A, B are pushed as B, A and
    // visited A first. Hooks therefore run parent before child, in sibling order.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back({it->get(), now});
  }
  for (Node* n : changed) {
    NodeRef keep(n);
    // Indexed, and the size is read on each pass, because a hook may add components and reallocate
    // the list.
    for (size_t i = 0; i < n->components_.size(); ++i) {
      Component* c = n->components_[i].get();
      if (c->isBehaviour()) static_cast<Behaviour*>(c)->refreshLife();
      // A hook may have destroyed this node, and then components_ must not be touched again.
      if (!keep.get()) break;
    }
  }
}

// Each step looks only at direct children, and the first of several with the same name wins. For
// "A/B" the first pass takes "A" and leaves "B", and the second takes "B" and leaves nothing. An
// empty path gives nullptr, not this node.
Node* Node::findChild(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : n->children_)
      if (c->name_ == part) { next = c.get(); break; }
    n = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(n == this ? nullptr : n);
}

Node* Node::createChild(std::string name) {
  children_.push_back(std::unique_ptr<Node>(new Node(world_, scene_, this, std::move(name))));
  Node* n = children_.back().get();
  return n;
}

// The walk starts at the parent, so a node is not a child of itself; setParent tests that case
// separately.
bool Node::isChildOf(const Node* ancestor) const {
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void Node::moveToScene(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->moveToScene(s);
}

void Node::setParent(Node* newParent, bool keepWorld) {
  if (newParent == this || (newParent && newParent->isChildOf(this))) {
    logWarning("setParent: " + path() + " cannot become a child of its own subtree");
    return;
  }
  // Must be read before relinking, since the matrix depends on the current parent chain.
  Mat4 oldWorld = worldMatrix();
  std::vector<std::unique_ptr<Node>>& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Holds ownership between the two lists; erasing the entry without this would delete the node
  // and its subtree.
  std::unique_ptr<Node> self = std::move(*it);
  from.erase(it);
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    if (newParent->scene_ != scene_) moveToScene(newParent->scene_);
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  parent_ = newParent;
  if (keepWorld) {
    // Expresses the old world transform in the new parent's space. With an unrotated, unscaled
    // parent at x = 10 and a node at world x = 3, local x becomes -7.
    Mat4 local = newParent ? newParent->worldMatrix().inverse() * oldWorld : oldWorld;
    local.decompose(localPosition_, localEuler_, localScale_);
  }
  // Needed even when the local values are untouched, because the ancestors have changed.
  markDirty();
  // Last, because this may run hooks, which should see the finished links and transform.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int Node::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int cur = siblingIndex();
  int n = static_cast<int>(list.size());
  // Clamping is what lets setAsLastSibling pass a huge index.
  index = std::clamp(index, 0, n - 1);
  if (cur == index) return;
  std::unique_ptr<Node> self = std::move(list[cur]);
  list.erase(list.begin() + cur);
  // The index is the final position, counted after removal: moving A to 2 in [A, B, C] gives [B,
  // C], then [B, C, A].
  list.insert(list.begin() + index, std::move(self));
}

// Moves the whole tree this node belongs to, since only roots are listed by a scene. Does nothing
// if it is already in the persistent scene.
void Node::setSurvivesSceneLoad() {
  Node* r = root();
  Scene* p = world_->persistentScene();
  if (r->scene_ == p) return;
  auto& from = r->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [r](auto& q) { return q.get() == r; });
  if (it == from.end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  from.erase(it);
  p->roots_.push_back(std::move(self));
  r->moveToScene(p);
}

void Node::markSubtreeDirty() {
  // Invariant: a dirty node's whole subtree is dirty (a node is cleaned only by
  // recomputeWorld, which cleans its ancestors first), so the walk stops at dirty children.
  dirty_ = true;
  for (auto& c : children_)
    if (!c->dirty_) c->markSubtreeDirty();
}

// Not inlined into itself: the recursion up the chain is rare (a clean parent is the usual
// case), and inlining it only makes every call save and restore more registers.
[[gnu::noinline]] void Node::recomputeWorld() const {
  dirty_ = false;  // nothing reads the flag while the matrix is written, and this leaves a tail call
  if (!parent_) {
    world_matrix_ = Mat4::trs(localPosition_, localEuler_, localScale_);
    return;
  }
  // Recurses only as far as the nearest clean ancestor. If A, B and C are all dirty in a chain,
  // asking for C computes A, then B, then C.
  if (parent_->dirty_) parent_->recomputeWorld();
  Mat4::mulTrs(parent_->world_matrix_, localPosition_, localEuler_, localScale_, world_matrix_);
}

void Node::setPosition(Vec3 p) {
  // For an unrotated parent at x = 5 with scale 2, world x = 9 becomes local x = (9 - 5) / 2 = 2.
  setLocalPosition(parent_ ? parent_->worldMatrix().inverse().transformPoint(p) : p);
}

Vec3 Node::euler() const {
  Vec3 p, e, s;
  worldMatrix().decompose(p, e, s);
  return e;
}

void Node::setEuler(Vec3 worldEuler) {
  if (!parent_) { setLocalEuler(worldEuler); return; }
  Mat4 target = Mat4::trs(position(), worldEuler, lossyScale());
  Mat4 local = parent_->worldMatrix().inverse() * target;
  Vec3 p, e, s;
  local.decompose(p, e, s);
  // Only the rotation is taken from the decomposition; local position and scale stay as they were.
  setLocalEuler(e);
}

// Multiplies per axis and ignores rotation: a local scale of 2 under a parent scale of 3 gives 6.
Vec3 Node::lossyScale() const {
  Vec3 s = localScale_;
  for (const Node* p = parent_; p; p = p->parent_) {
    Vec3 q = p->localScale_;
    s = {s.x * q.x, s.y * q.y, s.z * q.z};
  }
  return s;
}

Component* Node::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointer and the list entry are set before refreshLife, so hooks run there find the
  // component in place.
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (raw->isBehaviour()) {
    auto* b = static_cast<Behaviour*>(raw);
    world_->registerBehaviour(b);
    if (!b->deferred_) b->refreshLife();
  }
  return raw;
}

// Also matches base class names. Component order decides, so an earlier derived component wins
// over a later exact match.
Component* Node::findComponentByClass(std::string_view className) const {
  for (auto& c : components_)
    for (const ClassInfo* ci = &c->classInfo(); ci; ci = ci->base)
      if (ci->name == className) return c.get();
  return nullptr;
}

bool Node::sendMessage(std::string_view method, const Value& arg) {
  if (!activeInHierarchy_) return false;
  bool any = false;
  NodeRef keep(this);
  // Index loop: a receiver may add components to this node.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->isBehaviour() || !c->hasMethod(method)) continue;
    any = true;
    c->callMethod(method, arg);
    // The receiver destroyed this node, so return without reading any member.
    if (!keep.get()) return true;
  }
  if (!any) {
    std::string classes;
    for (auto& c : components_) classes += c->classInfo().name + ",";
    // The key joins the component class names and the method, so nodes with the same component
    // list share one warning.
    logOnce("msg:" + classes + std::string(method), LogLevel::Warning,
            std::string(kNameNotFound) + "no receiver for message " + std::string(method) + " on " + path());
  }
  return any;
}

std::string Node::path() const {
  std::string p = name_;
  for (const Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
  return p;
}

}  // namespace gh
