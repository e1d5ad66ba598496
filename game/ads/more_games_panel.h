// MoreGamesPanel: the main menu's "more games" panel, which holds the six promotion tiles
// (CrossPromotion) away from the story and the play button. A button in the menu's side panel
// opens it; its close button or a tap on the dimmed backdrop closes it. Opening the panel
// leaves nothing: every tile asks a grown-up before the store opens.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class Image;
}

namespace gh::game {

class MoreGamesPanel : public Behaviour {
  GH_CLASS(MoreGamesPanel, Behaviour)
 public:
  static void describe(Reflect<MoreGamesPanel>& r);

  // --- set in the scene ---
  /// Full-screen dimmed image behind the panel; catches touches only while the panel is open.
  CompRef<Image> backdrop;
  /// The panel with the title, the close button and the six tiles; starts at scale zero.
  NodeRef panel;

  bool isOpen = false;

  void OpenMoreGames();
  void CloseMoreGames();

  static constexpr float kBackdropAlpha = 0.7f;
  static constexpr float kOpenSeconds = 0.4f;
  static constexpr float kCloseSeconds = 0.25f;
};

}  // namespace gh::game
