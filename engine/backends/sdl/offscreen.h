// Drawing a draw list into memory, without a window or a display: headless screenshots, the
// demo's pictures, and the game's own snapshots of a room.
#pragma once
#include "engine/backends/sdl/sdl_draw.h"
#include "engine/gfx/texture.h"

namespace gh {

class DrawList;

/// Renders the list at widthPx x heightPx with SDL's software renderer into out (rows bottom
/// up, like every Texture). False when SDL cannot make the surface. Exact drawing is the
/// reference the fast paths are compared with in the tests.
bool renderOffscreen(const DrawList& list, int widthPx, int heightPx, Texture& out,
                     SoftwareDrawing drawing = SoftwareDrawing::Fast);

}  // namespace gh
