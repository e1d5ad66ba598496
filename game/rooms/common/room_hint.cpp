// RoomController::hintPath: what the pointing hand shows in the shared phases of a room —
// the held tool to a target still to clean, and in the decoration phase a category, an item
// or the tick. Rooms add their own chores before falling back to this. Each step found also
// names the princess's spoken line for it (guideLine).
#include <limits>

#include "engine/components/button.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider_2d.h"
#include "game/rooms/common/brush.h"
#include "game/rooms/common/guide_lines.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

namespace {
bool shown(const Node* n) { return n && n->activeInHierarchy() && n->localScale().x > 0.5f && n->localScale().y > 0.5f; }
}  // namespace

bool RoomController::hintPath(Vec3& from, Vec3& to) {
  // A tool chore: the tool is in the hand and ready.
  Brush* brush = toolBrush();
  Node* group = dustType.get();
  if (brush && brush->isActiveAndEnabled() && group && !group->isDestroying()) {
    Node* t = tool();
    float best = std::numeric_limits<float>::max();
    Node* target = nullptr;
    for (size_t i = 0; i < group->childCount(); ++i) {
      Node* c = group->child(i);
      BoxCollider2D* col = room::collider(c);
      if (c->isDestroying() || !c->activeInHierarchy() || (col && !col->enabled())) continue;
      float d = room::distance2D(c->position(), t->position());
      if (d < best) best = d, target = c;
    }
    if (target) {
      from = t->position();
      to = target->position();
      guide_ = toolGuide(brushType);
      return true;
    }
    return false;
  }

  // The decoration phase.
  Node* panel = completionPanel.get();
  if (panel && panel->childCount() > 0 && shown(panel->child(0))) return false;  // completion buttons are up
  Node* lower = lowerPanel.get();
  if (lower && shown(lower)) {
    Node* list = itemList();
    if (!list) return false;
    std::vector<Node*> slots;
    for (size_t i = 0; i < list->childCount(); ++i)
      if (list->child(i)->activeInHierarchy()) slots.push_back(list->child(i));
    if (slots.empty()) return false;
    Node* s = slots[static_cast<size_t>(hintTurn_++) % slots.size()];
    from = to = s->position();
    guide_ = guide::kItems;
    return true;
  }
  // The category buttons on show (a row of many shows a page of them at a time).
  std::vector<Node*> shownButtons;
  if (Node* buttons = categoryButtons())
    for (size_t i = 0; i < buttons->childCount(); ++i)
      if (shown(buttons->child(i))) shownButtons.push_back(buttons->child(i));
  if (!shownButtons.empty()) {
    Node* t = tick.get();
    const bool tickReady = itemsChosen_ > 0 && t && shown(t);
    guide_ = tickReady ? guide::kTick : guide::kCategories;
    if (tickReady && hintTurn_ % 2 == 1) {
      ++hintTurn_;
      from = to = t->position();
      return true;
    }
    Node* b = shownButtons[static_cast<size_t>(hintTurn_++ / 2) % shownButtons.size()];
    from = to = b->position();
    return true;
  }
  return false;
}

std::string RoomController::guideLine() {
  // hintPath takes turns between the buttons it shows: the turn is put back, so asking changes
  // nothing of what the hand shows next.
  const int turn = hintTurn_;
  guide_ = nullptr;
  probingGuide_ = true;
  Vec3 from, to;
  const bool found = hintPath(from, to);
  probingGuide_ = false;
  hintTurn_ = turn;
  return found && guide_ ? guide_ : "";
}

const char* RoomController::toolGuide(int code) const {
  switch (code) {
    case kToolDust: return guide::kDust;
    case kToolCobweb: return guide::kCobwebs;
    case kToolShower: return guide::kShower;
    case kToolTowel: return guide::kTowel;
    case kToolWall: return guide::kWallDust;
    default: return nullptr;
  }
}

int RoomController::categoryCount() const {
  Node* buttons = categoryButtons();
  return buttons ? static_cast<int>(buttons->childCount()) : 0;
}

}  // namespace gh::game
