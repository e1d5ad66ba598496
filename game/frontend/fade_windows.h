// FadeWindows: fades a new picture in on its node's UI image (the castle's door and windows).
//
// ChangeWindows sets the picture and fades it in from transparent: each frame the alpha grows
// by twice the frame time, so the fade takes about half a second; it stops at the last value
// below 1.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class FadeWindows : public Behaviour {
  GH_CLASS(FadeWindows, Behaviour)
 public:
  static void describe(Reflect<FadeWindows>& r);

  void ChangeWindows(SpritePtr windowSprite);

 private:
  Routine FadeIn();
};

}  // namespace gh::game
