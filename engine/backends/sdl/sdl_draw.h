// Turns a frame's draw list into pixels on an SDL renderer: the window's in the desktop
// backend, a software renderer on a memory surface for headless screenshots.
//
// Quads (sprites, UI images, mesh quads, particles) and text go through SDL_RenderGeometry,
// so rotation, scale and per-corner projection come out right; textures are uploaded once
// per version and dropped when their texture is gone. Text is rendered with SDL_ttf into a
// cached texture per (font, pixel size, string, wrap width) and tinted at draw time.
//
// On SDL's software renderer (headless screenshots, the game's snapshots) two of its limits
// are worked around: small pictures are uploaded with each texel repeated (it stretches a
// texture over N-1 texels), and large textured quads are cut into tiles (its texel arithmetic
// overflows on big triangles and then samples wrong texels or reads outside the texture).
#pragma once
#include <memory>
#include <string>

struct SDL_Renderer;

namespace gh {

class DrawList;

class SdlDraw {
 public:
  /// defaultFont: the .ttf used by labels without a font of their own.
  SdlDraw(SDL_Renderer* renderer, std::string defaultFont);
  ~SdlDraw();
  SdlDraw(const SdlDraw&) = delete;
  SdlDraw& operator=(const SdlDraw&) = delete;

  /// Draws every pass of the list into a viewport of that many pixels at (x, y) of the
  /// renderer's target (letterboxing is the caller's business).
  void draw(const DrawList& list, int x, int y, int widthPx, int heightPx);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The Quicksand file the game's text uses, or empty when the font is not installed.
std::string findDefaultFont();

}  // namespace gh
