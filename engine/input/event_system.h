// The UI event system: turns the primary pointer (finger 0, or the left mouse button) into
// press, release, click and drag events on the nodes under it.
//
// Each frame, in the input stage (after InputState has applied the frame's events):
// - press: the pointer is raycast against the UI images that catch input (raycastTarget, on
//   active nodes, under an enabled canvas), topmost first in drawing order (the last drawn
//   wins; higher camera depths above lower ones; see DrawList). From the node hit, the nearest
//   node (itself or an ancestor) with an enabled handler takes each kind of event: the press
//   goes to the nearest PointerDownHandler or button/toggle (else the nearest click handler),
//   the drag to the nearest DragHandler. A hit on a node without handlers above it takes the
//   press and does nothing: an image that catches input blocks what lies under it.
// - drag: once the pointer has moved 5 pixels (at 1080 lines; scaled with the screen height)
//   from where it was pressed, the drag node gets onBeginDrag and then, in every frame the
//   pointer moves, onDrag, in the same frame as the movement. If the drag node is not the
//   pressed node, the pressed node gets its release at once and no click follows.
// - release: the pressed node gets onPointerUp; if the release lands on the same click handler
//   that was pressed, that node is clicked: its buttons run their bindings, its toggles flip,
//   its PointerClickHandlers get onPointerClick; then a drag in progress ends (onEndDrag).
// Every call goes only to handlers enabled at that moment (see pointer_handlers.h).
//
// The selected control: pressing an interactable button or toggle selects it; pressing
// anything else (or nothing) clears the selection. Code may read and set it.
//
// One per world: World::service<EventSystem>(). Create it when the world is set up; it hooks
// the input stage when it is created.
#pragma once
#include "engine/components/draw_list.h"
#include "engine/core/world.h"
#include "engine/input/pointer_handlers.h"

namespace gh {

class InputState;
class Node;

class EventSystem : public WorldService {
 public:
  /// Pixels the pointer must move from its press before a drag begins, at 1080 lines.
  static constexpr float kDragThreshold1080 = 5;

  explicit EventSystem(World& world);

  /// The topmost raycast-target node under a screen point, or nullptr.
  Node* raycast(Vec2 screen) const;
  /// Whether the primary pointer is over an image that catches input right now.
  bool isPointerOverUI() const;

  Node* selected() const { return selected_.get(); }
  void setSelected(Node* n) { selected_ = NodeRef(n); }

  /// The node holding the current press, and the node being dragged (nullptr when none).
  Node* pressedNode() const { return event_.pressed.get(); }
  Node* draggedNode() const { return dragging_ ? event_.dragged.get() : nullptr; }
  bool isPressed() const { return pressed_; }
  bool isDragging() const { return dragging_; }
  /// The drag threshold in pixels of the current screen.
  float dragThreshold() const;

  /// Off: no events are dispatched (a press under way is dropped without a release).
  void setEnabled(bool on);
  bool enabled() const { return enabled_; }

 private:
  void process();
  void press(Vec2 pos, int pointerId);
  void move(Vec2 pos);
  void release(Vec2 pos, bool canceled);
  void setButtonsPressed(Node* n, bool pressed);
  void reset();

  World& world_;
  InputState& input_;
  mutable DrawList hits_;
  bool enabled_ = true;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vec2 last_;
  PointerEvent event_;
  NodeRef tinted_;  // node whose buttons show the pressed tint
  NodeRef selected_;
};

}  // namespace gh
