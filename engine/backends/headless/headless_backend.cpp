// Headless frames: nothing to pump, fixed steps, offscreen pictures.
#include "engine/backends/headless/headless_backend.h"

#include "engine/backends/sdl/offscreen.h"

namespace gh {

// Draws captures through one offscreen drawer, either at once in capture() or in two steps, where
// prepareCapture() works under a per-frame texel limit and takePreparedCapture() fetches the
// result.
HeadlessBackend::HeadlessBackend()
    : recorder_(std::make_shared<RecordingMixer>()), capturer_(std::make_unique<OffscreenDrawer>()) {}

// Defined here because the header only forward-declares OffscreenDrawer, and unique_ptr needs the
// full type to delete it.
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::pumpEvents(World&) {
  capturer_->releaseWhenUnused();  // once a frame
  return true;
}

bool HeadlessBackend::capture(const DrawList& list, int w, int h, Texture& out) { return capturer_->render(list, w, h, out); }
bool HeadlessBackend::prepareCapture(const DrawList& list, int w, int h) {
  return capturer_->prepare(list, w, h, OffscreenDrawer::kTexelsPerFrame);
}
bool HeadlessBackend::takePreparedCapture(int w, int h, Texture& out) { return capturer_->takePrepared(w, h, out); }

}  // namespace gh
