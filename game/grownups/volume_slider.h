// VolumeSlider: a slider of the grown-ups' corner. Its node shows the track; a press or a drag
// anywhere along it sets the value from 0 (left end) to 100 (right end) in steps of 5, moves
// the knob (child "Knob") and the filled part (child "Fill"), stores the value under its
// preference key and has the sound manager apply the volumes at once. A click sounds at the
// new effects level, so a grown-up hears what was chosen.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/input/pointer_handlers.h"

namespace gh::game {

class VolumeSlider : public Behaviour, public PointerDownHandler, public DragHandler {
  GH_CLASS(VolumeSlider, Behaviour)
 public:
  static void describe(Reflect<VolumeSlider>& r);

  /// The preference key of the value (percent).
  std::string prefKey;
  /// Width of the track in the node's local units.
  float trackWidth = 440;

  /// Sets the value (clamped to 0..100), stores and applies it.
  void SetPercent(int percent);
  /// Shows the stored value.
  void show();

  void onPointerDown(PointerEvent& e) override;
  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;

  static constexpr int kStep = 5;

 private:
  void setFromScreen(Vec2 screen, bool answer);
  int lastAnswered_ = -1;
};

}  // namespace gh::game
