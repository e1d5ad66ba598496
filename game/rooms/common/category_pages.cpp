// CategoryPages: see category_pages.h.
#include "game/rooms/common/category_pages.h"

#include <algorithm>

#include "engine/core/node.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

// Works everything out from the node's child count: pageSize gives the buttons per page, pages the
// number of pages, and showPage switches buttons on or off and centres those that show. The arrow
// methods and showPageOf all go through showPage, which clamps the page and stores it in page_.
// Apart from that, lateUpdate copies the row's visibility and scale to the arrows.
void CategoryPages::describe(Reflect<CategoryPages>& r) {
  r.field("spacing", &CategoryPages::spacing);
  r.field("perPage", &CategoryPages::perPage);
  r.field("previous", &CategoryPages::previous);
  r.field("next", &CategoryPages::next);
  r.method("PreviousPage", &CategoryPages::PreviousPage);
  r.method("NextPage", &CategoryPages::NextPage);
}

int CategoryPages::pageSize() const {
  const int n = static_cast<int>(node()->childCount());
  // With perPage 8, eight buttons make a page of 8, but nine make pages of 6. The floor of 1 keeps
  // pages() from dividing by zero on an empty row.
  if (n <= perPage) return std::max(n, 1);
  return std::max(perPage - 2, 1);
}

int CategoryPages::pages() const {
  const int n = static_cast<int>(node()->childCount());
  const int size = pageSize();
  // Rounds up: nine buttons at six a page give (9 + 5) / 6 = 2.
  return std::max(1, (n + size - 1) / size);
}

void CategoryPages::start() { showPage(0); }

void CategoryPages::showPage(int p) {
  const int n = static_cast<int>(node()->childCount());
  const int size = pageSize();
  page_ = std::clamp(p, 0, pages() - 1);
  // The row's look now (grown or hidden), taken from a button that shows.
  Vec3 rowScale{0, 0, 0};
  // Read before the loop below switches buttons off. With no active button the scale stays zero,
  // so buttons switched on come in hidden.
  for (int i = 0; i < n; ++i)
    if (Node* b = node()->child(static_cast<size_t>(i)); b->activeSelf()) {
      rowScale = b->localScale();
      break;
    }
  const int first = page_ * size, last = std::min(n, first + size);
  for (int i = 0; i < n; ++i) {
    Node* b = node()->child(static_cast<size_t>(i));
    const bool on = i >= first && i < last;
    if (on) {
      Vec3 pos = b->localPosition();
      // Centres the buttons this page really holds: three at spacing 170 sit at -170, 0 and 170.
      pos.x = (static_cast<float>(i - first) - static_cast<float>(last - first - 1) / 2) * spacing;
      b->setLocalPosition(pos);
      if (!b->activeSelf()) {
        b->setActive(true);
        b->setLocalScale(rowScale);
      }
    } else {
      b->setActive(false);
    }
  }
  // The arrows go at the ends of the full row.
  const float end = (static_cast<float>(size - 1) / 2 + 1) * spacing;
  if (Node* a = previous.get()) a->setLocalPosition({node()->localPosition().x - end, a->localPosition().y, 0});
  if (Node* a = next.get()) a->setLocalPosition({node()->localPosition().x + end, a->localPosition().y, 0});
}

void CategoryPages::lateUpdate() {
  // The arrows follow the row: shown while it is, at its scale.
  Vec3 rowScale{0, 0, 0};
  for (size_t i = 0; i < node()->childCount(); ++i)
    if (Node* b = node()->child(i); b->activeSelf()) {
      rowScale = b->localScale();
      break;
    }
  const bool many = pages() > 1;
  for (Node* a : {previous.get(), next.get()}) {
    if (!a) continue;
    if (a->activeSelf() != many) a->setActive(many);
    a->setLocalScale(rowScale);
  }
}

void CategoryPages::PreviousPage() {
  room::playSound("Sounds/Click");
  showPage(page_ == 0 ? pages() - 1 : page_ - 1);
}

void CategoryPages::NextPage() {
  room::playSound("Sounds/Click");
  showPage(page_ + 1 >= pages() ? 0 : page_ + 1);
}

void CategoryPages::showPageOf(int c) {
  // At six a page, category 7 opens page 1; a negative category leaves the page as it is.
  if (c >= 0) showPage(c / pageSize());
}

GH_REGISTER(CategoryPages)

}  // namespace gh::game
