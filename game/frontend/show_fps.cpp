// ShowFps: frame-rate measurement over real time and its label.
#include "game/frontend/show_fps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/components/camera.h"
#include "engine/components/screen.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace gh::game {

void ShowFps::describe(Reflect<ShowFps>& r) {
  r.field("frames", &ShowFps::frames);
  r.field("timeNow", &ShowFps::timeNow);
  r.field("updateInterval", &ShowFps::updateInterval);
  r.field("lastInterval", &ShowFps::lastInterval);
  r.field("fps", &ShowFps::fps);
  r.field("fpsText", &ShowFps::fpsText);
}

// Works on an integer: the value is scaled by a power of ten and rounded once, then split into
// whole part and remainder. With 4 decimals, 16.66666 becomes 166667, giving 16 and 6667.
std::string ShowFps::formatNumber(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  long long scaled = std::llround(value * scale);  // halves away from zero
  // The sign is read after rounding, so a tiny negative value that rounds to zero prints as "0",
  // not "-0".
  bool negative = scaled < 0;
  unsigned long long mag = negative ? -static_cast<unsigned long long>(scaled) : scaled;
  unsigned long long unit = static_cast<unsigned long long>(scale);
  std::string out = (negative ? "-" : "") + std::to_string(mag / unit);
  // With zero decimals the remainder still prints as one digit, and the padding count below would
  // wrap around to a huge size.
  if (decimals <= 0) return out;
  std::string frac = std::to_string(mag % unit);
  // Restores the leading zeros lost by to_string: 2.05 with 4 decimals leaves 500, padded to
  // "0500" and then trimmed to "05".
  frac.insert(0, static_cast<size_t>(decimals) - frac.size(), '0');
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += "." + frac;
  return out;
}

std::string ShowFps::formatLabel(float fps) {
  // The floor keeps a rate of 0, the value before any measurement, from dividing by zero.
  float ms = 1000.0f / std::max(fps, 0.00001f);
  return formatNumber(ms, 4) + " ms\n" + formatNumber(fps, 1) + " fps";
}

void ShowFps::awake() {
  Text* label = node()->getComponent<Text>();
  if (!label) label = node()->addComponent<Text>();
  label->width = kLabelWidth;
  label->height = kLabelHeight;
  label->alignment = TextAnchor::MiddleLeft;
  label->text.clear();
}

void ShowFps::start() {
  lastInterval = static_cast<float>(time().realtimeSinceStartup);
  frames = 0;
}

void ShowFps::update() {
  ++frames;
  timeNow = static_cast<float>(time().realtimeSinceStartup);
  if (timeNow > lastInterval + updateInterval) {
    // Divides by the time really elapsed, which overshoots updateInterval by part of a frame: 16
    // frames in 0.26 s give about 61.5.
    fps = static_cast<float>(frames) / (timeNow - lastInterval);
    fpsText = formatLabel(fps);
    frames = 0;
    lastInterval = timeNow;
  }
}

void ShowFps::lateUpdate() {
  Node* n = node();
  if (auto* label = n->getComponent<Text>()) label->text = fpsText;
  // Keep the box at its place on the screen, one local unit per pixel, whatever the camera.
  Camera* cam = mainCamera(*world());
  if (!cam || !cam->orthographic) return;
  const Screen& screen = world()->service<Screen>();
  // orthographicSize is half the view's height, hence the doubling: 5.4 on a 1080-pixel screen
  // gives 0.01 units per pixel.
  float unitsPerPixel = 2 * cam->orthographicSize / static_cast<float>(screen.height());
  // Screen y counts up from the bottom here, so the offset from the top is subtracted: at height
  // 1080 the centre is (210, 1050).
  Vec3 centre{kLabelX + kLabelWidth / 2, screen.height() - (kLabelY + kLabelHeight / 2), 0};
  Vec3 world = cam->screenToWorld(centre);
  n->setPosition({world.x, world.y, n->position().z});
  n->setLocalScale(Vec3::one() * unitsPerPixel);
}

GH_REGISTER(ShowFps)

}  // namespace gh::game
