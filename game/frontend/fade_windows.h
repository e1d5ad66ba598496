// FadeWindows: fades a new picture in on its node's UI image (the castle's door and windows).
//
// ChangeWindows sets the picture and fades it in from transparent: each frame the alpha grows
// by twice the frame time, so the fade takes about half a second; it stops at the last value
// below 1. A new picture while the last one still fades in starts its fade afresh.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class FadeWindows : public Behaviour {
  GH_CLASS(FadeWindows, Behaviour)
 public:
  static void describe(Reflect<FadeWindows>& r);

  void ChangeWindows(SpritePtr windowSprite);
  /// Ends a fade under way where it is (before the picture is set directly).
  void stopFade();

 private:
  Routine FadeIn();
  RoutineHandle fade_;
};

}  // namespace gh::game
