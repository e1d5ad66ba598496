// testPan: see test_pan.h.
#include "game/pixelart/test_pan.h"

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/textwritten.h"

namespace gh::game {

// Moves and zooms the camera from touch or mouse input, then switches the detail view to match.
// Each update takes one input path, which ends in PanCamera or ZoomCamera, and applyDetail runs
// last so that it sees this frame's size. Panning measures from lastPanPosition and pinching from
// lastZoomPositions, so both need a first frame that only records where the pointers are.
void testPan::describe(Reflect<testPan>& r) {
  r.field("gridmanager", &testPan::gridmanager);
  r.field("TextCanvas", &testPan::TextCanvas);
  r.field("painting", &testPan::painting);
  r.staticField("PanSpeed", &testPan::PanSpeed);
  r.staticField("ZoomSpeedTouch", &testPan::ZoomSpeedTouch);
  r.staticField("ZoomSpeedMouse", &testPan::ZoomSpeedMouse);
  r.method("PanCamera", &testPan::PanCamera);
}

void testPan::awake() { cam = CompRef<Camera>(NodeRef(node())); }

void testPan::update() {
  InputState& in = world()->service<InputState>();
  if (in.touchCount() > 0) HandleTouch();
  else HandleMouse();
  ZoomCamera(in.wheel(), ZoomSpeedMouse);
  applyDetail();
}

void testPan::applyDetail() {
  Camera* c = cam.get();
  PaintingScript* p = painting.get();
  SpriteRenderer* fill = p ? p->fillRenderer.get() : nullptr;
  if (!c || !fill) return;
  // The comparison is strict: at exactly 20 the view counts as zoomed out.
  bool detail = c->orthographicSize < kDetailSize;
  if (Node* grid = gridmanager.get()) grid->setActive(detail);
  if (Node* text = TextCanvas.get())
    if (auto* canvas = text->getComponent<Canvas>()) canvas->setEnabled(detail);
  fill->color.a = detail ? 1 : textwritten::opacity;
}

void testPan::HandleTouch() {
  InputState& in = world()->service<InputState>();
  if (in.touchCount() == 2) {
    Vec2 now[2] = {in.touch(0).position, in.touch(1).position};
    // The first frame of a pinch has no earlier distance to compare, so it only stores the
    // positions. Later, fingers spreading from 100 to 150 pixels apart shrink the size by 50 * 0.1
    // = 5.
    if (wasZoomingLastFrame) {
      float before = (lastZoomPositions[0] - lastZoomPositions[1]).length();
      float after = (now[0] - now[1]).length();
      ZoomCamera(after - before, ZoomSpeedTouch);
    }
    lastZoomPositions[0] = now[0];
    lastZoomPositions[1] = now[1];
    wasZoomingLastFrame = true;
    return;
  }
  // Any other finger count ends the pinch, so the next one does not compare against stale
  // positions.
  wasZoomingLastFrame = false;
  if (in.touchCount() != 1) return;
  const Touch& t = in.touch(0);
  if (t.phase == TouchPhase::Began) {
    lastPanPosition = {t.position.x, t.position.y, 0};
    panFingerId = t.fingerId;
  } else if (t.phase == TouchPhase::Moved && t.fingerId == panFingerId) {
    Node* sel = world()->service<EventSystem>().selected();
    // A drag that began on a palette button must not move the picture.
    if (sel && sel->compareTag("ColorButton")) return;
    PanCamera({t.position.x, t.position.y, 0});
  }
}

void testPan::HandleMouse() {
  InputState& in = world()->service<InputState>();
  Vec2 m = in.mousePosition();
  if (in.mouseButtonDown(0)) lastPanPosition = {m.x, m.y, 0};
  else if (in.mouseButton(0)) PanCamera({m.x, m.y, 0});
}

void testPan::PanCamera(Vec3 p) {
  Vec2 step{lastPanPosition.x - p.x, lastPanPosition.y - p.y};
  // lastPanPosition stays put for short steps, so a slow drag adds up until it passes the
  // threshold.
  if (step.length() <= kPanStepPixels) return;
  Vec2 screen = world()->service<Screen>().size();
  if (screen.x <= 0 || screen.y <= 0) return;
  // The step is old minus new, so the camera moves against the pointer and the picture follows it.
  // A drag of a tenth of the screen moves 2 units at PanSpeed 20.
  Vec3 move{step.x / screen.x * PanSpeed, step.y / screen.y * PanSpeed, 0};
  Vec3 at = node()->position() + move;
  at.x = std::clamp(at.x, -textwritten::tempwidth / 2, textwritten::tempwidth / 2);
  at.y = std::clamp(at.y, -textwritten::tempheight / 2, textwritten::tempheight / 2);
  node()->setPosition(at);
  lastPanPosition = p;
}

void testPan::ZoomCamera(float offset, float speed) {
  Camera* c = cam.get();
  // A zero offset must return before the stop below, because update passes the wheel every frame
  // and would otherwise end the completion zoom at once.
  if (!c || offset == 0) return;
  textwritten::stopCompletionZoomIn(node()->scene());
  c->orthographicSize = std::clamp(c->orthographicSize - offset * speed, ZoomBounds.x, ZoomBounds.y);
}

GH_REGISTER(testPan)

}  // namespace gh::game
