// NumberLabels: see number_labels.h.
#include "game/pixelart/number_labels.h"

#include <algorithm>
#include <cmath>

#include "engine/components/camera.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"

namespace gh::game {

// Draws the digits, and if wanted the shapes, of the labels the main camera can see. emitDraw
// turns the camera's view into a range of columns and rows, then adds one quad per digit and lets
// emitShape add the corner shape. labelAtPixel reads the same borrowed list without a camera, so
// it also answers for labels outside the view. The owner must set `labels`, `columns` and `rows`
// to match before anything is drawn.
void NumberLabels::describe(Reflect<NumberLabels>& r) {
  r.field("glyphs", &NumberLabels::glyphs);
  r.field("fontSize", &NumberLabels::fontSize);
  r.field("digitWidth", &NumberLabels::digitWidth);
  r.field("shapes", &NumberLabels::shapes);
  r.field("showShapes", &NumberLabels::showShapes);
  r.field("shapeSize", &NumberLabels::shapeSize);
  r.field("sortingOrder", &NumberLabels::sortingOrder);
}

void NumberLabels::emitDraw(DrawContext& ctx) const {
  lastDrawn = 0;
  if (!enabled() || !ctx.uiVisible || ctx.raycastOnly || !labels || !glyphs || !glyphs->texture) return;
  // The loops below index the list unchecked, so a list shorter than the grid draws nothing at
  // all.
  if (columns <= 0 || rows <= 0 || labels->size() < static_cast<size_t>(columns) * static_cast<size_t>(rows)) return;
  World* w = world();
  Camera* cam = w ? mainCamera(*w) : nullptr;
  if (!cam) return;

  // The camera's view, brought into the labels' local space (the canvas is neither rotated
  // nor mirrored, so the corners' box is the view).
  const Mat4& toWorld = node()->worldMatrix();
  Mat4 toLocal = toWorld.inverse();
  float depth = std::abs(toWorld.translation().z - cam->position().z);
  Vec2 half = cam->halfExtents(depth, cam->aspect());
  Vec3 c = cam->position();
  Vec3 a = toLocal.transformPoint({c.x - half.x, c.y - half.y, 0});
  Vec3 b = toLocal.transformPoint({c.x + half.x, c.y + half.y, 0});
  float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x), minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  // Label centres lie on whole steps from `origin` and their cells reach half a unit further, so
  // one extra cell a side keeps labels cut by the screen's edge. With origin.x 0.5 and a view from
  // 2.3 to 6.3, x0 = floor(0.8) = 0 and x1 = ceil(6.8) = 7, then clamped to the grid.
  int x0 = std::max(0, static_cast<int>(std::floor(minX - origin.x - 1)));
  int x1 = std::min(columns - 1, static_cast<int>(std::ceil(maxX - origin.x + 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY - origin.y - 1)));
  int y1 = std::min(rows - 1, static_cast<int>(std::ceil(maxY - origin.y + 1)));
  if (x0 > x1 || y0 > y1) return;

  const Sprite& atlas = *glyphs;
  float tw = static_cast<float>(atlas.texture->width), th = static_cast<float>(atlas.texture->height);
  float cell = atlas.w / 10;
  float v0 = atlas.y / th, v1 = (atlas.y + atlas.h) / th;
  float halfH = fontSize / 2;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const NumberLabel& l = (*labels)[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
      if (!l.enabled || l.text.empty()) continue;
      float cx = origin.x + static_cast<float>(x), cy = origin.y + static_cast<float>(y);
      const bool shape = showShapes && shapes && shapes->texture;
      // With a shape in the cell's upper right corner the number moves a little left.
      float left = cx - digitWidth * static_cast<float>(l.text.size()) / 2 - (shape ? shapeSize / 3 : 0);
      // The shape sits just inside the corner: at size 0.3 its centre is 0.32 from the cell's
      // centre and its edge 0.47, short of the cell's border at 0.5.
      if (shape) emitShape(ctx, toWorld, l, cx + 0.5f - shapeSize * 0.6f, cy + 0.5f - shapeSize * 0.6f);
      for (char ch : l.text) {
        if (ch < '0' || ch > '9') continue;
        int d = ch - '0';
        DrawCommand& q = ctx.add(DrawKind::Quad, *node(), ctx.uiSortingOrder + sortingOrder);
        q.transform = toWorld;
        q.rectMin = {left, cy - halfH};
        q.rectMax = {left + digitWidth, cy + halfH};
        q.color = l.color;
        q.texture = atlas.texture;
        // Each digit takes a tenth of the atlas: with a sprite 100 wide at x 0 in a texture 100
        // wide, digit 3 spans u 0.3 to 0.4.
        q.uvMin = {(atlas.x + cell * static_cast<float>(d)) / tw, v0};
        q.uvMax = {(atlas.x + cell * static_cast<float>(d + 1)) / tw, v1};
        left += digitWidth;
      }
      // Counts labels, not quads: a two-digit number adds one.
      ++lastDrawn;
    }
  }
}

bool NumberLabels::labelAtPixel(int x, int y, PictureLabel& out) const {
  // Negative pixels must go before the division, which rounds towards zero and would turn -1 / 4
  // into cell 0.
  if (!labels || columns <= 0 || rows <= 0 || x < 0 || y < 0) return false;
  const int p = std::max(1, pixelsPerLabel);
  const int cx = x / p, cy = y / p;
  // With 4 pixels a label and 10 columns, pixel (9, 5) falls in cell (2, 1), index 12. A hidden or
  // empty label still returns true, with the last field of `out` false; only a place outside the
  // grid returns false and leaves `out` as it was.
  const size_t i = static_cast<size_t>(cy) * static_cast<size_t>(columns) + static_cast<size_t>(cx);
  if (cx >= columns || cy >= rows || i >= labels->size()) return false;
  const NumberLabel& l = (*labels)[i];
  out = PictureLabel{l.text, l.color, l.enabled && !l.text.empty()};
  return true;
}

void NumberLabels::emitShape(DrawContext& ctx, const Mat4& toWorld, const NumberLabel& l, float cx, float cy) const {
  int k = 0;
  for (char ch : l.text)
    if (ch >= '0' && ch <= '9') k = k * 10 + (ch - '0');
  // Ten shapes serve all numbers by their last digit, so 2 and 12 share one. `shapes` and its
  // texture are used unchecked here; emitDraw tests both before it calls.
  k %= 10;
  const Sprite& atlas = *shapes;
  const float tw = static_cast<float>(atlas.texture->width), th = static_cast<float>(atlas.texture->height);
  const float cell = atlas.w / 10;
  const float half = shapeSize / 2;
  DrawCommand& q = ctx.add(DrawKind::Quad, *node(), ctx.uiSortingOrder + sortingOrder);
  q.transform = toWorld;
  q.rectMin = {cx - half, cy - half};
  q.rectMax = {cx + half, cy + half};
  q.color = l.color;
  q.texture = atlas.texture;
  q.uvMin = {(atlas.x + cell * static_cast<float>(k)) / tw, atlas.y / th};
  q.uvMax = {(atlas.x + cell * static_cast<float>(k + 1)) / tw, (atlas.y + atlas.h) / th};
}

GH_REGISTER(NumberLabels)

}  // namespace gh::game
