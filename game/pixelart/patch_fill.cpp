// PatchFill: see patch_fill.h.
#include "game/pixelart/patch_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "game/audio/sound_manager.h"
#include "game/pixelart/cell_groups.h"
#include "game/pixelart/cell_marks.h"
#include "game/pixelart/colour_by_number.h"
#include "game/ui/motion.h"

namespace gh::game {

// Colours a patch over several frames. tapCell checks the tapped cell against the label list and
// the picked number, colours the first ring at once and queues the rest in fills_; update moves
// each queued fill on by elapsed time, and finishAll, which onDisable also runs, colours what is
// left. Both go through colourRings, which hands rings to ColourByNumber together with the texture
// found on the board's child 1.
void PatchFill::describe(Reflect<PatchFill>& r) {
  r.field("wiggleMark", &PatchFill::wiggleMark);
  r.field("spreadSeconds", &PatchFill::spreadSeconds);
  r.method("finishAll", &PatchFill::finishAll);
}

namespace {
Texture* progressLayer(const Node* board) {
  Node* layer = board ? board->child(1) : nullptr;
  auto* sr = layer ? layer->getComponent<SpriteRenderer>() : nullptr;
  return sr && sr->sprite ? sr->sprite->texture.get() : nullptr;
}
}  // namespace

bool PatchFill::tapCell(int x, int y) {
  Texture* progress = progressLayer(node());
  if (!progress) return false;
  const int w = progress->width, h = progress->height;
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  // Cells are numbered row by row: on a layer 32 wide, cell (3, 2) is 2 * 32 + 3 = 67. The labels
  // and the mark in wiggle are indexed the same way.
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
  if (i >= ColourByNumber::TextsObj.size()) return false;
  const NumberLabel& label = ColourByNumber::TextsObj[i];
  if (!label.enabled || label.text.empty()) return false;
  if (label.text != std::to_string(ColourByNumber::FinalTxtIndex)) {
    wiggle(x, y);
    return false;
  }
  Fill fill{pixelart::patchRings(ColourByNumber::TextsObj, w, h, x, y)};
  if (fill.rings.empty()) return false;
  if (fill.rings.size() == 1) {
    // One cell alone: coloured at once, as a tap on it is.
    colourRings(fill, 1);
    SoundManager::PlayVFX("Sounds/Pick");
    return true;
  }
  colourRings(fill, 1);  // the tapped cell answers in the same frame
  SoundManager::PlayVFX("Sounds/Pixel Art/Fill");
  fills_.push_back(std::move(fill));
  return true;
}

// fill.nextRing remembers how far the patch has got, so a call for rings already done colours
// nothing, and upTo may exceed the ring count.
void PatchFill::colourRings(Fill& fill, size_t upTo) {
  Texture* progress = progressLayer(node());
  upTo = std::min(upTo, fill.rings.size());
  if (!progress) {
    // Without a layer the rings count as done, so update can still drop the fill instead of
    // keeping it for good.
    fill.nextRing = upTo;
    return;
  }
  for (; fill.nextRing < upTo; ++fill.nextRing) ColourByNumber::colourCells(*progress, fill.rings[fill.nextRing]);
}

void PatchFill::update() {
  if (fills_.empty()) return;
  const float dt = time().deltaTime;
  for (Fill& f : fills_) {
    f.elapsed += dt;
    // Ring k is reached after k / (rings - 1) of the spread: the last ring at its end.
    const float share = spreadSeconds > 0 ? f.elapsed / spreadSeconds : 1;
    // With 5 rings and 0.3 s, 0.16 s gives a share of 0.53, floor(2.13) + 1 = 3, so rings 0 to 2
    // are due. A late frame may ask for more rings than there are; colourRings clamps that.
    const size_t reached = static_cast<size_t>(std::floor(share * static_cast<float>(f.rings.size() - 1))) + 1;
    colourRings(f, reached);
  }
  std::erase_if(fills_, [](const Fill& f) { return f.nextRing >= f.rings.size(); });
}

void PatchFill::finishAll() {
  for (Fill& f : fills_) colourRings(f, f.rings.size());
  fills_.clear();
}

void PatchFill::onDisable() { finishAll(); }

void PatchFill::wiggle(int x, int y) {
  SoundManager::PlayVFX("Sounds/Drop Brush");
  Node* n = wiggleMark.get();
  auto* marks = n ? n->getComponent<CellMarks>() : nullptr;
  Texture* progress = progressLayer(node());
  if (!marks || !progress) return;
  const int w = progress->width, h = progress->height;
  marks->columns = w;
  marks->origin = {0.5f - static_cast<float>(w) / 2, 0.5f - static_cast<float>(h) / 2};
  marks->cells = {y * w + x};
  // A second wrong tap ends the running shake first; otherwise two routines would write the same
  // offset, and the older one would clear the new cell's mark when it ended.
  if (wiggle_) stopRoutine(wiggle_);
  wiggle_ = startRoutine(Wiggle());
}

Routine PatchFill::Wiggle() {
  for (float t = 0; t < kWiggleSeconds; t += time().deltaTime) {
    // Looked up afresh after each wait, since the node may have gone between frames.
    Node* n = wiggleMark.get();
    auto* marks = n ? n->getComponent<CellMarks>() : nullptr;
    if (!marks) co_return;
    const float fade = 1 - t / kWiggleSeconds;
    // With reduced motion the mark stays still and only fades.
    const float amplitude = motionReduced(*world()) ? 0 : kWiggleAmplitude;
    marks->offset = {amplitude * fade * std::sin(2 * std::numbers::pi_v<float> * kWiggleHertz * t), 0};
    co_await WaitFrame{};
  }
  if (Node* n = wiggleMark.get())
    if (auto* marks = n->getComponent<CellMarks>()) {
      marks->cells.clear();
      marks->offset = {};
    }
}

GH_REGISTER(PatchFill)

}  // namespace gh::game
