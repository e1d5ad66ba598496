// VolumeSlider: from the pointer to a percentage, the knob and the mixer.
#include "game/grownups/volume_slider.h"

#include <cmath>

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_services.h"

namespace gh::game {

// Turns a press or drag on the track into a stored percentage and draws the knob, fill and label
// from it. The pointer events go through setFromScreen, which converts and snaps the point, and
// then SetPercent, which clamps, saves, applies the volumes and ends in show. show reads the
// preference again instead of taking a value, so the slider shows what the store holds.
void VolumeSlider::describe(Reflect<VolumeSlider>& r) {
  r.field("prefKey", &VolumeSlider::prefKey);
  r.field("trackWidth", &VolumeSlider::trackWidth);
  r.method("SetPercent", &VolumeSlider::SetPercent);
}

void VolumeSlider::show() {
  int percent = services(*world()).prefs().getInt(prefKey, 100);
  // A stored value outside 0..100 would put the knob off the track.
  percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  // Local x is 0 at the middle of the track: 75% of a width of 440 gives (0.75 - 0.5) * 440 = 110.
  float x = (percent / 100.0f - 0.5f) * trackWidth;
  if (Node* knob = node()->findChild("Knob")) knob->setLocalPosition({x, 0, 0});
  if (Node* fill = node()->findChild("Fill")) {
    // The fill is centred on its position, halfway between the left end and the knob. At 75% its
    // centre is -55 and its width 330, so it spans -220 to 110.
    fill->setLocalPosition({(x - trackWidth / 2) / 2, 0, 0});
    if (auto* img = fill->getComponent<Image>()) img->width = x + trackWidth / 2;
  }
  if (Node* value = node()->findChild("Value"))
    if (auto* t = value->getComponent<Text>()) t->text = std::to_string(percent) + "%";
}

void VolumeSlider::SetPercent(int percent) {
  percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  // A drag reports every frame: the store is written only when the value moves a step.
  Preferences& prefs = services(*world()).prefs();
  // hasKey is asked too, because the default of 100 would make a first choice of 100 look already
  // stored.
  if (!prefs.hasKey(prefKey) || prefs.getInt(prefKey, 100) != percent) prefs.setInt(prefKey, percent);
  SoundManager::applyVolumes(*world());
  show();
}

void VolumeSlider::setFromScreen(Vec2 screen, bool answer) {
  Vec3 w = screenToWorldPoint(*world(), {screen.x, screen.y, 0});
  // The track's local x of the point: the node is a UI node, scaled, not turned.
  Vec3 origin = node()->position();
  float scale = node()->lossyScale().x;
  // A node scaled to zero would divide by zero; it reads as the middle of the track, 50%.
  float localX = scale != 0 ? (w.x - origin.x) / scale : 0;
  float t = localX / trackWidth + 0.5f;
  // Rounds to the nearest step: t = 0.63 gives lround(12.6) * 5 = 65. A point past an end leaves
  // 0..100 here and is clamped in SetPercent.
  int percent = static_cast<int>(std::lround(t * 100 / kStep)) * kStep;
  SetPercent(percent);
  // lastAnswered_ keeps a release at the value of the press from clicking a second time.
  if (answer && percent != lastAnswered_) {
    lastAnswered_ = percent;
    SoundManager::PlayVFX("Sounds/Click");
  }
}

void VolumeSlider::onPointerDown(PointerEvent& e) { setFromScreen(e.position, true); }
void VolumeSlider::onBeginDrag(PointerEvent& e) { setFromScreen(e.position, false); }
void VolumeSlider::onDrag(PointerEvent& e) { setFromScreen(e.position, false); }
void VolumeSlider::onEndDrag(PointerEvent& e) { setFromScreen(e.position, true); }

GH_REGISTER(VolumeSlider)

}  // namespace gh::game
