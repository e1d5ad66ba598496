// Turns a frame's draw list into pixels on an SDL renderer: the window's in the desktop
// backend, a software renderer on a memory surface for headless screenshots.
//
// Each frame the list is first resolved into primitives in the target's pixels (filled
// rectangles, textured or plain quads with their texture's content id), which are compared with
// the last frame's: the backend then skips a frame in which nothing changed, and on a target
// that keeps its pixels (SDL's software renderer on the window surface) redraws only the
// merged rectangles that changed.
//
// Quads go through SDL_RenderGeometry, so rotation, scale and per-corner projection come out
// right; textures are uploaded once per version and dropped when their texture is gone. Text
// is rendered with SDL_ttf into a cached texture per (font, pixel size, string, wrap width) and
// tinted at draw time.
//
// On SDL's software renderer (no GPU, headless screenshots, the game's snapshots):
// - upright quads are blits planned in whole pixels when the frame is resolved (so a move of
//   less than a pixel is no change); pictures without a transparent texel are kept in the
//   target's pixel format and copied without blending, and the camera's clear is a plain fill.
//   A picture shown at another size, tinted or faded is drawn from a copy resampled to that
//   size with the tint multiplied in (only the part that shows); see-through copies are
//   blended by the affine blitter's four-pixel blend. Once the bottom of the list has stayed
//   the same for a while it is kept composed in a texture of its own, and a changed rectangle
//   starts from there, or from the topmost opaque picture covering it; a picture an opaque
//   copy above paints over wholly is left out. Quads that are turned, mirrored or shrink a picture
//   much are drawn onto the target surface by the affine blitter (affine_blit.h); what is
//   left (text turned, a quad seen in perspective, a pattern repeated) stays on triangles,
//   with their two triangles sharing the diagonal SDL's rasteriser handles fastest;
// - small pictures are uploaded with each texel repeated (its triangles stretch a texture over
//   N-1 texels), and large textured quads are cut into tiles (its texel arithmetic overflows on
//   big triangles and then samples wrong texels or reads outside the texture).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace gh {

class DrawList;

/// How SDL's software renderer draws. Exact draws every quad as two triangles that SDL keeps
/// as triangles: the reference the fast paths are checked against.
enum class SoftwareDrawing { Fast, Exact };

/// A rectangle of the renderer's target, in its pixels (y down).
struct TargetRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class SdlDraw {
 public:
  /// defaultFont: the .ttf used by labels without a font of their own. targetFormat: the SDL
  /// pixel format of what the renderer draws into (0: unknown), for pictures kept in it.
  SdlDraw(SDL_Renderer* renderer, std::string defaultFont, uint32_t targetFormat = 0,
          SoftwareDrawing drawing = SoftwareDrawing::Fast);
  ~SdlDraw();
  SdlDraw(const SdlDraw&) = delete;
  SdlDraw& operator=(const SdlDraw&) = delete;

  /// The surface a software renderer without a window draws into (SDL does not tell), so
  /// that quads can be drawn onto it directly; a window's renderer finds its own.
  void setTargetSurface(SDL_Surface* surface);
  /// Lets go now of the uploads of pictures that are gone (otherwise done every 120th
  /// frame), for a drawer used only now and then.
  void dropUnusedTextures();

  /// Draws every pass of the list into a viewport of that many pixels at (x, y) of the
  /// renderer's target (letterboxing is the caller's business).
  void draw(const DrawList& list, int x, int y, int widthPx, int heightPx);

  /// Resolves the frame into primitives and compares them with the last prepared frame.
  /// Returns whether the picture changed (always true for the first frame or a new viewport).
  bool prepare(const DrawList& list, int x, int y, int widthPx, int heightPx);
  /// Draws all of the prepared frame.
  void drawAll();
  /// Draws only the merged rectangles that changed since the last prepared frame, on a target
  /// that still holds that frame's picture; adds them to `drawn` when given. Returns the share
  /// of the viewport redrawn (0..1).
  double drawChanged(std::vector<TargetRect>* drawn = nullptr);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The Quicksand file the game's text uses, or empty when the font is not installed.
std::string findDefaultFont();

}  // namespace gh
