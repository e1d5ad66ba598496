// EyesBlinkForSprite: makes a character made of plain sprites blink now and then.
//
// The same blinker as EyesBlink, for eyes drawn by sprite renderers: a part is shown by
// colouring its sprite white and hidden by colouring it white with alpha 0. When the scene
// starts it blinks every 3 or 4 s (drawn once), the first time after 3 s; DontBlickEyes(true)
// stops it with the eyes open (the closed pictures made fully transparent).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class EyesBlinkForSprite : public Behaviour {
  GH_CLASS(EyesBlinkForSprite, Behaviour)
 public:
  static void describe(Reflect<EyesBlinkForSprite>& r);

  std::vector<NodeRef> openEyeItems;
  std::vector<NodeRef> closeEyeItems;
  bool canEyeBlink = true;
  /// The first blinker of this class that was created (while it lives).
  static inline CompRef<EyesBlinkForSprite> Instance;
  static EyesBlinkForSprite* GetInstance() { return Instance.get(); }

  /// One blink, or, while canEyeBlink is false, closed eyes.
  void BlinkEyeStart();
  void OpanEyes();
  void CloseEyes();
  /// false: blink again on a schedule (first after 3 or 4 s, then every 7 s). true: stop every
  /// scheduled blink and keep the eyes open.
  void DontBlickEyes(bool isUsingLens);

  void awake() override;
  void start() override;

 private:
  Routine Blink();
  void showEyes(bool open);
};

}  // namespace gh::game
