// Input state: the event queue, touch phases and per-frame edges.
#include "engine/input/input_state.h"

#include <algorithm>

namespace gh {

// Turns device events into a snapshot that stays the same for a whole frame. The feeding calls
// only append to queue_; beginFrame, hooked to the input stage, first ages the previous snapshot
// and then hands the queued events to apply in order. Held flags and positions carry over between
// frames, while edges, deltas and the wheel start from zero in each. The analog axis bypasses the
// queue, so setVerticalAxis shows in queries at once.
InputState::InputState(World& world) : world_(world) {
  world.addStageHook(Stage::Input, [this] { beginFrame(); });
}

void InputState::pressFinger(int id, Vec2 p) { queue_.push_back({Ev::FingerDown, id, p, 0}); }
void InputState::moveFinger(int id, Vec2 p) { queue_.push_back({Ev::FingerMove, id, p, 0}); }
void InputState::releaseFinger(int id) { queue_.push_back({Ev::FingerUp, id, {}, -1}); }
// The move goes first because apply ignores moves of a finger that has ended. The lifted touch
// then carries its final position and delta.
void InputState::releaseFinger(int id, Vec2 p) {
  moveFinger(id, p);
  releaseFinger(id);
}
void InputState::cancelFinger(int id) { queue_.push_back({Ev::FingerCancel, id, {}, 0}); }
void InputState::moveMouse(Vec2 p) { queue_.push_back({Ev::MouseMove, 0, p, 0}); }
void InputState::pressMouse(int b) { queue_.push_back({Ev::MouseDown, b, {}, 0}); }
void InputState::releaseMouse(int b) { queue_.push_back({Ev::MouseUp, b, {}, 0}); }
void InputState::scrollWheel(float n) { queue_.push_back({Ev::Wheel, 0, {}, n}); }
void InputState::pressKey(Key k) { queue_.push_back({Ev::KeyDown, static_cast<int>(k), {}, 0}); }
void InputState::releaseKey(Key k) { queue_.push_back({Ev::KeyUp, static_cast<int>(k), {}, 0}); }
void InputState::tapKey(Key k) {
  pressKey(k);
  releaseKey(k);
}
void InputState::setVerticalAxis(float v) { axis_ = std::clamp(v, -1.0f, 1.0f); }

const Touch* InputState::findTouch(int id) const {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

Touch* InputState::find(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

// A button outside 0 to 2 reads as not held instead of indexing past mouse_.
bool InputState::mouseButton(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b].held; }
bool InputState::mouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b].down; }
bool InputState::mouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b].up; }

// An analog value of 0.5 with Up held sums to 1.5 and returns 1; with Down held it returns -0.5.
// Both arrows together cancel out.
float InputState::verticalAxis() const {
  float v = axis_;
  if (key(Key::Up)) v += 1;
  if (key(Key::Down)) v -= 1;
  return std::clamp(v, -1.0f, 1.0f);
}

// A finger lifted this frame is still in touches_, so the release position can be read here. Once
// it is dropped, the mouse position answers.
Vec2 InputState::pointerPosition() const {
  if (!pointerFromMouse_ && primaryFinger_ >= 0)
    if (const Touch* t = findTouch(primaryFinger_)) return t->position;
  return mousePosition_;
}

void InputState::beginFrame() {
  frame_ = world_.time().frameCount;
  // Last frame's lifted fingers go; the others stand still until an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Must follow the erase above. The pointer finger keeps its role through the frame in which it
  // lifts, so another finger pressed in that same frame does not become the pointer.
  if (primaryFinger_ >= 0 && !findTouch(primaryFinger_)) primaryFinger_ = -1;
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& m : mouse_) m.down = m.up = false;
  mouseDelta_ = {};
  wheel_ = 0;
  pointerDown_ = pointerUp_ = pointerCanceled_ = false;

  std::vector<Event> events;
  // The swap empties queue_, so each event is applied once and later injections wait for the next
  // input stage.
  events.swap(queue_);
  for (const Event& e : events) apply(e);
  // Worked out after all events: a press and release in one frame set both pointer edges yet leave
  // pointerHeld_ false.
  if (!pointerFromMouse_ && primaryFinger_ >= 0) {
    const Touch* t = findTouch(primaryFinger_);
    pointerHeld_ = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
  } else {
    pointerHeld_ = mouse_[0].held;
  }
}

