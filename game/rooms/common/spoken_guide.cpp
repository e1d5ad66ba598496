// SpokenGuide: see spoken_guide.h.
#include "game/rooms/common/spoken_guide.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/pointer_hint.h"
#include "game/rooms/common/room_controller.h"

namespace gh::game {

void SpokenGuide::describe(Reflect<SpokenGuide>& r) {
  r.field("settleSeconds", &SpokenGuide::settleSeconds);
  r.method("SayAgain", &SpokenGuide::SayAgain);
}

RoomController* SpokenGuide::controller() const { return world()->findObjectOfType<RoomController>(); }
PointerHint* SpokenGuide::hint() const { return world()->findObjectOfType<PointerHint>(); }

void SpokenGuide::speak(const std::string& line) {
  if (!line.empty()) SoundManager::PlayVoice(line);
}

void SpokenGuide::update() {
  RoomController* room = controller();
  std::string line = room ? room->guideLine() : std::string();
  if (line != line_) {
    line_ = std::move(line);
    lineFor_ = 0;
  } else {
    lineFor_ += time().deltaTime;
  }
  // A step said for the first time in this visit, once it has settled.
  if (!line_.empty() && lineFor_ >= settleSeconds && !spoken_.count(line_)) {
    spoken_.insert(line_);
    speak(line_);
  }
  // The idle hint shows: the line goes with it.
  PointerHint* h = hint();
  bool showing = h && h->showing();
  if (showing && !hintWasShowing_) speak(line_);
  hintWasShowing_ = showing;
}

void SpokenGuide::SayAgain() {
  SoundManager::PlayVFX("Sounds/Click");
  if (line_.empty()) {
    if (RoomController* room = controller()) line_ = room->guideLine();
  }
  speak(line_);
  spoken_.insert(line_);
  if (PointerHint* h = hint()) {
    h->showNow();
    hintWasShowing_ = h->showing();  // the line is said already: the hint does not say it twice
  }
}

GH_REGISTER(SpokenGuide)

}  // namespace gh::game
