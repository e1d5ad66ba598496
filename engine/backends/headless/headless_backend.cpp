// Headless frames: nothing to pump, fixed steps, offscreen pictures.
#include "engine/backends/headless/headless_backend.h"

#include "engine/backends/sdl/offscreen.h"

namespace gh {

HeadlessBackend::HeadlessBackend() : recorder_(std::make_shared<RecordingMixer>()) {}

bool HeadlessBackend::pumpEvents(World&) { return true; }

bool HeadlessBackend::capture(const DrawList& list, int w, int h, Texture& out) { return renderOffscreen(list, w, h, out); }

}  // namespace gh
