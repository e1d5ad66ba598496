// RoomController: the end of decorating. The tick closes the panels and a greeting springs
// up with a jingle, a spoken line and a burst; two seconds later the completion buttons come
// in one after another. Replay goes back to decorating the same room. Also the pop-up that
// offers the room's colour-by-number picture.
#include <string>

#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/guide_lines.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_state.h"

namespace gh::game {

ParticleEffect* RoomController::completionEffect() { return particleAt(table_.completionParticle); }

void RoomController::CompletionPanel() {
  room::playSound(table_.tickSound);
  // The tick may come while panels still grow (a category's item panel, the category buttons
  // after the back button or a replay, the tick itself): their scale tweens, delayed ones
  // included, are stopped first, or they would finish and bring the panels back over the
  // greeting, still live.
  if (Node* buttons = categoryButtons()) {
    for (size_t i = 0; i < buttons->childCount(); ++i) {
      Node* b = buttons->child(i);
      room::setCatchesInput(b, false);
      tween::stop(b, TweenKind::Scale);
      tween::scaleTo(b, {{"scale", Vec3{0, 0, 0}}, {"time", 0.2f}, {"easetype", "linear"}});
    }
  }
  if (Node* p = lowerPanel.get()) {
    tween::stop(p, TweenKind::Scale);
    p->setLocalScale({1, 0, 1});
  }
  if (Node* t = tick.get()) {
    tween::stop(t, TweenKind::Scale);
    t->setLocalScale({0, 0, 0});
  }

  int greeting = world()->random().range(0, 2);
  if (Node* g = greetingPanel.get()) {
    if (Node* back = g->child(0)) tween::rotateBy(back, {{"z", 100}, {"time", kGreetingSeconds}, {"easetype", "linear"}});
    const auto& pictures = GameState::greetingSprites;
    if (greeting < static_cast<int>(pictures.size()) && pictures[static_cast<size_t>(greeting)])
      room::setSprite(g->child(1), pictures[static_cast<size_t>(greeting)]);
    tween::scaleTo(g, {{"scale", Vec3::one()},
                       {"time", 0.3f},
                       {"easetype", "spring"},
                       {"oncomplete", "GreetingSound"},
                       {"oncompletetarget", node()},
                       {"oncompleteparams", greeting}});
  }
  if (ParticleEffect* burst = completionEffect()) burst->play();
  invoke("ShowLowerPanel", kGreetingSeconds);
}

void RoomController::GreetingSound(int greeting) {
  if (SoundManager* s = SoundManager::gameSounds.get()) s->CompletionSounds();
  room::playSound("Sounds/Greeting/" + std::to_string(greeting));
}

void RoomController::ShowLowerPanel() {
  if (Node* g = greetingPanel.get()) tween::scaleTo(g, {{"scale", Vec3{0, 0, 0}}, {"time", 0.3f}, {"easetype", "spring"}});
  if (Node* panel = completionPanel.get()) {
    for (size_t i = 0; i < panel->childCount(); ++i)
      tween::scaleTo(panel->child(i), {{"scale", Vec3::one()},
                                       {"time", 0.3f},
                                       {"easetype", "linear"},
                                       {"delay", 0.2f * static_cast<float>(i)}});
  }
}

void RoomController::Reuse() {
  room::playSound("Sounds/Pick");
  // A button still waiting for its turn to grow must not come back after the replay.
  if (Node* panel = completionPanel.get())
    for (size_t i = 0; i < panel->childCount(); ++i) {
      tween::stop(panel->child(i), TweenKind::Scale);
      panel->child(i)->setLocalScale({0, 0, 0});
    }
  if (Node* t = tick.get())
    tween::scaleTo(t, {{"scale", Vec3::one()}, {"time", 0.5f}, {"easetype", "spring"}, {"delay", table_.reuseTickDelay}});
  // The tick stopped the category buttons catching input; rooms whose panel does not switch
  // their input on showing them get it back here, or the replay could choose nothing.
  if (!table_.categoriesToggleInput)
    if (Node* buttons = categoryButtons())
      for (size_t i = 0; i < buttons->childCount(); ++i) room::setCatchesInput(buttons->child(i), true);
  CategorySelectionPanel();
}

void RoomController::OpenPixelArtPanel() {
  Node* panel = pixelArtPanel.get();
  if (!panel) return;
  room::setCatchesInput(panel, true);
  if (Node* box = panel->child(0)) tween::scaleTo(box, {{"scale", Vec3::one()}, {"time", 0.5f}, {"easetype", "spring"}});
  // Said aloud for a child who cannot read: the offer is a picture and a spoken question.
  SoundManager::PlayVoice(guide::kPaintAPicture);
}

void RoomController::HidePixelArtPanel() {
  Node* panel = pixelArtPanel.get();
  if (!panel) return;
  room::setCatchesInput(panel, false);
  if (Node* box = panel->child(0)) tween::scaleTo(box, {{"scale", Vec3{0, 0, 0}}, {"time", 0.5f}, {"easetype", "linear"}});
}

}  // namespace gh::game
