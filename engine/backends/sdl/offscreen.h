// Drawing a draw list into memory, without a window or a display: headless screenshots, the
// demo's pictures, and the game's own snapshots of a room.
#pragma once
#include <memory>

#include "engine/backends/sdl/sdl_draw.h"
#include "engine/gfx/texture.h"

namespace gh {

class DrawList;

/// Renders the list at widthPx x heightPx with SDL's software renderer into out (rows bottom
/// up, like every Texture). False when SDL cannot make the surface. Exact drawing is the
/// reference the fast paths are compared with in the tests.
bool renderOffscreen(const DrawList& list, int widthPx, int heightPx, Texture& out,
                     SoftwareDrawing drawing = SoftwareDrawing::Fast);

/// A software drawer kept from one picture to the next (a backend's captures): its surface,
/// renderer and uploaded pictures stay, so that a second snapshot of a room uploads only the
/// pictures that changed. A picture can also be made over a few frames with prepare(), each
/// frame doing a bounded part (making the surface, uploading some of the pictures, drawing),
/// and then taken with takePrepared(): no single frame pays for all of it.
class OffscreenDrawer {
 public:
  /// A frame's share of the uploads: a full-screen picture, or a few smaller ones.
  static constexpr long kTexelsPerFrame = 1'200'000;

  explicit OffscreenDrawer(SoftwareDrawing drawing = SoftwareDrawing::Fast);
  ~OffscreenDrawer();
  OffscreenDrawer(const OffscreenDrawer&) = delete;
  OffscreenDrawer& operator=(const OffscreenDrawer&) = delete;

  /// As renderOffscreen, with what earlier pictures uploaded.
  bool render(const DrawList& list, int widthPx, int heightPx, Texture& out);
  /// One step of making the list's picture: the surface, then about budgetTexels texels of
  /// the pictures and labels not uploaded yet (at least one), then the drawing. True once the
  /// picture was drawn, in an earlier step, and waits for takePrepared(); also true when no
  /// surface can be made (takePrepared() then has nothing).
  bool prepare(const DrawList& list, int widthPx, int heightPx, long budgetTexels);
  /// The picture the steps drew, if one waits at that size (out keeps its buffer when it has
  /// that size). False when none waits.
  bool takePrepared(int widthPx, int heightPx, Texture& out);
  /// Called once a frame: once every picture it uploaded is gone (the room was left), the
  /// drawer lets go of everything, surface and buffers included, until the next picture.
  void releaseWhenUnused();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gh
