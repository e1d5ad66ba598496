// PatchFill: tap a cell of the picked number and the whole patch fills. The patch is every
// cell still to colour with that number joined to the tapped one edge to edge; it fills in
// rings outwards from the tapped cell over about 0.3 s, with a rising run of sound, and every
// cell is coloured by the very rule a tap on it uses (counts, done marks, completion, the
// progress layer that is saved). A tap on a cell of another number wiggles it and plays the
// miss sound instead.
//
// A fill still spreading when the player picks another colour or leaves the picture is
// finished at once, so nothing of a patch is lost or coloured in the wrong colour.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class PatchFill : public Behaviour {
  GH_CLASS(PatchFill, Behaviour)
 public:
  static void describe(Reflect<PatchFill>& r);

  /// The node with CellMarks on the image board that shows a wiggling cell.
  NodeRef wiggleMark;
  /// Seconds the spread takes, however big the patch.
  float spreadSeconds = 0.3f;

  /// A tap on cell (x, y) of the progress layer: fills its patch when the cell is of the picked
  /// number and still to colour (true); wiggles it when it is of another number (false); does
  /// nothing on a coloured or transparent cell (false).
  bool tapCell(int x, int y);
  /// Colours what is left of every spreading patch now.
  void finishAll();
  /// Patches still spreading.
  size_t spreading() const { return fills_.size(); }
  /// The wrong-number answer for cell (x, y): the cell shakes sideways, the miss sound plays.
  void wiggle(int x, int y);

  void update() override;
  void onDisable() override;

  static constexpr float kWiggleSeconds = 0.35f;
  static constexpr float kWiggleAmplitude = 0.18f;  ///< cells
  static constexpr float kWiggleHertz = 8;

 private:
  struct Fill {
    std::vector<std::vector<int>> rings;
    size_t nextRing = 0;
    float elapsed = 0;
  };
  /// Colours rings [fill.nextRing, upTo) of the patch.
  void colourRings(Fill& fill, size_t upTo);
  Routine Wiggle();
  std::vector<Fill> fills_;
  RoutineHandle wiggle_;
};

}  // namespace gh::game
