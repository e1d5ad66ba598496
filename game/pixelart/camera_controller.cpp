// CameraController: see camera_controller.h.
#include "game/pixelart/camera_controller.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"

namespace gh::game {

// Zooms a camera by pinch along its own forward axis and switches the number and grid nodes by
// depth. update moves the camera without a limit; lateUpdate, later in the frame, pulls the depth
// back into range and decides from the corrected value what shows.
void CameraController::describe(Reflect<CameraController>& r) {
  r.field("perspectiveZoomSpeed", &CameraController::perspectiveZoomSpeed);
  r.field("pixelGrid", &CameraController::pixelGrid);
  r.field("TextCanvas", &CameraController::TextCanvas);
  r.field("TouchCount", &CameraController::TouchCount);
  r.field("zValue", &CameraController::zValue);
}

void CameraController::update() {
  InputState& in = world()->service<InputState>();
  if (in.touchCount() == 2) {
    TouchCount = 2;
    const Touch& a = in.touch(0);
    const Touch& b = in.touch(1);
    // A frame counts only when both fingers moved, so turning about a resting finger does not
    // zoom.
    if (a.phase != TouchPhase::Moved || b.phase != TouchPhase::Moved) return;
    // Taking deltaPosition off gives the fingers' distance before this move. Spreading from 200 to
    // 220 makes delta -2, and the minus in the step below turns that into a move forward.
    float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    float now = (a.position - b.position).length();
    float delta = (before - now) / 10;
    Vec3 forward = node()->worldMatrix().transformVector({0, 0, 1}).normalized();
    node()->setPosition(node()->position() - forward * (delta * perspectiveZoomSpeed * time().deltaTime * 50));
  } else if (in.touchCount() == 1) {
    TouchCount = 1;
  }
}

void CameraController::lateUpdate() {
  Vec3 p = node()->position();
  // Depths are negative, so kFarthest is the lower bound: -120 becomes -100.
  zValue = std::clamp(p.z, kFarthest, kNearest);
  node()->setPosition({p.x, p.y, zValue});
  bool detail = zValue > kDetailDepth;
  if (Node* g = pixelGrid.get()) g->setActive(detail);
  if (Node* t = TextCanvas.get()) t->setActive(detail);
}

GH_REGISTER(CameraController)

}  // namespace gh::game
