// The slot table behind NodeRef. A freed slot gets a new generation, so old handles to it
// read as null.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace gh {
namespace {
struct FreeList {
  std::vector<uint32_t> indices;
};
FreeList& freeList() {
  static FreeList f;
  return f;
}
}  // namespace

namespace detail {
uint32_t allocNodeSlot(Node* node, uint32_t& generationOut) {
  auto& slots = g_nodeSlots;
  auto& fl = freeList().indices;
  uint32_t index;
  if (!fl.empty()) {
    index = fl.back();
    fl.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back(NodeSlot{});
  }
  slots[index].node = node;
  generationOut = slots[index].generation;
  return index;
}

void freeNodeSlot(uint32_t index) {
  auto& slots = g_nodeSlots;
  if (index == 0 || index >= slots.size()) return;
  slots[index].node = nullptr;
  ++slots[index].generation;
  freeList().indices.push_back(index);
}

}  // namespace detail

NodeRef::NodeRef(Node* node) {
  if (node) {
    index_ = node->slot();
    generation_ = node->generation();
  }
}


}  // namespace gh
