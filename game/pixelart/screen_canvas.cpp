// ScreenCanvas: see screen_canvas.h.
#include "game/pixelart/screen_canvas.h"

#include "engine/components/camera.h"
#include "engine/core/node.h"

namespace gh::game {

// Pins a node to the camera's x and y and rescales it from the scale captured in awake, so the
// scaling never compounds from frame to frame.
void ScreenCanvas::describe(Reflect<ScreenCanvas>& r) {
  r.field("camera", &ScreenCanvas::camera);
  r.field("referenceSize", &ScreenCanvas::referenceSize);
}

void ScreenCanvas::awake() {
  baseScale_ = node()->localScale();
  follow();
}

void ScreenCanvas::lateUpdate() { follow(); }

void ScreenCanvas::follow() {
  Camera* cam = camera.get();
  if (!cam || referenceSize <= 0) return;
  Vec3 c = cam->node()->position();
  node()->setPosition({c.x, c.y, node()->position().z});
  // At referenceSize 5.4, an orthographic size of 10.8 doubles the scene scale.
  node()->setLocalScale(baseScale_ * (cam->orthographicSize / referenceSize));
}

GH_REGISTER(ScreenCanvas)

}  // namespace gh::game
