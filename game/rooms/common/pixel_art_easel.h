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
  /// Shows or hides the button when whether a category has been opened changes.
  void update() override;
  /// Shows or hides the button (its picture and its press).
  void show(bool on);

 private:
  /// Whether a category has been opened in this room.
  bool wanted() const;

  CompRef<RoomController> room_;
  bool shown_ = false;  ///< what show() last made of the button
};

}  // namespace gh::game
