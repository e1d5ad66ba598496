// Software rendering of a draw list onto a memory surface.
#include "engine/backends/sdl/offscreen.h"

#include <SDL.h>

#include <memory>

#include "engine/backends/sdl/sdl_draw.h"
#include "engine/core/log.h"

namespace gh {

bool renderOffscreen(const DrawList& list, int w, int h, Texture& out, SoftwareDrawing drawing) {
  if (w <= 0 || h <= 0) return false;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surf) {
    logError(std::string("offscreen surface: ") + SDL_GetError());
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  if (!r) {
    logError(std::string("software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surf);
    return false;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  {
    // A fresh drawer per picture: screenshots are rare, and the textures belong to this
    // renderer only.
    SdlDraw draw(r, findDefaultFont(), SDL_PIXELFORMAT_RGBA32, drawing);
    draw.setTargetSurface(surf);
    draw.draw(list, 0, 0, w, h);
  }
  SDL_RenderPresent(r);
  out = Texture(w, h);
  SDL_LockSurface(surf);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const Color32*>(static_cast<const void*>(static_cast<const uint8_t*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch));
    std::copy_n(row, w, &out.pixels[static_cast<size_t>(h - 1 - y) * w]);
  }
  SDL_UnlockSurface(surf);
  for (auto& p : out.pixels) p.a = 255;  // the screen is opaque
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
  return true;
}

}  // namespace gh
