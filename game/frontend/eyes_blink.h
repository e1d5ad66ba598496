// EyesBlink: makes a character made of skinned sprite-mesh parts blink now and then.
//
// openEyeItems[i] and closeEyeItems[i] are the open and closed pictures of one eye. A part is
// shown by colouring it white and hidden by colouring it white with alpha 0. When the scene
// starts the blinker blinks every 3 or 4 s (drawn once), the first time after 3 s; the monster
// stops it with DontBlickEyes(true), which leaves the eyes open.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class EyesBlink : public Behaviour {
  GH_CLASS(EyesBlink, Behaviour)
 public:
  static void describe(Reflect<EyesBlink>& r);

  std::vector<NodeRef> openEyeItems;
  std::vector<NodeRef> closeEyeItems;
  bool canEyeBlink = true;
  /// The first blinker of this class that was created (while it lives).
  static inline CompRef<EyesBlink> Instance;
  static EyesBlink* GetInstance() { return Instance.get(); }

  /// One blink, or, while canEyeBlink is false, closed eyes.
  void BlinkEyeStart();
  void OpanEyes();
  void CloseEyes();
  /// false: blink again on a schedule (first after 3 or 4 s, then every 7 s). true: stop every
  /// scheduled blink and keep the eyes open (the closed parts' renderers switched off).
  void DontBlickEyes(bool isUsingLens);

  void awake() override;
  void start() override;

 private:
  Routine Blink();
  void showEyes(bool open);
};

}  // namespace gh::game
