// FindTheRest: see find_the_rest.h.
#include "game/pixelart/find_the_rest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/components/camera.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/pixelart/cell_groups.h"
#include "game/pixelart/cell_marks.h"
#include "game/pixelart/pixel_art_camera.h"
#include "game/pixelart/colour_by_number.h"
#include "game/ui/motion.h"

namespace gh::game {

// Helps the player find cells still to colour: a dot layer marks them while the view is wide, and
// after a spell without progress the camera moves to a remaining cell of the picked number and its
// patch flashes. pictureReady builds the dots from the controller's static labels, so it must run
// once those exist; cellColoured then erases dots one by one. update runs the idle clock and calls
// Where, which picks the cells, moves the camera and starts Flash.
void FindTheRest::describe(Reflect<FindTheRest>& r) {
  r.field("pulseMarks", &FindTheRest::pulseMarks);
  r.field("patternLayer", &FindTheRest::patternLayer);
  r.field("quietWhileShown", &FindTheRest::quietWhileShown);
  r.field("idleSeconds", &FindTheRest::idleSeconds);
  r.field("glideSeconds", &FindTheRest::glideSeconds);
  r.field("lookSize", &FindTheRest::lookSize);
  r.field("flashCells", &FindTheRest::flashCells);
  r.method("Where", &FindTheRest::Where);
}

namespace {
constexpr int kT = FindTheRest::kPatternTexels;

// Writes only the texture's pixels; the caller must apply them before the change shows.
void setDot(Texture& t, int x, int y, Color32 c) {
  // A dot of 2 x 2 texels in the middle of the cell's 4 x 4.
  for (int dy = 1; dy <= 2; ++dy)
    for (int dx = 1; dx <= 2; ++dx) t.setPixel32(x * kT + dx, y * kT + dy, c);
}
}  // namespace

void FindTheRest::pictureReady() {
  const int w = static_cast<int>(ColourByNumber::tempwidth), h = static_cast<int>(ColourByNumber::tempheight);
  idle_ = 0;
  lastCorrect_ = ColourByNumber::correctColors;
  if (Node* n = pulseMarks.get())
    if (auto* marks = n->getComponent<CellMarks>()) {
      marks->cells.clear();
      marks->columns = w;
      // Cell centres lie half a unit off the grid lines of a picture centred on its node: with w =
      // 10, column 0 is at x = -4.5.
      marks->origin = {0.5f - static_cast<float>(w) / 2, 0.5f - static_cast<float>(h) / 2};
    }
  // The loop reads label y * w + x, so it needs w * h labels; with fewer, no new pattern is built.
  if (w <= 0 || h <= 0 || ColourByNumber::TextsObj.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
  pattern = Texture::create(w * kT, h * kT);
  pattern->pointFilter = true;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const NumberLabel& l = ColourByNumber::TextsObj[static_cast<size_t>(y * w + x)];
      if (l.enabled && !l.text.empty()) setDot(*pattern, x, y, kDot);
    }
  pattern->apply();
  if (Node* n = patternLayer.get())
    if (auto* sr = n->getComponent<SpriteRenderer>()) sr->sprite = Sprite::fromTexture(pattern, kT, {0.5f, 0.5f});
}

// Does nothing until pictureReady has made the texture. Testing the cell's first texel is enough,
// as the texture holds whole cells.
void FindTheRest::cellColoured(int x, int y) {
  Texture* t = pattern.get();
  if (!t || !t->inBounds(x * kT, y * kT)) return;
  setDot(*t, x, y, {0, 0, 0, 0});
  // Uploads just the dot: with 4 texels to a cell, cell (3, 2) gives the 2 x 2 region at (13, 9).
  t->applyRegion({x * kT + 1, y * kT + 1, 2, 2});
}

void FindTheRest::update() {
  Camera* cam = mainCamera(*world());
  const bool complete = ColourByNumber::TotalColorsPixels > 0 && ColourByNumber::correctColors == ColourByNumber::TotalColorsPixels;
  // Set before the early return below, so that finishing the picture also hides the dots.
  if (Node* layer = patternLayer.get())
    layer->setActive(cam && !complete && cam->orthographicSize >= PixelArtCamera::kDetailSize);
  if (complete || ColourByNumber::TotalColorsPixels == 0) return;
  if (ColourByNumber::correctColors != lastCorrect_) {
    lastCorrect_ = ColourByNumber::correctColors;
    idle_ = 0;
  }
  // A panel still active but shrunk to almost nothing does not count as shown. While one is shown
  // the clock stays at zero, so the full wait begins again when it closes.
  for (auto& p : quietWhileShown)
    if (Node* panel = p.get(); panel && panel->activeInHierarchy() && panel->localScale().x > 0.01f) {
      idle_ = 0;
      return;
    }
  idle_ += time().deltaTime;
  // Where zeroes the clock, so without progress the hint comes again after another idleSeconds.
  if (idle_ >= idleSeconds) Where();
}

void FindTheRest::Where() {
  idle_ = 0;
  const int w = static_cast<int>(ColourByNumber::tempwidth), h = static_cast<int>(ColourByNumber::tempheight);
  Camera* cam = mainCamera(*world());
  Node* board = node();
  if (!cam || w <= 0 || h <= 0) return;
  // The camera's centre in cells of the picture.
  Vec3 local = board->inverseTransformPoint(cam->position());
  // The reverse of the cell-centre offset: with w = 10, local x = -4.5 gives column 0 and 0 gives
  // 4.5, midway between columns 4 and 5.
  Vec2 from{local.x + static_cast<float>(w) / 2 - 0.5f, local.y + static_cast<float>(h) / 2 - 0.5f};
  const std::string number = std::to_string(ColourByNumber::FinalTxtIndex);
  const int nearest = pixelart::nearestRemaining(ColourByNumber::TextsObj, w, h, number, from);
  if (nearest < 0) {
    SoundManager::PlayVFX("Sounds/Drop Brush");
    return;
  }
  SoundManager::PlayVFX("Sounds/Bell Transition");
  std::vector<int> cells;
  for (const auto& ring : pixelart::patchRings(ColourByNumber::TextsObj, w, h, nearest % w, nearest / w)) {
    for (int i : ring) {
      // The break leaves only the current ring, but each later ring then stops at its first cell,
      // so the total never passes flashCells.
      if (static_cast<int>(cells.size()) >= flashCells) break;
      cells.push_back(i);
    }
  }
  if (Node* n = pulseMarks.get())
    if (auto* marks = n->getComponent<CellMarks>()) {
      marks->cells = std::move(cells);
      marks->columns = w;
      marks->origin = {0.5f - static_cast<float>(w) / 2, 0.5f - static_cast<float>(h) / 2};
    }
  // The glide: the camera onto the cell (its depth kept), zooming in when the view is wider.
  Vec3 target = board->transformPoint({static_cast<float>(nearest % w) - static_cast<float>(w) / 2 + 0.5f,
                                       static_cast<float>(nearest / w) - static_cast<float>(h) / 2 + 0.5f, 0});
  Node* camNode = cam->node();
  target.z = camNode->position().z;
  if (motionReduced(*world())) {
    // Reduced motion: no glide, the view is simply there.
    tween::stop(camNode, TweenKind::Position);
    camNode->setPosition(target);
    if (cam->orthographicSize > lookSize)
      if (auto* controller = board->getComponent<ColourByNumber>()) controller->ChangeFieldView(lookSize);
  } else {
    tween::moveTo(camNode, {{"position", target}, {"time", glideSeconds}, {"easetype", "easeInOutQuad"}});
  }
  // Zooms in only: a view already at lookSize or closer keeps its size. The tween hands each value
  // to the controller's ChangeFieldView by name.
  if (cam->orthographicSize > lookSize && !motionReduced(*world()))
    if (auto* controller = board->getComponent<ColourByNumber>())
      tween::valueTo(controller->node(), {{"from", cam->orthographicSize},
                                          {"to", lookSize},
                                          {"time", glideSeconds},
                                          {"easetype", "easeInOutQuad"},
                                          {"onupdate", "ChangeFieldView"},
                                          {"onupdatetarget", controller->node()}});
  // Two flashes would write the same marks, and the older one would clear the new cells when it
  // ended.
  if (flash_) stopRoutine(flash_);
  flash_ = startRoutine(Flash());
}

Routine FindTheRest::Flash() {
  const float total = kFlashes * kFlashSeconds;
  for (float t = 0; t < total; t += time().deltaTime) {
    // Looked up again each frame, since the node may go away while the routine waits.
    Node* n = pulseMarks.get();
    auto* marks = n ? n->getComponent<CellMarks>() : nullptr;
    if (!marks) co_return;
    // Each flash rises and falls once; the squares swell a little at the top of it. With
    // reduced motion there are no flashes: the marks show once and fade away, unswollen.
    const bool still = motionReduced(*world());
    // Halfway through a flash s is 1, giving alpha 0.9 and size 1.3. With reduced motion, halfway
    // through the total s is 0.5, giving alpha 0.45 at size 1.
    const float s = still ? 1 - t / total
                          : std::sin(std::numbers::pi_v<float> * std::fmod(t, kFlashSeconds) / kFlashSeconds);
    // Read each frame, so picking another colour mid-flash recolours the marks.
    Color c = ColourByNumber::FinalColor;
    c.a = 0.9f * s;
    marks->color = c;
    marks->size = still ? 1 : 1 + 0.3f * s;
    co_await WaitFrame{};
  }
  if (Node* n = pulseMarks.get())
    if (auto* marks = n->getComponent<CellMarks>()) {
      marks->cells.clear();
      marks->color.a = 0;
    }
}

GH_REGISTER(FindTheRest)

}  // namespace gh::game
