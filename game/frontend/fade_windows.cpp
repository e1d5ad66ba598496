// FadeWindows: picture change with a frame-by-frame fade-in.
#include "game/frontend/fade_windows.h"
#include "game/ui/frame_fade.h"

#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh::game {

void FadeWindows::describe(Reflect<FadeWindows>& r) {
  r.method("ChangeWindows", &FadeWindows::ChangeWindows);
}

void FadeWindows::ChangeWindows(SpritePtr windowSprite) {
  if (auto* img = node()->getComponent<Image>()) img->sprite = std::move(windowSprite);
  // Two fades at once would take turns setting the alpha, and the picture would flicker.
  stopFade();
  fade_ = startRoutine(FadeIn());
}

void FadeWindows::stopFade() {
  if (fade_ && isRunning(fade_)) stopRoutine(fade_);
  fade_ = {};
}

Routine FadeWindows::FadeIn() {
  for (FrameFade fade(*this, 0, 1, 2); fade.next();) {
    const float a = fade.value();
    if (auto* img = node()->getComponent<Image>()) img->color = Color(1, 1, 1, a);
    co_await WaitEndOfFrame{};
  }
}

GH_REGISTER(FadeWindows)

}  // namespace gh::game
