// Handles to nodes that detect destruction: a slot index plus a generation. Anything that can
// outlive a frame (tweens, routines, scheduled calls, behaviour fields) holds these instead of
// raw pointers, so a destroyed node reads as null rather than dangling.
#pragma once
#include <cstdint>
#include <vector>

namespace gh {

class Node;

class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node);  // NOLINT: a live node converts to its handle; nullptr gives a null handle
  /// The node, or nullptr once it has been destroyed (destruction takes effect at the end of
  /// the frame in which it was asked for).
  Node* get() const;
  explicit operator bool() const { return get() != nullptr; }
  Node* operator->() const { return get(); }
  Node& operator*() const { return *get(); }
  bool operator==(const NodeRef& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  bool isNull() const { return index_ == 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// Handle to a component of type T on a node: stored as the node's handle, looked up on use.
template <class T>
class CompRef {
 public:
  CompRef() = default;
  CompRef(NodeRef n) : node_(n) {}  // NOLINT
  T* get() const;  // defined in node.h
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  NodeRef node() const { return node_; }

 private:
  NodeRef node_;
};

namespace detail {
/// Process-wide slot table behind NodeRef: a freed slot gets a new generation, so old
/// handles to it read as null. Slot 0 is the null handle.
struct NodeSlot {
  Node* node = nullptr;
  uint32_t generation = 1;
};
inline std::vector<NodeSlot> g_nodeSlots{NodeSlot{}};
uint32_t allocNodeSlot(Node* node, uint32_t& generationOut);
void freeNodeSlot(uint32_t index);
inline Node* lookupNodeSlot(uint32_t index, uint32_t generation) {
  if (index == 0 || index >= g_nodeSlots.size()) return nullptr;
  const NodeSlot& s = g_nodeSlots[index];
  return s.generation == generation ? s.node : nullptr;
}
}  // namespace detail

inline Node* NodeRef::get() const { return detail::lookupNodeSlot(index_, generation_); }

}  // namespace gh
