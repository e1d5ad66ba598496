// StoryTapAnswer: while the opening story plays, a tap anywhere on the stage is answered with
// a little burst of sparkles where the finger came down and a soft chime, so a child who taps
// during the story sees that the game heard her. It stops answering once the play button is
// up (taps are then for the buttons) and changes nothing in the story itself. It plays on an
// audio source of its own node.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class StoryTapAnswer : public Behaviour {
  GH_CLASS(StoryTapAnswer, Behaviour)
 public:
  static void describe(Reflect<StoryTapAnswer>& r);

  /// The play button: the story is over once it has grown.
  NodeRef playButton;
  /// The sparkle burst (a particle effect node), moved to each tap.
  NodeRef sparkles;
  /// Sound of the answer.
  std::string sound = "Sounds/Story Tap";

  void update() override;

  /// Taps answered so far.
  int answered() const { return answered_; }

 private:
  int answered_ = 0;
};

}  // namespace gh::game
