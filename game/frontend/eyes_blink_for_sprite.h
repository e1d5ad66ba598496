// EyesBlinkForSprite: makes a character made of plain sprites blink now and then.
//
// The same blinker as EyesBlink (schedule and fields from EyesBlinkBase), for eyes drawn by
// sprite renderers: a part is shown by colouring its sprite white and hidden by colouring it
// white with alpha 0. DontBlinkEyes(true) stops it with the eyes open (the closed pictures
// made fully transparent).
#pragma once
#include "game/frontend/eyes_blink_base.h"

namespace gh::game {

class EyesBlinkForSprite : public EyesBlinkBase {
  GH_CLASS(EyesBlinkForSprite, EyesBlinkBase)
 public:
  /// The first blinker of this class that was created (while it lives).
  static inline CompRef<EyesBlinkForSprite> Instance;
  static EyesBlinkForSprite* GetInstance() { return Instance.get(); }

  void awake() override;

 protected:
  void setPartAlpha(const NodeRef& part, float alpha) override;
  void hideClosedPart(const NodeRef& part) override;
};

}  // namespace gh::game
