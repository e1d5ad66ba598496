// PictureChoice: pictures for every age. Beside the decoration category's 32 x 32 picture each
// room has a 16 x 16 one with big cells for the youngest (offered first) and a 64 x 64 and a
// 128 x 128 one for older children; a column of buttons, each marked with a grid of fewer or
// more squares (small, medium, big, bigger: no text to read), switches the picture in place.
//
// The picture being left keeps its progress: it is saved first, as leaving the scene saves it
// (a save that fails keeps the picture and says so with the miss sound). A patch still
// spreading is finished first; the celebration of a finished picture ends with it.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class PictureChoice : public Behaviour {
  GH_CLASS(PictureChoice, Behaviour)
 public:
  static void describe(Reflect<PictureChoice>& r);

  /// The buttons, in the order of `kSizes`: small, medium, big, bigger.
  std::vector<NodeRef> buttons;

  /// The picture numbers of the sizes: the 16 x 16, the category's own, the 64 x 64 and the
  /// 128 x 128 pictures of the room's folder.
  static constexpr int kSmall = 100;
  static constexpr int kBig = 101;
  static constexpr int kBigger = 102;
  static constexpr int kSizes = 4;
  /// The picture number of size `which` (0 small ... 3 bigger) for the category `category`.
  static int pictureFor(int which, int category);

  void start() override;
  /// Button: shows the picture of that size (0 small, 1 medium, 2 big, 3 bigger).
  void ChoosePicture(int which);
  /// The picked size's button stands out; buttons of pictures the room lacks are hidden.
  void markChosen();

  static constexpr float kChosenScale = 1.15f;
};

}  // namespace gh::game
