// The grid over the pixels when zoomed in. GridMesh builds `gridExtent` div `cellSpacing` lines
// along its node's z axis and as many along its x axis, `cellSpacing` apart from 0 (the lines at
// `gridExtent` itself are not drawn), into the node's line mesh; the scene turns the node so
// that its z axis points up the screen. PixelGrid has the first GridMesh below it build its
// lines when the scene starts, fits it to the picture, and zooms the camera with the
// keyboard's vertical axis while the grid shows.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class GridMesh : public Behaviour {
  GH_CLASS(GridMesh, Behaviour)
 public:
  static void describe(Reflect<GridMesh>& r);

  int gridExtent = 10;
  int cellSpacing = 1;

  void UpdateGrid();
  /// The segments UpdateGrid builds: four points per k, lines (4k, 4k+1) and (4k+2, 4k+3).
  static std::vector<Vec3> gridPoints(int gridSize, int cellSize);
};

class PixelGrid : public Behaviour {
  GH_CLASS(PixelGrid, Behaviour)
 public:
  static void describe(Reflect<PixelGrid>& r);

  float zoomSpeed = 10;

  void start() override;
  void update() override;
  /// Sizes the grid to a picture of w x h pixels whose board is centred at `boardCentre`
  /// (world), its lines on the pixels' edges, and rebuilds it.
  void fitPicture(int w, int h, Vec3 boardCentre);

 private:
  GridMesh* firstMesh() const;
};

}  // namespace gh::game
