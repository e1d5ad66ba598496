// Where the pixel-art camera starts: the whole picture in view, in the band of the screen that
// no control covers (between the palette strip's top and the banner's bottom, clear of the
// columns of buttons at the sides), as large as that band allows, on any screen shape.
#pragma once
#include "engine/core/math.h"

namespace gh::game::pixelart {

/// The free band, in units of the scene's UI canvas (the screen is 1080 of them high at any
/// size; x runs from -540 × aspect to +540 × aspect).
struct FreeBand {
  float bottom = -340;      ///< the palette strip's top (-360) and a margin
  float top = 420;          ///< the banner's bottom (440) and a margin
  float sideMargin = 220;   ///< each side: the home, menu and brush buttons' column
};

inline constexpr float kUiHalfHeight = 540;  ///< UI canvas units from the screen's centre to its top

struct StartView {
  float orthographicSize = 0;
  Vec2 cameraCentre;  ///< world x, y of the camera
};

/// The view that shows a w x h picture (world units, one per pixel) centred at `boardCentre`
/// whole and as large as possible inside the band, on a screen of that aspect (width / height).
StartView fitPicture(Vec2 pictureSize, Vec2 boardCentre, float aspect, FreeBand band = {});

}  // namespace gh::game::pixelart
