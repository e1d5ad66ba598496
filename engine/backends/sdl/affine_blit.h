// Drawing a textured quad that is an affine image of its picture (turned, mirrored, sheared,
// enlarged or shrunk any amount) straight into a 32-bit SDL surface, for SDL's software
// renderer: its own triangles take several times as long for the same pixels, blended ones
// most of all.
//
// The pixels drawn are those whose centre lies inside the quad (left and top edges in, right
// and bottom edges out, so quads that share an edge share no pixel and leave no gap), each
// taking the nearest texel to where its centre falls on the picture: the sampling of SDL's
// triangles. Colour and alpha are modulated by the quad's colour; blending is "over"
// (destination alpha included), or a plain copy for opaque pictures.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace gh {

struct Texture;

/// Where a surface of four bytes a pixel keeps its channels: the bit shift of each byte.
/// Alpha is the byte the colour leaves free, whether or not the surface stores it.
struct TexelLayout {
  int r = 16, g = 8, b = 0, a = 24;
  bool operator==(const TexelLayout&) const = default;
};

/// The layout of a pixel format of four bytes a pixel and a byte a channel; false for any
/// other (16-bit, 10-bit channels, palettes), which the blitter leaves to SDL.
bool texelLayoutOf(const SDL_PixelFormat* format, TexelLayout& out);
bool texelLayoutOf(uint32_t format, TexelLayout& out);

/// A picture's texels packed in a target's layout, rows top-down (as SDL's textures run).
struct BlitTexels {
  int w = 0, h = 0;
  TexelLayout layout;
  std::vector<uint32_t> px;
};

/// The picture (rows bottom-up) in `layout`, top row first.
void makeBlitTexels(const Texture& picture, const TexelLayout& layout, BlitTexels& out);

/// A surface's pixels as a picture (rows bottom-up), so that what SDL made (a line of text)
/// can be drawn by the blitter too; null when SDL cannot convert them.
std::shared_ptr<Texture> pictureOfSurface(SDL_Surface* surface);

/// A quad to draw: corners in order around it in the surface's pixels (y down), texture
/// coordinates 0..1 (v down) at each corner, the colour it is modulated by.
struct AffineQuad {
  const BlitTexels* texels = nullptr;  // null: a plain colour
  SDL_FPoint p[4]{};
  SDL_FPoint uv[4]{};
  SDL_Color col{255, 255, 255, 255};
  bool blend = true;  // false: the texels are copied as they are (an opaque picture)
};

/// Whether the corners are an affine image of the texture rectangle the coordinates span:
/// both are parallelograms and the map of three corners takes the fourth where it belongs,
/// with the coordinates inside the picture. A quad seen in perspective is not.
bool isAffine(const SDL_FPoint p[4], const SDL_FPoint uv[4]);

/// Draws an affine quad into the surface, inside clip (and the surface). The surface must be
/// four bytes a pixel in `layout` and locked if it needs locking; the quad's texels in the
/// same layout.
void affineBlit(SDL_Surface* target, const TexelLayout& layout, const SDL_Rect& clip, const AffineQuad& quad);

/// A software renderer's side of the blitter: finds the surface the renderer draws into,
/// keeps each picture's texels in that surface's layout (made when first drawn, renewed when
/// the picture changes), and hands SDL its queued drawing before writing, so that what was
/// drawn before lies under the quad.
class AffineBlitter {
 public:
  /// The surface the renderer draws into when it has no window (a memory surface); with a
  /// window, its surface is used.
  void setSurface(SDL_Surface* surface) { surface_ = surface; }

  /// Draws the quad of `picture` (null: a plain colour) with the renderer's clip, straight
  /// onto its target (into a texture as the render target, through the pixels under the quad
  /// read and written back). False when it cannot (not affine, coordinates outside the
  /// picture, a scaled renderer, a target format it does not know): the caller draws it
  /// another way.
  /// `content` changes whenever the picture's pixels do.
  bool draw(SDL_Renderer* renderer, const std::shared_ptr<Texture>& picture, uint64_t content,
            const SDL_FPoint p[4], const SDL_FPoint uv[4], SDL_Color col, bool blend);

  /// Blends the rectangle src of pixels in `layout` (rows top-down, `pitch` bytes apart) over
  /// dst of the target, the same size, inside the renderer's clip: SDL's own blended copy
  /// takes about four times as long. False when it cannot (as for draw, or another layout).
  bool blendCopy(SDL_Renderer* renderer, const void* pixels, int pitch, const TexelLayout& layout, const SDL_Rect& src,
                 const SDL_Rect& dst);

 private:
  // Pixels of the renderer's target to write straight into: its surface, or for a texture as
  // the render target (a layer composed apart, whose pixels only SDL reaches) a surface of the
  // pixels under the area drawn, read from it and written back. Drawing subtracts the origin
  // and stays inside clip (both in the surface's pixels).
  struct Writable {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    uint32_t format = 0;
    TexelLayout layout;
    SDL_Rect clip{};    // the renderer's clip; empty: nothing of it can show
    SDL_Rect region{};  // into a texture: the part read
    int originX = 0, originY = 0;
    bool locked = false;
  };
  // The target, its layout and clip: false when it cannot be written directly.
  bool open(SDL_Renderer* renderer, Writable& w);
  // Ready to write the area (target pixels): SDL's queued drawing done, the surface locked or
  // the texture's pixels read.
  bool begin(SDL_Renderer* renderer, const SDL_Rect& area, Writable& w);
  // Unlocks the surface, or writes the pixels back into the texture.
  bool end(Writable& w);
  struct Cached {
    std::weak_ptr<Texture> owner;
    uint64_t content = 0;
    BlitTexels texels;
  };
  SDL_Surface* target(SDL_Renderer* renderer) const;
  const BlitTexels* texelsOf(const std::shared_ptr<Texture>& picture, uint64_t content, const TexelLayout& layout);

  SDL_Surface* surface_ = nullptr;
  std::unordered_map<const Texture*, Cached> cache_;
  std::vector<uint32_t> scratch_;  // the pixels under a quad drawn into a texture
  unsigned drawsSinceSweep_ = 0;
};

}  // namespace gh
