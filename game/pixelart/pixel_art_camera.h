// PixelArtCamera: the pixel-art camera's pan and zoom. One finger (or the mouse) pans, two fingers
// pinch to zoom and the mouse wheel zooms; the camera stays over the picture. Zoomed in
// (orthographic size below 20) the numbers and the grid show and the progress layer is
// opaque; zoomed out they hide and the progress layer lets the colour picture show through.
//
// On a desktop both ways work: fingers when there are any, else the mouse; the wheel always.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class Camera;
}

namespace gh::game {

class PaintingCanvas;

class PixelArtCamera : public Behaviour {
  GH_CLASS(PixelArtCamera, Behaviour)
 public:
  static void describe(Reflect<PixelArtCamera>& r);

  static inline float PanSpeed = 20;         ///< world units per full screen of travel
  static inline float ZoomSpeedTouch = 0.1f;  ///< size change per pixel of pinch
  static inline float ZoomSpeedMouse = 0.5f;  ///< size change per wheel notch
  static inline Vec2 ZoomBounds{2, 85};       ///< smallest and largest orthographic size
  /// Below this orthographic size the numbers and grid show.
  static constexpr float kDetailSize = 20;
  /// Steps of the pointer up to this many pixels do not pan.
  static constexpr float kPanStepPixels = 10;

  NodeRef pixelGrid;
  NodeRef TextCanvas;
  CompRef<Camera> cam;
  Vec3 lastPanPosition;
  int panFingerId = -1;
  bool wasZoomingLastFrame = false;
  Vec2 lastZoomPositions[2];
  CompRef<PaintingCanvas> painting;
  /// The widest view: ZoomBounds' largest size, or the size that shows a big picture whole
  /// (set by the colour-by-number controller for each picture).
  float widestSize = 85;

  void awake() override;
  void update() override;

  void HandleTouch();
  void HandleMouse();
  void PanCamera(Vec3 newPanPosition);
  void ZoomCamera(float offset, float speed);
  /// The detail view for the camera's size now (numbers, grid, progress layer alpha).
  void applyDetail();
};

}  // namespace gh::game
