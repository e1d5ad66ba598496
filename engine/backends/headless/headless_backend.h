// The headless backend: fixed 1/60 s frames, the recording mixer, and pictures drawn in
// memory. Needs no display and no sound device, so tests, playtests and benchmarks run the
// same everywhere. Captures are drawn by the window's own drawing code on SDL's software
// renderer (backends/sdl/offscreen.h): no GPU needed, the same pixels on every machine, and a
// screenshot shows exactly what the window would.
#pragma once
#include <memory>

#include "engine/audio/recording_mixer.h"
#include "engine/host/backend.h"

namespace gh {

class OffscreenDrawer;

class HeadlessBackend : public Backend {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  HeadlessBackend();
  ~HeadlessBackend() override;
  bool pumpEvents(World& world) override;
  float frameSeconds() override { return kFrameSeconds; }
  void present(World&, const DrawList&) override {}
  bool capture(const DrawList& list, int widthPx, int heightPx, Texture& out) override;
  bool prepareCapture(const DrawList& list, int widthPx, int heightPx) override;
  bool takePreparedCapture(int widthPx, int heightPx, Texture& out) override;
  std::shared_ptr<Mixer> mixer() override { return recorder_; }
  bool headless() const override { return true; }
  const std::shared_ptr<RecordingMixer>& recorder() const { return recorder_; }

 private:
  std::shared_ptr<RecordingMixer> recorder_;
  // Kept between captures: a second snapshot of a room uploads nothing again.
  std::unique_ptr<OffscreenDrawer> capturer_;
};

}  // namespace gh
