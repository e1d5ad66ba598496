// PlayTimeReminder: the grown-ups' corner's play-time reminder. After the minutes a grown-up
// chose (off, 15, 30 or 45; "PlayReminder") of play since the game started, the princess says
// it is time for a break, and the room map shows the castle resting (a dim night over it that
// takes every touch) until a grown-up passes the grown-up check; then the clock starts again.
//
// It lives on its own node in the scenes that survive loads, made once by the main menu.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class PlayTimeReminder : public Behaviour {
  GH_CLASS(PlayTimeReminder, Behaviour)
 public:
  static void describe(Reflect<PlayTimeReminder>& r);

  /// Seconds of play since the start (or since the last break).
  float played = 0;
  /// The break has been called and not yet ended by a grown-up.
  bool resting = false;

  /// The one reminder, made when there is none.
  static PlayTimeReminder* ensure(World& world);
  static PlayTimeReminder* of(World& world);

  void update() override;
  /// The resting castle's button: a grown-up ends the break (behind the check).
  void EndBreak();

  static constexpr const char* kRootName = "PlayTimeReminder";
  static constexpr const char* kRestingName = "Resting Castle";
  static constexpr const char* kVoiceLine = "Sounds/Reminder/Time For A Break";
  /// The choices of the corner, in minutes (0 = off).
  static constexpr int kChoices[] = {0, 15, 30, 45};

 private:
  void showResting();
};

}  // namespace gh::game
