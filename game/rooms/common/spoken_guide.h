// SpokenGuide: says aloud, in the princess's voice, what to do now, for children who cannot
// read yet. Each step of a room (a chore, a panel, the decoration) has one short line; the
// guide speaks it the first time that step starts in this visit of the room, again each time
// the pointing-hand hint shows, and whenever the child presses the "say it again" button
// (which also shows the hint at once).
//
// The room controller says which line belongs to the step under way
// (RoomController::guideLine, the same reasoning as the pointing hand's). The guide sits on
// the "say it again" button; it changes nothing in the room, so the chores play the same with
// or without it.
#pragma once
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class PointerHint;
class RoomController;

class SpokenGuide : public Behaviour {
  GH_CLASS(SpokenGuide, Behaviour)
 public:
  static void describe(Reflect<SpokenGuide>& r);

  /// Seconds a new step must last before its line is spoken, so that a state passed through
  /// within a moment (a panel growing, a tool changing hands) says nothing.
  float settleSeconds = 0.3f;

  void update() override;
  /// The "say it again" button: the line of the step under way, and the hint at once.
  void SayAgain();

  /// The line of the step under way ("" when there is none), its sound's resource path.
  const std::string& currentLine() const { return line_; }

 private:
  RoomController* controller() const;
  PointerHint* hint() const;
  void speak(const std::string& line);

  std::string line_;             ///< the step's line now
  float lineFor_ = 0;            ///< seconds the line has been the step's
  std::set<std::string> spoken_; ///< lines already said on their own in this visit
  bool hintWasShowing_ = false;
};

}  // namespace gh::game
