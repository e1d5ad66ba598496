// PlayTimeReminder: the play-time reminder of the grown-ups' corner (off, 15, 30 or 45
// minutes). It counts the game time played since the game started, or since the reminder was
// set or a rest ended; when the set time is reached the princess says it is time for a break
// and the castle map rests: a sleeping castle covers it and takes every touch until a
// grown-up passes the grown-up check. Leaving the map and coming back finds it resting still.
//
// It lives on the persistent grown-ups' node (GrownUpsKeeper), so the time counts in every
// scene; a room in play is not interrupted, the rest waits on the map.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class PlayTimeReminder : public Behaviour {
  GH_CLASS(PlayTimeReminder, Behaviour)
 public:
  static void describe(Reflect<PlayTimeReminder>& r);

  /// Seconds counted towards the reminder.
  float playedSeconds = 0;
  /// True from the moment the time is reached until a grown-up ends the rest.
  bool resting = false;

  /// Starts the count again and ends a rest (the reminder was set in the corner, which a
  /// grown-up reached through the check).
  void restartCount();
  /// Shows the resting castle on the map when a rest is due (the map calls it as it starts).
  void showOnMap(Component& map);
  /// The resting castle's grown-ups' button: asks the check, and then the rest ends.
  void WakeUp();
  /// The resting castle: a tap says the line again, softly reminding.
  void RestingTapped();

  void update() override;

  static constexpr const char* kBreakVoice = "Sounds/Grown Ups/Time For A Break";
  static constexpr const char* kRestRootName = "Resting Castle";

 private:
  void beginRest();
  void endRest();
  NodeRef overlay_;
};

/// The reminder of the world (on the grown-ups' node), or nullptr.
PlayTimeReminder* findPlayTimeReminder(World& world);

}  // namespace gh::game
