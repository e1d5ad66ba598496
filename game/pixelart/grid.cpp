// GridMesh and PixelGrid: see grid.h.
#include "game/pixelart/grid.h"

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/components/line_mesh.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "game/pixelart/colour_by_number.h"

namespace gh::game {

// Builds the line pattern over the picture's pixels and moves the camera's zoom with the vertical
// axis. PixelGrid drives a GridMesh found at or below its node: start builds the lines from the
// mesh's own fields, and fitPicture later overwrites those fields, moves the node and builds
// again. Changing the fields alone alters nothing on screen until UpdateGrid hands fresh points to
// the LineMesh.
void GridMesh::describe(Reflect<GridMesh>& r) {
  r.field("gridExtent", &GridMesh::gridExtent);
  r.field("cellSpacing", &GridMesh::cellSpacing);
  r.method("UpdateGrid", &GridMesh::UpdateGrid);
}

std::vector<Vec3> GridMesh::gridPoints(int gridSize, int cellSize) {
  std::vector<Vec3> pts;
  if (cellSize <= 0 || gridSize <= 0) return pts;
  // Integer division drops the remainder: extent 10 with spacing 3 gives n = 3, so lines at 0, 3
  // and 6, twelve points in all.
  int n = gridSize / cellSize;
  auto g = static_cast<float>(gridSize);
  pts.reserve(static_cast<size_t>(n) * 4);
  for (int k = 0; k < n; ++k) {
    auto at = static_cast<float>(k * cellSize);
    pts.push_back({at, 0, 0});
    pts.push_back({at, 0, g});
    pts.push_back({0, 0, at});
    pts.push_back({g, 0, at});
  }
  return pts;
}

void GridMesh::UpdateGrid() {
  LineMesh* lines = node()->getComponent<LineMesh>();
  if (!lines) lines = node()->addComponent<LineMesh>();
  lines->points = gridPoints(gridExtent, cellSpacing);
  lines->segments = true;
  lines->color = Color::black();
}

void PixelGrid::describe(Reflect<PixelGrid>& r) {
  r.field("zoomSpeed", &PixelGrid::zoomSpeed);
}

GridMesh* PixelGrid::firstMesh() const { return node()->getComponentInChildren<GridMesh>(true); }

void PixelGrid::start() {
  if (GridMesh* mesh = firstMesh()) mesh->UpdateGrid();
}

void PixelGrid::update() {
  float axis = world()->service<InputState>().verticalAxis();
  if (axis == 0) return;
  // Stopped first, or the zoom of a finished picture and the keyboard would both set the camera's
  // size.
  ColourByNumber::stopCompletionZoomIn(node()->scene());
  if (Camera* cam = mainCamera(*world())) cam->orthographicSize -= axis * time().deltaTime * zoomSpeed;
}

void PixelGrid::fitPicture(int w, int h, Vec3 boardCentre) {
  GridMesh* mesh = firstMesh();
  if (!mesh) return;
  // One square grid over the longer side (the pictures are square); its lines lie on the
  // pixels' left and bottom edges, the picture's own edge closes the last row and column.
  mesh->gridExtent = std::max(w, h);
  mesh->cellSpacing = 1;
  // Point 0 of the grid goes to the picture's lower left corner: 16 x 16 pixels centred on (0, 0)
  // put it at (-8, -8). The node keeps its own z.
  mesh->node()->setPosition({boardCentre.x - static_cast<float>(w) / 2, boardCentre.y - static_cast<float>(h) / 2,
                             mesh->node()->position().z});
  mesh->UpdateGrid();
}

GH_REGISTER(GridMesh)
GH_REGISTER(PixelGrid)

}  // namespace gh::game
