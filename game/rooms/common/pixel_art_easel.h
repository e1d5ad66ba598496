// PixelArtEasel: the button that opens a room's pixel-art pop-up (bound to OpenPixelArtPanel).
// It shows, and can be pressed, only once a decoration category has been opened in this room:
// the picture it leads to is the room's picture of the category opened last, and before that
// the selected category may still be another room's.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class RoomController;

class PixelArtEasel : public Behaviour {
  GH_CLASS(PixelArtEasel, Behaviour)
 public:
  static void describe(Reflect<PixelArtEasel>& r);

  void start() override;
  void update() override;
  /// Shows or hides the button (its picture and its press).
  void show(bool on);

 private:
  CompRef<RoomController> room_;
};

}  // namespace gh::game
