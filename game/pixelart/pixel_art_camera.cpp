// PixelArtCamera: see pixel_art_camera.h.
#include "game/pixelart/pixel_art_camera.h"

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "engine/tween/tween.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/painting_canvas.h"

namespace gh::game {

// Moves and zooms the camera over the picture from touch or mouse. Each frame update lets touch
// win over the mouse, adds the wheel's zoom and ends with applyDetail, so the grid and numbers
// match the zoom just set. One finger or a held button goes to PanCamera, two fingers go to
// ZoomCamera; lastPanPosition and lastZoomPositions carry the previous pointer places from frame
// to frame.
void PixelArtCamera::describe(Reflect<PixelArtCamera>& r) {
  r.field("pixelGrid", &PixelArtCamera::pixelGrid);
  r.field("TextCanvas", &PixelArtCamera::TextCanvas);
  r.field("painting", &PixelArtCamera::painting);
  r.staticField("PanSpeed", &PixelArtCamera::PanSpeed);
  r.staticField("ZoomSpeedTouch", &PixelArtCamera::ZoomSpeedTouch);
  r.staticField("ZoomSpeedMouse", &PixelArtCamera::ZoomSpeedMouse);
  r.method("PanCamera", &PixelArtCamera::PanCamera);
}

void PixelArtCamera::awake() { cam = CompRef<Camera>(NodeRef(node())); }

void PixelArtCamera::update() {
  InputState& in = world()->service<InputState>();
  if (in.touchCount() > 0) HandleTouch();
  else HandleMouse();
  ZoomCamera(in.wheel(), ZoomSpeedMouse);
  applyDetail();
}

void PixelArtCamera::applyDetail() {
  Camera* c = cam.get();
  PaintingCanvas* p = painting.get();
  SpriteRenderer* fill = p ? p->fillRenderer.get() : nullptr;
  if (!c || !fill) return;
  // A smaller orthographic size means a closer view, so the grid and numbers show only when zoomed
  // in past kDetailSize; further out the fill layer takes ColourByNumber::opacity instead of full
  // alpha.
  bool detail = c->orthographicSize < kDetailSize;
  if (Node* grid = pixelGrid.get()) grid->setActive(detail);
  if (Node* text = TextCanvas.get())
    if (auto* canvas = text->getComponent<Canvas>()) canvas->setEnabled(detail);
  fill->color.a = detail ? 1 : ColourByNumber::opacity;
}

void PixelArtCamera::HandleTouch() {
  InputState& in = world()->service<InputState>();
  if (in.touchCount() == 2) {
    Vec2 now[2] = {in.touch(0).position, in.touch(1).position};
    // The first frame of a pinch has nothing to compare with and only records the fingers. After
    // that, fingers going from 200 to 230 pixels apart give an offset of 30.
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
  // Forgets the pinch, so the next one does not measure against the old finger places and jump.
  wasZoomingLastFrame = false;
  if (in.touchCount() != 1) return;
  const Touch& t = in.touch(0);
  if (t.phase == TouchPhase::Began) {
    lastPanPosition = {t.position.x, t.position.y, 0};
    panFingerId = t.fingerId;
  } else if (t.phase == TouchPhase::Moved && t.fingerId == panFingerId) {
    Node* sel = world()->service<EventSystem>().selected();
    if (sel && sel->compareTag("ColorButton")) return;
    PanCamera({t.position.x, t.position.y, 0});
  }
}

void PixelArtCamera::HandleMouse() {
  InputState& in = world()->service<InputState>();
  Vec2 m = in.mousePosition();
  if (in.mouseButtonDown(0)) lastPanPosition = {m.x, m.y, 0};
  else if (in.mouseButton(0)) PanCamera({m.x, m.y, 0});
}

void PixelArtCamera::PanCamera(Vec3 p) {
  // Last minus current, so the camera goes against the pointer and the picture follows it: 100
  // pixels to the right on a screen 1000 wide moves the camera by -0.1 * PanSpeed.
  Vec2 step{lastPanPosition.x - p.x, lastPanPosition.y - p.y};
  // lastPanPosition stays as it was here, so slow small moves add up until they pass the
  // threshold.
  if (step.length() <= kPanStepPixels) return;
  Vec2 screen = world()->service<Screen>().size();
  if (screen.x <= 0 || screen.y <= 0) return;
  Vec3 move{step.x / screen.x * PanSpeed, step.y / screen.y * PanSpeed, 0};
  Vec3 at = node()->position() + move;
  // Keeps the camera's centre over the picture: a tempwidth of 32 allows x from -16 to 16.
  at.x = std::clamp(at.x, -ColourByNumber::tempwidth / 2, ColourByNumber::tempwidth / 2);
  at.y = std::clamp(at.y, -ColourByNumber::tempheight / 2, ColourByNumber::tempheight / 2);
  // The player's own pan wins over a glide of "where?".
  tween::stop(node(), TweenKind::Position);
  node()->setPosition(at);
  lastPanPosition = p;
}

void PixelArtCamera::ZoomCamera(float offset, float speed) {
  Camera* c = cam.get();
  // update calls this every frame, so a still wheel has to leave before the completion zoom is
  // stopped; only a real zoom by the player ends it.
  if (!c || offset == 0) return;
  ColourByNumber::stopCompletionZoomIn(node()->scene());
  // A positive offset zooms in when speed is positive. The outer limit is the larger of
  // ZoomBounds.y and widestSize, so widestSize can widen the range but not narrow it.
  c->orthographicSize = std::clamp(c->orthographicSize - offset * speed, ZoomBounds.x, std::max(ZoomBounds.y, widestSize));
}

GH_REGISTER(PixelArtCamera)

}  // namespace gh::game
