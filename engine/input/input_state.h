// What the player's fingers, mouse and keys are doing this frame.
//
// Backends, tests and the playtest runner feed it through the inject calls (pressFinger,
// moveMouse, pressKey, ...). Injected events are queued and take effect together at the next
// input stage of World::step, in the order they were injected; queries made during a frame
// see that frame's state. "Went down / went up this frame" queries are true during the frame
// whose input stage applied the event; a press and a release injected before the same frame
// make both true in that one frame (a key tapped within one frame).
//
// Positions are screen pixels with the origin at the bottom-left corner and y up (the
// backend flips window coordinates). Finger ids are whatever the feeder gives (tests and
// playtests use 0 for the first finger). The primary pointer is the first finger: the one
// that went down while no finger was the pointer, until it lifts (a second finger never takes
// over mid-gesture); without one, the left mouse button.
//
// One per world: World::service<InputState>().
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace gh {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       ///< pixels
  Vec2 deltaPosition;  ///< movement during this frame, pixels
  Vec2 startPosition;  ///< where the finger went down
};

enum class Key : uint8_t {
  Back,  ///< the device back key (Escape on a desktop)
  Digit1, Digit2, Digit3, Digit4, Digit5,
  Up, Down,  ///< arrow keys: the vertical axis
  Count,
};

class InputState : public WorldService {
 public:
  explicit InputState(World& world);

  // --- feeding: queued, applied at the next input stage ---
  void pressFinger(int fingerId, Vec2 position);
  void moveFinger(int fingerId, Vec2 position);
  void releaseFinger(int fingerId);
  void releaseFinger(int fingerId, Vec2 position);
  /// The system took the touch away (no click follows in the event system).
  void cancelFinger(int fingerId);
  void moveMouse(Vec2 position);
  void pressMouse(int button = 0);
  void releaseMouse(int button = 0);
  /// Wheel notches; positive away from the player. Summed over the frame.
  void scrollWheel(float notches);
  void pressKey(Key k);
  void releaseKey(Key k);
  /// Press and release within one frame.
  void tapKey(Key k);
  /// An analog vertical axis (gamepad), added to the arrow keys; kept until changed.
  void setVerticalAxis(float value);
  /// Whether the device has a touch screen (mobile); games pick touch or mouse handling.
  void setTouchSupported(bool on) { touchSupported_ = on; }

  // --- fingers ---
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// By index, in the order the fingers went down; fingers lifted this frame are still
  /// listed (phase Ended) until the next frame.
  const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* findTouch(int fingerId) const;
  bool touchSupported() const { return touchSupported_; }

  // --- mouse ---
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  /// Notches turned this frame.
  float wheel() const { return wheel_; }

  // --- keys ---
  bool key(Key k) const { return keys_[index(k)].held; }
  bool keyDown(Key k) const { return keys_[index(k)].down; }
  bool keyUp(Key k) const { return keys_[index(k)].up; }
  /// The device back key went down this frame.
  bool backPressed() const { return keyDown(Key::Back); }
  /// -1 .. 1: up arrow +1, down arrow -1, plus the analog axis, clamped.
  float verticalAxis() const;

  // --- the primary pointer: the first finger, else the left mouse button ---
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  /// The touch was cancelled rather than lifted.
  bool pointerCanceled() const { return pointerCanceled_; }
  Vec2 pointerPosition() const;
  /// Where the current (or last) press began.
  Vec2 pointerPressPosition() const { return pointerPressPosition_; }
  /// The first finger's id, -1 for the mouse.
  int pointerId() const { return pointerFromMouse_ || primaryFinger_ < 0 ? -1 : primaryFinger_; }

  /// Frames whose input stage has run (the world's frame count at the last one).
  uint64_t frame() const { return frame_; }

 private:
  enum class Ev : uint8_t { FingerDown, FingerMove, FingerUp, FingerCancel, MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp };
  struct Event {
    Ev kind;
    int id;  // finger id, mouse button or key
    Vec2 pos;
    float amount;
  };
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  static constexpr int kMouseButtons = 3;
  static size_t index(Key k) { return static_cast<size_t>(k); }

  void beginFrame();  // the input stage hook
  void apply(const Event& e);
  Touch* find(int fingerId);

  World& world_;
  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  KeyState keys_[static_cast<size_t>(Key::Count)];
  KeyState mouse_[kMouseButtons];
  Vec2 mousePosition_, mouseDelta_;
  float wheel_ = 0;
  float axis_ = 0;
  bool touchSupported_ = false;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false, pointerCanceled_ = false;
  bool pointerFromMouse_ = false;
  int primaryFinger_ = -1;  // id of the finger that is the pointer, -1 when none
  Vec2 pointerPressPosition_;
  uint64_t frame_ = 0;
};

}  // namespace gh
