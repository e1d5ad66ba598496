// PaintController: paints the living room's wall while a tool is dragged over it.
//
// Every frame in which the room's `isUsingBrushPainting` is set, a ray from the main camera
// through the tool's tip (`brushTipPos`) finds the wall quad and its texture coordinate; the
// pixels of the reference picture (plaster, later the painted wall) around that point are
// copied into the wall's texture, and the pixels that changed are counted. When more than
// `totalPixel` have changed, the next painted frame copies the whole reference at once and
// ends the pass (the room's `PlasterCompleted`).
//
// Only the painted square is re-uploaded (Texture::applyRegion), so a stroke costs the same
// on a large wall texture as on a small one.
#pragma once
#include "engine/components/mesh_renderer.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class PaintController : public Behaviour {
  GH_CLASS(PaintController, Behaviour)
 public:
  static void describe(Reflect<PaintController>& r);

  /// The one paint controller (set when it is created).
  static inline CompRef<PaintController> Instance;

  CompRef<MeshRenderer> texMR;           ///< the painted wall; its texture is painted into
  CompRef<MeshRenderer> referenceTexMR;  ///< carries the reference picture of the pass
  TexturePtr tex;
  TexturePtr referenceTex;
  Vec3 mousePos;
  float totalPixel = 32500;
  int counter = 0;

  /// The brush: a diamond of |dx| + |dy| < 20 cut by a square of |dx|, |dy| <= 14.
  static constexpr int kReach = 20;
  static constexpr int kSquare = 14;
  static constexpr float kPixelsPerPass = 32500;

  void awake() override;
  void onDestroy() override;
  void update() override;

  /// Copies the reference under (x, y) into the wall texture, or ends the pass when enough
  /// pixels have changed.
  void Paint(int x, int y);
  /// The rest of the reference at once; the looping tool sound stops.
  void CompleteRemainingPixel();

 private:
  /// Takes `tex` and `referenceTex` from the two renderers.
  void takeTextures();
};

}  // namespace gh::game
