// The slot table behind NodeRef. A freed slot gets a new generation, so old handles to it
// read as null.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace gh {
namespace {
struct Slot {
  Node* node = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> freeList;
};
SlotTable& table() {
  static SlotTable t;
  return t;
}
}  // namespace

namespace detail {
uint32_t allocNodeSlot(Node* node, uint32_t& generationOut) {
  auto& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].node = node;
  generationOut = t.slots[index].generation;
  return index;
}

void freeNodeSlot(uint32_t index) {
  auto& t = table();
  if (index == 0 || index >= t.slots.size()) return;
  t.slots[index].node = nullptr;
  ++t.slots[index].generation;
  t.freeList.push_back(index);
}

Node* lookupNodeSlot(uint32_t index, uint32_t generation) {
  auto& t = table();
  if (index == 0 || index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.node : nullptr;
}
}  // namespace detail

NodeRef::NodeRef(Node* node) {
  if (node) {
    index_ = node->slot();
    generation_ = node->generation();
  }
}

Node* NodeRef::get() const { return detail::lookupNodeSlot(index_, generation_); }

}  // namespace gh
