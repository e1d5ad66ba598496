// CameraController: pan-free zoom for a perspective camera. A pinch moves the camera along
// its view axis (spreading the fingers moves it forward), its depth is kept within −100 and
// −5, and the numbers and grid show while it is closer than −50.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class CameraController : public Behaviour {
  GH_CLASS(CameraController, Behaviour)
 public:
  static void describe(Reflect<CameraController>& r);

  float perspectiveZoomSpeed = 0.5f;
  int TouchCount = 0;
  float zValue = 0;
  NodeRef pixelGrid;
  NodeRef TextCanvas;

  void update() override;
  void lateUpdate() override;

  static constexpr float kNearest = -5;
  static constexpr float kFarthest = -100;
  static constexpr float kDetailDepth = -50;
};

}  // namespace gh::game
