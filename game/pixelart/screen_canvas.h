// ScreenCanvas: keeps a UI canvas still on the screen while the camera pans and zooms under
// it: late in every frame the node goes to the camera's position (its own depth kept) and
// takes its scene scale times the camera's orthographic size over `referenceSize`. The
// pixel-art scene's buttons and panels sit on one.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class Camera;
}

namespace gh::game {

class ScreenCanvas : public Behaviour {
  GH_CLASS(ScreenCanvas, Behaviour)
 public:
  static void describe(Reflect<ScreenCanvas>& r);

  CompRef<Camera> camera;
  /// The orthographic size at which the canvas has its scene scale.
  float referenceSize = 5.4f;

  void awake() override;
  void lateUpdate() override;
  void follow();

 private:
  Vec3 baseScale_{1, 1, 1};
};

}  // namespace gh::game
