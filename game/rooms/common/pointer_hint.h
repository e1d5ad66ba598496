// PointerHint: a pointing hand that shows a child what to do next when nothing happens for a
// while: it glides from the thing to pick up to where it goes (or taps the thing to press),
// then fades. The room controller says what the next step is (RoomController::hintPath); the
// hint only shows it, catches no input and changes nothing else, so the chores play exactly
// the same with or without it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class RoomController;

class PointerHint : public Behaviour {
  GH_CLASS(PointerHint, Behaviour)
 public:
  static void describe(Reflect<PointerHint>& r);

  /// The node of the room controller (the room's camera node).
  NodeRef room;
  /// Seconds without a finger on the screen before the hint shows (and between two hints).
  float idleSeconds = 4;
  /// Seconds of the glide from the first point to the second.
  float moveSeconds = 1.2f;
  /// Where the fingertip is from the picture's centre, world units.
  Vec3 fingertip{0, 0.4f, 0};

  void start() override;
  void update() override;

  /// Whether a hint is on screen now.
  bool showing() const { return showing_; }
  /// Shows the hint for the step under way now, without waiting for the idle time (the "say
  /// it again" button). Nothing happens while one shows or when there is nothing to show.
  void showNow();

 private:
  Routine Show(Vec3 from, Vec3 to);
  void hide();
  RoomController* controller() const;

  float idle_ = 0;
  bool showing_ = false;
  RoutineHandle routine_;
};

}  // namespace gh::game
