// Input state: touch phases over frames, per-frame edges, the primary pointer, keys and axis.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_state.h"

namespace gh {
namespace {

// Feeds finger, mouse and key events into the InputState service of a World and checks what it
// reports after each step. Events wait in a queue until World::step takes them in, so the tests
// feed first, step, then read. Down and up edges last for one step, while held state and positions
// carry over. Each test builds its own World, so no input leaks from one to the next.
constexpr float kFrame = 1.0f / 60;

TEST(InputState, FingerGoesThroughItsPhasesFrameByFrame) {
  World w;
  InputState& in = w.service<InputState>();
  in.pressFinger(0, {100, 200});
  EXPECT_EQ(in.touchCount(), 0);  // queued until the frame's input stage
  w.step(kFrame);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());

  // A step without new events ends the press edge and turns Began into Stationary, though the
  // finger is still down.
  w.step(kFrame);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.pointerDown());

  // Two moves before one step: (10, -5) and then (20, -5) give a delta of (30, -10), while the
  // start position stays at the press.
  in.moveFinger(0, {110, 195});
  in.moveFinger(0, {130, 190});
  w.step(kFrame);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{30, -10}));  // summed over the frame
  EXPECT_EQ(in.touch(0).startPosition, (Vec2{100, 200}));
  EXPECT_EQ(in.pointerPosition(), (Vec2{130, 190}));

  in.releaseFinger(0);
  w.step(kFrame);
  ASSERT_EQ(in.touchCount(), 1);  // still listed in the frame it was lifted
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());

  // The lifted finger is dropped one step after its Ended phase, which gives readers exactly one
  // frame to see it.
  w.step(kFrame);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointerUp());
}

// A quick tap is never seen as held: both edges are true in the same frame and the held state is
// already false. Code that polls only the held state would miss it.
TEST(InputState, PressAndReleaseInOneFrameShowBothEdges) {
  World w;
  InputState& in = w.service<InputState>();
  in.pressFinger(0, {5, 5});
  in.releaseFinger(0);
  in.tapKey(Key::Back);
  w.step(kFrame);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.backPressed());
  EXPECT_TRUE(in.keyUp(Key::Back));
  EXPECT_FALSE(in.key(Key::Back));
  w.step(kFrame);
  EXPECT_FALSE(in.backPressed());
  EXPECT_FALSE(in.pointerDown());
}

TEST(InputState, FirstFingerIsThePointerUntilItLifts) {
  World w;
  InputState& in = w.service<InputState>();
  in.pressFinger(4, {50, 50});  // ids are the feeder's: the first finger down is the pointer
  w.step(kFrame);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerId(), 4);
  in.pressFinger(9, {60, 60});
  w.step(kFrame);
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(1).fingerId, 9);
  EXPECT_FALSE(in.pointerDown());  // a second finger does not press again
  // Finger 4 lifts in the same frame in which 9 moves; the pointer reports its up edge at (50,
  // 50), where 4 was, and not at 9's new place.
  in.releaseFinger(4);
  in.moveFinger(9, {200, 60});
  w.step(kFrame);
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.pointerPosition(), (Vec2{50, 50}));
  w.step(kFrame);
  // The second finger does not take over mid-gesture.
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_FALSE(in.pointerDown());
  // Finger 9 is still tracked as a touch although it does not drive the pointer.
  EXPECT_NE(in.findTouch(9), nullptr);
  EXPECT_EQ(in.findTouch(4), nullptr);
  // Finger 9 has to lift and press again, with no other finger down, before it becomes the
  // pointer.
  in.releaseFinger(9);
  w.step(kFrame);
  in.pressFinger(9, {10, 10});
  w.step(kFrame);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerId(), 9);
}

TEST(InputState, MouseIsThePointerWithoutFingers) {
  World w;
  InputState& in = w.service<InputState>();
  in.moveMouse({300, 400});
  in.pressMouse(0);
  // Wheel steps add up within a frame (1 + 2 = 3) and are back at 0 after the next step.
  in.scrollWheel(1);
  in.scrollWheel(2);
  w.step(kFrame);
  EXPECT_TRUE(in.mouseButtonDown(0));
  EXPECT_TRUE(in.pointerDown());
  // The mouse reports -1 as its pointer id, apart from the finger ids used here.
  EXPECT_EQ(in.pointerId(), -1);
  EXPECT_EQ(in.pointerPressPosition(), (Vec2{300, 400}));
  EXPECT_EQ(in.wheel(), 3);
  in.moveMouse({320, 380});
  w.step(kFrame);
  EXPECT_EQ(in.mouseDelta(), (Vec2{20, -20}));
  EXPECT_EQ(in.pointerPosition(), (Vec2{320, 380}));
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.wheel(), 0);
  in.releaseMouse(0);
  w.step(kFrame);
  EXPECT_TRUE(in.mouseButtonUp(0));
  EXPECT_TRUE(in.pointerUp());
}

TEST(InputState, KeysAndVerticalAxis) {
  World w;
  InputState& in = w.service<InputState>();
  in.pressKey(Key::Up);
  in.pressKey(Key::Digit3);
  w.step(kFrame);
  EXPECT_TRUE(in.keyDown(Key::Digit3));
  EXPECT_FLOAT_EQ(in.verticalAxis(), 1);
  w.step(kFrame);
  EXPECT_FALSE(in.keyDown(Key::Digit3));
  EXPECT_TRUE(in.key(Key::Digit3));
  // Up is still held, so +1 and -1 cancel out to 0.
  in.pressKey(Key::Down);
  w.step(kFrame);
  EXPECT_FLOAT_EQ(in.verticalAxis(), 0);
  in.releaseKey(Key::Up);
  // Down is still held and gives -1; the set value of -0.5 takes the sum to -1.5, which is limited
  // to -1.
  in.setVerticalAxis(-0.5f);
  w.step(kFrame);
  EXPECT_FLOAT_EQ(in.verticalAxis(), -1);  // clamped
}

}  // namespace
}  // namespace gh
