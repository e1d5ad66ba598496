// The wall painter.
#include "game/rooms/livingroom/paint_controller.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/texture.h"
#include "engine/physics/raycast.h"
#include "game/rooms/livingroom/living_room.h"
#include "game/rooms/livingroom/plaster_tool_movement.h"

namespace gh::game {

void PaintController::describe(Reflect<PaintController>& r) {
  r.field("texMR", &PaintController::texMR);
  r.field("referenceTexMR", &PaintController::referenceTexMR);
  r.field("mousePos", &PaintController::mousePos);
  r.field("totalPixel", &PaintController::totalPixel);
  r.field("counter", &PaintController::counter);
  // Registered so that it can be called by name; tex and referenceTex have no entry, as
  // takeTextures fills them from the renderers.
  r.method("CompleteRemainingPixel", &PaintController::CompleteRemainingPixel);
}

void PaintController::awake() {
  Instance = CompRef<PaintController>(NodeRef(node()));
  // This overwrites any totalPixel set before awake.
  totalPixel = kPixelsPerPass;
}

void PaintController::onDestroy() {
  // Cleared only while it still points here, so a controller that has since taken the place stays
  // reachable.
  if (Instance.get() == this) Instance = {};
}

void PaintController::takeTextures() {
  MeshRenderer* painted = texMR.get();
  MeshRenderer* reference = referenceTexMR.get();
  tex = painted ? painted->mainTexture : nullptr;
  referenceTex = reference ? reference->mainTexture : nullptr;
}

void PaintController::update() {
  LivingRoom* room = livingRoomOf(*world());
  if (!room || !room->isUsingBrushPainting) return;
  mousePos = {room->brushTipPos.x, room->brushTipPos.y, 0};
  RaycastHit hit;
  if (!raycastScreenPoint(*world(), room->brushTipPos, hit)) return;
  // Only the painted wall takes paint: a ray that meets another quad first paints nothing.
  if (!texMR || hit.renderer != texMR.get()) return;
  // Taken anew for every painted frame, because the room swaps both: ClearTexture gives the wall
  // its own texture, and ActivatePaintRoller changes the reference's material between the passes.
  takeTextures();
  if (!tex) return;
  // Texture coordinates become pixels: on a width of 256, 0.5 gives 128 and 1.0 gives 256, one
  // past the last column, which the clamping in Paint takes care of.
  Paint(static_cast<int>(hit.textureCoord.x * static_cast<float>(tex->width)),
        static_cast<int>(hit.textureCoord.y * static_cast<float>(tex->height)));
}

void PaintController::Paint(int x, int y) {
  // The counter is not reset here; ActivatePaintRoller sets it to 0 for the second pass.
  // PlasterCompleted clears isUsingBrushPainting, which keeps update from ending the same pass
  // again.
  if (static_cast<float>(counter) > totalPixel) {
    CompleteRemainingPixel();
    if (LivingRoom* room = livingRoomOf(*world())) room->PlasterCompleted();
    return;
  }
  MeshRenderer* painted = texMR.get();
  MeshRenderer* reference = referenceTexMR.get();
  if (!painted || !tex || !referenceTex) return;
  Color rc = reference ? reference->color : Color::white();
  painted->color = Color{rc.r, rc.g, rc.b, 1};

  const int w = tex->width, h = tex->height;
  const int x0 = std::max(x - kReach, 0), x1 = std::min(x + kReach, w - 1);
  const int y0 = std::max(y - kReach, 0), y1 = std::min(y + kReach, h - 1);
  for (int j = y0; j <= y1; ++j) {
    const int dy = std::abs(j - y);
    if (dy > kSquare) continue;
    Color32* row = &tex->pixels[static_cast<size_t>(j) * static_cast<size_t>(w)];
    for (int i = x0; i <= x1; ++i) {
      const int dx = std::abs(i - x);
      // At dx 14 a pixel with dy 5 is painted (19), one with dy 6 is not (20).
      if (dx > kSquare || dx + dy >= kReach) continue;
      const Color32 ref = referenceTex->getPixel32(i, j);
      Color32& dst = row[i];
      // Rubbing a finished spot adds nothing, since only a change of red, green or blue counts.
      // Fully transparent reference pixels are copied but not counted.
      if (ref.a > 0 && (ref.r != dst.r || ref.g != dst.g || ref.b != dst.b)) ++counter;
      dst = ref;
    }
  }
  // Both ends are inclusive, hence the + 1: x = 100 away from the edges spans 80 to 120, 41
  // columns.
  tex->applyRegion({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
}

void PaintController::CompleteRemainingPixel() {
  stopLoopingEffect();
  // Until a stroke has filled both pointers nothing is copied, though the sound has already been
  // stopped.
  if (!tex || !referenceTex) return;
  takeTextures();
  if (!tex || !referenceTex) return;
  // The two pictures are made the same size; should they differ, the common part is copied.
  const int w = std::min(tex->width, referenceTex->width), h = std::min(tex->height, referenceTex->height);
  // Copied row by row because each picture steps by its own width; one block copy would shear the
  // image if the widths differed.
  for (int j = 0; j < h; ++j)
    std::copy_n(&referenceTex->pixels[static_cast<size_t>(j) * static_cast<size_t>(referenceTex->width)], w,
                &tex->pixels[static_cast<size_t>(j) * static_cast<size_t>(tex->width)]);
  if (MeshRenderer* painted = texMR.get()) painted->color = Color::white();
  tex->apply();
}

GH_REGISTER(PaintController)

}  // namespace gh::game