void InputState::apply(const Event& e) {
  switch (e.kind) {
    case Ev::FingerDown: {
      Touch* t = find(e.id);
      // A repeated down for a live finger keeps its start position and raises no second pointer
      // press.
      if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
        apply({Ev::FingerMove, e.id, e.pos, 0});  // already down: a move
        return;
      }
      // The finger lifted and came down again within one frame. Its ended entry is removed so that
      // ids stay unique in touches_, and the new touch joins at the end.
      if (t) touches_.erase(touches_.begin() + (t - touches_.data()));
      Touch n;
      n.fingerId = e.id;
      n.phase = TouchPhase::Began;
      n.position = n.startPosition = e.pos;
      touches_.push_back(n);
      // The first finger becomes the pointer (taking it from the mouse, which a desktop backend
      // may report beside a simulated finger).
      if (primaryFinger_ < 0 || primaryFinger_ == e.id) {
        primaryFinger_ = e.id;
        pointerDown_ = true;
        pointerFromMouse_ = false;
        pointerPressPosition_ = e.pos;
      }
      break;
    }
    case Ev::FingerMove: {
      Touch* t = find(e.id);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
      // Deltas add up over the frame and need the old position, so this precedes the assignment.
      // From x = 10, moves to 15 and then 12 give +5 - 3 = 2.
      t->deltaPosition += e.pos - t->position;
      t->position = e.pos;
      // A touch that began this frame stays Began even if it also moved, so readers don't miss its
      // start.
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      break;
    }
    case Ev::FingerUp:
    case Ev::FingerCancel: {
      Touch* t = find(e.id);
      // The first end wins: a cancel after a lift, or the reverse, changes nothing.
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
      t->phase = e.kind == Ev::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.id == primaryFinger_ && !pointerFromMouse_) {
        pointerUp_ = true;
        pointerCanceled_ = e.kind == Ev::FingerCancel;
      }
      break;
    }
    case Ev::MouseMove:
      mouseDelta_ += e.pos - mousePosition_;
      mousePosition_ = e.pos;
      break;
    case Ev::MouseDown:
      if (e.id < 0 || e.id >= kMouseButtons || mouse_[e.id].held) return;
      mouse_[e.id].held = mouse_[e.id].down = true;
      // While a finger is the pointer, the left button changes only its own state.
      if (e.id == 0 && primaryFinger_ < 0) {
        pointerDown_ = true;
        pointerFromMouse_ = true;
        pointerPressPosition_ = mousePosition_;
      }
      break;
    case Ev::MouseUp:
      if (e.id < 0 || e.id >= kMouseButtons || !mouse_[e.id].held) return;
      mouse_[e.id].held = false;
      mouse_[e.id].up = true;
      // If a finger took the pointer during the mouse press, this release is not the pointer's.
      if (e.id == 0 && pointerFromMouse_) pointerUp_ = true;
      break;
    case Ev::Wheel:
      wheel_ += e.amount;
      break;
    case Ev::KeyDown: {
      KeyState& k = keys_[static_cast<size_t>(e.id)];
      // Repeated downs of a held key are dropped, so keyDown is true only in the frame of the real
      // press.
      if (k.held) return;
      k.held = k.down = true;
      break;
    }
    case Ev::KeyUp: {
      KeyState& k = keys_[static_cast<size_t>(e.id)];
      if (!k.held) return;
      k.held = false;
      k.up = true;
      break;
    }
  }
}

}  // namespace gh
