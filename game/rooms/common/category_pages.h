// CategoryPages: lays the decoration's category buttons out as one row and, when a room has
// more categories than fit across the narrowest screen, shows them a page at a time with an
// arrow at each end of the row. The row sits in a strip of its own, so the buttons never lie
// over the things they change.
//
// It sits on the node whose children are the category buttons. Their sibling order stays
// the category numbers; buttons of other pages are switched off. The arrows (two buttons
// outside that node, bound to PreviousPage and NextPage) show only while the row does and
// grow and shrink with it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class CategoryPages : public Behaviour {
  GH_CLASS(CategoryPages, Behaviour)
 public:
  static void describe(Reflect<CategoryPages>& r);

  /// Distance between the centres of two neighbouring buttons, local units.
  float spacing = 170;
  /// Most buttons on one page (the arrows take two more places).
  int perPage = 8;
  /// The arrow buttons.
  NodeRef previous, next;

  void start() override;
  void lateUpdate() override;
  void PreviousPage();
  void NextPage();

  int pages() const;
  int page() const { return page_; }
  /// Shows the page that holds category c (the button is then on screen).
  void showPageOf(int c);

 private:
  void showPage(int p);
  /// Buttons per page: all of them when they fit, else perPage less the two arrows' places.
  int pageSize() const;

  int page_ = 0;
};

}  // namespace gh::game
