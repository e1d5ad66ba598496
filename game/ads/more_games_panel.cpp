// MoreGamesPanel: opening and closing.
#include "game/ads/more_games_panel.h"

#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"

namespace gh::game {

// Shows and hides a panel by scaling its node with a tween, while the backdrop image behind it
// switches at once between tinted and fully transparent. Both methods are reflected by name, so
// renaming one also means changing its string here.
void MoreGamesPanel::describe(Reflect<MoreGamesPanel>& r) {
  r.field("backdrop", &MoreGamesPanel::backdrop);
  r.field("panel", &MoreGamesPanel::panel);
  r.field("isOpen", &MoreGamesPanel::isOpen);
  r.method("OpenMoreGames", &MoreGamesPanel::OpenMoreGames);
  r.method("CloseMoreGames", &MoreGamesPanel::CloseMoreGames);
}

void MoreGamesPanel::OpenMoreGames() {
  SoundManager::PlayVFX("Sounds/Click");
  // Set before the reference checks, so the state changes even when the backdrop or panel is
  // missing.
  isOpen = true;
  if (Image* b = backdrop.get()) {
    b->color = Color(1, 1, 1, kBackdropAlpha);
    b->raycastTarget = true;  // the menu behind can no longer be tapped
  }
  if (Node* p = panel.get()) {
    // easeOutBack overshoots full size briefly before settling at scale one.
    tween::scaleTo(p, {{"scale", Vec3::one()}, {"time", kOpenSeconds}, {"easetype", "easeOutBack"}});
  }
}

void MoreGamesPanel::CloseMoreGames() {
  SoundManager::PlayVFX("Sounds/Click");
  isOpen = false;
  if (Image* b = backdrop.get()) {
    b->color = Color(1, 1, 1, 0);
    // Alpha 0 only hides the image; this flag is what gives taps back to the menu.
    b->raycastTarget = false;
  }
  if (Node* p = panel.get())
    tween::scaleTo(p, {{"scale", Vec3{}}, {"time", kCloseSeconds}, {"easetype", "linear"}});
}

GH_REGISTER(MoreGamesPanel)

}  // namespace gh::game
