// The start view: see start_view.h.
#include "game/pixelart/start_view.h"

#include <algorithm>

namespace gh::game::pixelart {

StartView fitPicture(Vec2 pictureSize, Vec2 boardCentre, float aspect, FreeBand band) {
  // A world unit is kUiHalfHeight / size UI units tall and wide, so the picture's side h takes
  // h × kUiHalfHeight / size units: the size that makes it fill the band's height, or its width.
  const float bandHeight = std::max(1.0f, band.top - band.bottom);
  const float bandWidth = std::max(1.0f, 2 * (kUiHalfHeight * std::max(aspect, 0.1f) - band.sideMargin));
  StartView v;
  v.orthographicSize = std::max(pictureSize.y * kUiHalfHeight / bandHeight, pictureSize.x * kUiHalfHeight / bandWidth);
  // The picture's centre goes to the band's centre, which sits a little above the screen's.
  const float bandCentre = (band.top + band.bottom) / 2;
  v.cameraCentre = {boardCentre.x, boardCentre.y - bandCentre * v.orthographicSize / kUiHalfHeight};
  return v;
}

}  // namespace gh::game::pixelart
