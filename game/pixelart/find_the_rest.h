// FindTheRest: helps a child find the cells still to colour.
//
// "Where?" (a button beside the palette, and by itself after `idleSeconds` without a newly
// coloured cell) glides the camera onto the nearest cells still to colour in the picked
// colour, zooming in to where the numbers show, and makes them flash three times in that
// colour. Zoomed out, every cell still to colour carries a dot (the pattern layer over the
// washed-out picture), so that cells are found even in the palest colours.
//
// The pattern layer is a texture of kPatternTexels x kPatternTexels texels a cell, built when
// the picture is set up and cleared cell by cell as cells are coloured (cellColoured).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/gfx/texture.h"

namespace gh::game {

class FindTheRest : public Behaviour {
  GH_CLASS(FindTheRest, Behaviour)
 public:
  static void describe(Reflect<FindTheRest>& r);

  /// The CellMarks node on the image board that flashes the cells found.
  NodeRef pulseMarks;
  /// The sprite node on the image board that carries the dots.
  NodeRef patternLayer;
  /// Panels that, while shown, stop "where?" from coming by itself (settings, help).
  std::vector<NodeRef> quietWhileShown;
  float idleSeconds = 10;
  float glideSeconds = 0.7f;
  /// The orthographic size "where?" zooms in to when the view is wider.
  float lookSize = 12;
  /// At most this many cells of the found patch flash (the nearest ones).
  int flashCells = 48;

  static inline TexturePtr pattern;  ///< the dots, shared with the colouring rule
  static constexpr int kPatternTexels = 4;
  static constexpr Color32 kDot{90, 61, 107, 90};  ///< the outline's plum, see-through

  /// Builds the pattern for the picture just set up and starts the idle clock.
  void pictureReady();
  /// Button "where?".
  void Where();
  /// A cell was just coloured: its dot goes.
  static void cellColoured(int x, int y);

  void update() override;

  static constexpr int kFlashes = 3;
  static constexpr float kFlashSeconds = 0.5f;

 private:
  Routine Flash();
  RoutineHandle flash_;
  float idle_ = 0;
  int lastCorrect_ = -1;
};

}  // namespace gh::game
