// Event system: raycast, handler lookup up the tree, press / drag / release / click dispatch.
#include "engine/input/event_system.h"

#include "engine/components/button.h"
#include "engine/components/screen.h"
#include "engine/components/toggle.h"
#include "engine/core/node.h"
#include "engine/input/input_state.h"

namespace gh {

namespace {

// Follows one pointer press from start to end and calls the handlers, buttons and toggles it
// concerns. Each input stage, process turns the pointer state into press, move and release, in
// that order; press picks the nodes by raycast and a walk up the parents, and stores them in
// event_ for the later steps. Handlers run in the middle of these steps and may change the tree or
// switch the system off, so nodes are held as NodeRef and looked up again between calls.
bool isLive(const Component* c) { return c->isActiveAndEnabled(); }

template <class H>
bool hasHandler(const Node* n) {
  for (auto& c : n->components())
    if (dynamic_cast<const H*>(c.get()) && isLive(c.get())) return true;
  return false;
}

// Asks only whether the control is enabled, not whether it is interactable: a button that is not
// interactable still takes the press, but press does not select it.
bool isSelectable(const Node* n) {
  for (auto& c : n->components())
    if ((dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Toggle*>(c.get())) && isLive(c.get())) return true;
  return false;
}

bool takesPress(const Node* n) { return hasHandler<PointerDownHandler>(n) || isSelectable(n); }
bool takesClick(const Node* n) { return hasHandler<PointerClickHandler>(n) || isSelectable(n); }
bool takesDrag(const Node* n) { return hasHandler<DragHandler>(n); }

template <class Pred>
Node* findUp(Node* from, Pred pred) {
  for (Node* n = from; n; n = n->parent())
    if (pred(n)) return n;
  return nullptr;
}

/// Calls fn on every handler of type H on the node that is enabled when its turn comes.
template <class H, class Fn>
void sendTo(const NodeRef& target, Fn fn) {
  // target is a reference, often to event_ itself. If a handler disables the system, reset clears
  // that field and the check at the end of the loop stops the remaining calls.
  Node* n = target.get();
  if (!n) return;
  // Index loop and a fresh lookup after each call: a handler may add components or destroy
  // the node (which only takes effect at the end of the frame).
  for (size_t i = 0; i < n->components().size(); ++i) {
    Component* c = n->components()[i].get();
    auto* h = dynamic_cast<H*>(c);
    if (h && isLive(c)) fn(*h);
    if (!target.get()) return;
  }
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world), input_(world.service<InputState>()) {
  // The hook captures this, so the object must stay alive and in place while the world runs its
  // input stage.
  world.addStageHook(Stage::Input, [this] { process(); });
}

float EventSystem::dragThreshold() const { return kDragThreshold1080 * world_.service<Screen>().designScale(); }

Node* EventSystem::raycast(Vec2 screen) const {
  hits_.build(world_, true);
  Node* n = hits_.topmostAt(screen, world_.service<Screen>().size(), true);
  hits_.clear();
  return n;
}

bool EventSystem::isPointerOverUI() const { return raycast(input_.pointerPosition()) != nullptr; }

void EventSystem::setEnabled(bool on) {
  // Enabling again while the pointer is still held starts nothing; process waits for the next
  // pointerDown.
  if (!on && pressed_) reset();
  enabled_ = on;
}

void EventSystem::process() {
  if (!enabled_) return;
  Vec2 pos = input_.pointerPosition();
  if (input_.pointerDown()) {
    if (pressed_) release(last_, true);  // a press we never saw end
    // Uses the position of the press, not the current one. Movement later in the same frame then
    // goes through move, and a press and release within one frame can still click.
    press(input_.pointerPressPosition(), input_.pointerId());
  }
  if (!pressed_) return;
  if (pos != last_) move(pos);
  if (input_.pointerUp()) release(pos, input_.pointerCanceled());
  else if (!input_.pointerHeld()) release(pos, true);
}

void EventSystem::press(Vec2 pos, int pointerId) {
  event_ = PointerEvent{};
  event_.pointerId = pointerId;
  event_.position = event_.pressPosition = pos;
  // Set even when nothing is hit, so the press is tracked until its release.
  pressed_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  last_ = pos;

  Node* hit = raycast(pos);
  event_.hit = NodeRef(hit);

  Node* selectable = findUp(hit, isSelectable);
  // Pressing the control that is already selected keeps the selection; anything else clears it
  // before the loop below may set a new one.
  if (selectable != selected_.get()) selected_ = NodeRef();

  Node* pressNode = findUp(hit, takesPress);
  // Reached only when no node up the tree takes presses, so a press handler wins over a nearer
  // node that only takes clicks.
  if (!pressNode) pressNode = findUp(hit, takesClick);
  event_.pressed = NodeRef(pressNode);
  event_.dragged = NodeRef(findUp(hit, takesDrag));
  if (!pressNode) return;

  // Selecting happens on the press, as the control is touched.
  for (auto& c : pressNode->components()) {
    if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isInteractable()) selected_ = NodeRef(pressNode);
    if (auto* t = dynamic_cast<Toggle*>(c.get()); t && t->isInteractable()) selected_ = NodeRef(pressNode);
  }
  setButtonsPressed(pressNode, true);
  sendTo<PointerDownHandler>(event_.pressed, [this](PointerDownHandler& h) { h.onPointerDown(event_); });
}

void EventSystem::move(Vec2 pos) {
  event_.delta = pos - last_;
  event_.position = pos;
  last_ = pos;
  // Measured from the press, so slow movement adds up. With a threshold of 5, a press at 100, 100
  // becomes a drag at 103, 104. If the same node is pressed and dragged, it can still be clicked
  // on release.
  if (!dragging_ && event_.dragged.get() && (pos - event_.pressPosition).length() >= dragThreshold()) {
    dragging_ = true;
    event_.dragging = true;
    sendTo<DragHandler>(event_.dragged, [this](DragHandler& h) { h.onBeginDrag(event_); });
    if (event_.pressed.get() != event_.dragged.get()) {
      // The drag takes the press over: the pressed node lets go and will not be clicked.
      NodeRef was = event_.pressed;
      setButtonsPressed(was.get(), false);
      sendTo<PointerUpHandler>(was, [this](PointerUpHandler& h) { h.onPointerUp(event_); });
      eligibleForClick_ = false;
      event_.pressed = NodeRef();
    }
  }
  if (dragging_) sendTo<DragHandler>(event_.dragged, [this](DragHandler& h) { h.onDrag(event_); });
}

void EventSystem::release(Vec2 pos, bool canceled) {
  event_.position = pos;
  Node* hit = canceled ? nullptr : raycast(pos);
  event_.hit = NodeRef(hit);
  // A copy, so the node is still known for the click test if a handler resets event_. Such a reset
  // also clears eligibleForClick_, and no click follows.
  NodeRef pressedRef = event_.pressed;
  setButtonsPressed(pressedRef.get(), false);
  sendTo<PointerUpHandler>(pressedRef, [this](PointerUpHandler& h) { h.onPointerUp(event_); });

  Node* clickNode = findUp(hit, takesClick);
  // Compares the nodes that take the click, not the ones hit: pressing a button's label and
  // releasing on its icon clicks the button.
  if (!canceled && eligibleForClick_ && clickNode && clickNode == pressedRef.get()) {
    NodeRef keep(clickNode);
    for (size_t i = 0; i < clickNode->components().size(); ++i) {
      Component* c = clickNode->components()[i].get();
      if (!isLive(c)) continue;
      // A component gets one kind of click: a Button that is also a PointerClickHandler receives
      // only click().
      if (auto* b = dynamic_cast<Button*>(c)) b->click();
      else if (auto* t = dynamic_cast<Toggle*>(c)) t->click();
      else if (auto* h = dynamic_cast<PointerClickHandler*>(c)) h->onPointerClick(event_);
      if (!keep.get()) break;
    }
  }
  // Comes before reset, so isDragging and draggedNode still answer for this drag inside onEndDrag.
  if (dragging_) sendTo<DragHandler>(event_.dragged, [this](DragHandler& h) { h.onEndDrag(event_); });
  reset();
}

void EventSystem::setButtonsPressed(Node* n, bool on) {
  if (on) tinted_ = NodeRef(n);
  // When turning off, n is ignored and the remembered node is used, so the tint is removed even
  // after event_.pressed was cleared.
  Node* t = on ? n : tinted_.get();
  if (!t) return;
  for (Button* b : t->getComponents<Button>()) b->setPressed(on);
  if (!on) tinted_ = NodeRef();
}

// Sends no events and leaves the selection alone.
void EventSystem::reset() {
  setButtonsPressed(nullptr, false);
  pressed_ = false;
  dragging_ = false;
  eligibleForClick_ = false;
  event_.pressed = event_.dragged = NodeRef();
}

}  // namespace gh
