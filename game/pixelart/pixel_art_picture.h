// PixelArtPicture: chooses the picture of the colour-by-number scene (the room's folder, the
// selected decoration category's picture), loads it, restores the player's progress layer
// from "<data>/<room>/<category>grey.png" or starts a blank one, centres the board and starts
// the canvas and the colour-by-number controller.
//
// Both layers are one world unit per pixel with nearest-neighbour sampling. A progress file
// that cannot be decoded, or whose size is not the picture's (its labels and pixels would not
// line up), is set aside with a warning and the picture starts blank.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class SpriteRenderer;
}

namespace gh::game {

class PixelArtPicture : public Behaviour {
  GH_CLASS(PixelArtPicture, Behaviour)
 public:
  static void describe(Reflect<PixelArtPicture>& r);

  NodeRef ImageBoard;
  CompRef<SpriteRenderer> ColorImage;
  CompRef<SpriteRenderer> GreyImage;

  /// The room number as text: the folder of the picture and of its progress file.
  static inline std::string pictureSet;
  /// The decoration category: the picture within the folder.
  static inline int pictureIndex = 0;

  void awake() override;
  Routine loadImage();
  void createNewTexture(int index);
  void startPainting();

  /// "Pixel Art/<room>/<category>".
  static std::string picturePath();
  /// "<room>/<category>grey.png", under the data folder.
  static std::string progressFile();
};

}  // namespace gh::game
