// EyesBlink: makes a character made of skinned sprite-mesh parts blink now and then.
//
// The schedule and fields come from EyesBlinkBase. A part's colour is set through whichever
// of its components has a colour field; when the monster stops the blinking with
// DontBlinkEyes(true), the closed parts' renderers are switched off.
#pragma once
#include "game/frontend/eyes_blink_base.h"

namespace gh::game {

class EyesBlink : public EyesBlinkBase {
  GH_CLASS(EyesBlink, EyesBlinkBase)
 public:
  /// The first blinker of this class that was created (while it lives).
  static inline CompRef<EyesBlink> Instance;
  static EyesBlink* GetInstance() { return Instance.get(); }

  void awake() override;

 protected:
  void setPartAlpha(const NodeRef& part, float alpha) override;
  void hideClosedPart(const NodeRef& part) override;
};

}  // namespace gh::game
