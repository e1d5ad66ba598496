// StoryTapAnswer: see story_tap_answer.h.
#include "game/frontend/story_tap_answer.h"

#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/prefs.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

void StoryTapAnswer::describe(Reflect<StoryTapAnswer>& r) {
  r.field("playButton", &StoryTapAnswer::playButton);
  r.field("sparkles", &StoryTapAnswer::sparkles);
  r.field("sound", &StoryTapAnswer::sound);
}

void StoryTapAnswer::update() {
  InputState& input = world()->service<InputState>();
  if (!input.pointerDown()) return;
  if (Node* play = playButton.get(); play && play->localScale().x > 0.5f) return;  // the story is over
  if (Node* fx = sparkles.get()) {
    fx->setPosition(room::screenToWorld2D(*world(), input.pointerPressPosition()));
    if (auto* p = fx->getComponent<ParticleEffect>()) p->play();
  }
  // Its own quiet source: the effects channel carries the story's lines, which a tap must not
  // cut off.
  if (effectsSwitch(services(*world()).prefs()) == 0)
    if (auto* src = node()->getComponent<AudioSource>()) {
      src->setClip(loadClip(*world(), sound));
      src->play();
    }
  ++answered_;
}

GH_REGISTER(StoryTapAnswer)

}  // namespace gh::game
