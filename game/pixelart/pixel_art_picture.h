// PixelArtPicture: chooses the picture of the colour-by-number scene (the room's folder, the
// selected decoration category's picture), loads it, restores the player's progress layer
// from "<data>/<room>/<category>grey.png" or starts a blank one, centres the board and starts
// the canvas and the colour-by-number controller.
//
// Both layers are one world unit per pixel with nearest-neighbour sampling. A progress file
// that cannot be decoded, or whose size is not the picture's (its labels and pixels would not
// line up), is set aside with a warning and the picture starts blank.
#pragma once
#include <filesystem>
#include <map>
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
  /// Another picture of the same set in place of this one (its colour picture, its saved
  /// progress or a blank one, then the canvas and the setup again), as on opening the scene.
  void showPicture(int index);
  void createNewTexture(int index);
  void startPainting();

  /// "Pixel Art/<room>/<category>".
  static std::string picturePath();
  /// The colour picture at picturePath() onto the colour layer.
  void loadColourPicture();
  /// "<room>/<category>grey.png", under the data folder.
  static std::string progressFile();

  /// Progress that could not be saved (a full disk, a folder that cannot be written), by
  /// progress file: the next visit of that picture in this run starts from it rather than
  /// from the file, and saves it then. A save that works removes it.
  static inline std::map<std::string, TexturePtr> unsavedProgress;
  /// Added to a progress file's name for the copy kept aside when it cannot be used.
  static constexpr const char* kDamagedSuffix = ".damaged";
  /// Moves a progress file that cannot be used (unreadable, not a picture, another size)
  /// aside as "<file>.damaged", replacing an older one, so that the next save does not write
  /// over whatever it still holds. Returns whether it was moved.
  static bool keepDamagedProgress(const std::filesystem::path& file);
};

}  // namespace gh::game
