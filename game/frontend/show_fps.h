// ShowFps: a frame-rate label for testing builds.
//
// Four times a second it works out the frames per second over the last interval of real time
// and shows the frame time and the rate as "<ms> ms\n<fps> fps" (frame time to at most four
// decimals, rate to at most one). The label is a text box 400 x 40 pixels, anchored
// middle-left, 10 pixels from the top-left corner of the screen; it stays empty until the
// first quarter of a second has passed.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class ShowFps : public Behaviour {
  GH_CLASS(ShowFps, Behaviour)
 public:
  static void describe(Reflect<ShowFps>& r);

  int frames = 0;
  float timeNow = 0;
  float updateInterval = 0.25f;  ///< seconds of real time
  float lastInterval = 0;
  float fps = 0;
  std::string fpsText;

  /// The label's text for a rate: e.g. 60 → "16.6667 ms\n60 fps".
  static std::string formatLabel(float fps);
  /// A number with at most `decimals` decimals, trailing zeros and a bare point dropped (the
  /// "0.####" style: 16.66666 → "16.6667", 60.0 → "60"); halves round away from zero.
  static std::string formatNumber(double value, int decimals);

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

  static constexpr float kLabelX = 10, kLabelY = 10;  ///< pixels from the top-left corner
  static constexpr float kLabelWidth = 400, kLabelHeight = 40;  ///< pixels
};

}  // namespace gh::game
