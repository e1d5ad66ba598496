// EyesBlinkBase: the blinking schedule shared by EyesBlink and EyesBlinkForSprite.
//
// openEyeItems[i] and closeEyeItems[i] are the open and closed pictures of one eye. A part is
// shown by colouring it white and hidden by colouring it white with alpha 0. When the scene
// starts the blinker blinks every 3 or 4 s (drawn once), the first time after 3 s;
// DontBlinkEyes(true) stops it with the eyes open. The two blinkers differ only in how they
// reach a part's colour and in what they do to the closed pictures when blinking stops, so
// those are the two hooks left to them. This class is abstract and not known to scene files;
// its fields and methods are found by name through each blinker's class.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class EyesBlinkBase : public Behaviour {
  GH_CLASS(EyesBlinkBase, Behaviour)
 public:
  static void describe(Reflect<EyesBlinkBase>& r);

  std::vector<NodeRef> openEyeItems;
  std::vector<NodeRef> closeEyeItems;
  bool canEyeBlink = true;

  /// One blink, or, while canEyeBlink is false, closed eyes.
  void BlinkEyeStart();
  void OpenEyes();
  void CloseEyes();
  /// false: blink again on a schedule (first after 3 or 4 s, then every 7 s). true: stop every
  /// scheduled blink and keep the eyes open.
  void DontBlinkEyes(bool isUsingLens);

  void start() override;

 protected:
  /// Colours one part white with this alpha.
  virtual void setPartAlpha(const NodeRef& part, float alpha) = 0;
  /// Keeps a closed picture out of sight once blinking has stopped.
  virtual void hideClosedPart(const NodeRef& part) = 0;

 private:
  Routine Blink();
  void showEyes(bool open);
};

}  // namespace gh::game
