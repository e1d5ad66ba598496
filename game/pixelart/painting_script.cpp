// PaintingScript: taps, brush mode, menu, settings, saving and leaving. See painting_script.h.
#include "game/pixelart/painting_script.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/ray.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/components/toggle.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/ads/advert_overlay.h"
#include "game/audio/sounds_manager.h"
#include "game/pixelart/pixel_scene.h"
#include "game/pixelart/test_pan.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace fs = std::filesystem;

// Turns pointer input into coloured pixels and runs the scene's menu, settings and saving.
// startPaint has to come first, as it finds the texture the rest works on. update then sends a
// short tap to DoPaint when it is released, or calls DoBrushPaint each frame while BrushEnable is
// set; both find the pixel with GetSpritePixelColorUnderMousePointer and end in Brush. BrushEnable
// also decides whether the pan script is enabled. Saving runs from saveMyProgress to
// saveTempImage, which writes that same texture and leaves the scene if it succeeds.
void PaintingScript::describe(Reflect<PaintingScript>& r) {
  r.field("ImageBoard", &PaintingScript::ImageBoard);
  r.field("brushes", &PaintingScript::brushes);
  r.field("arrows", &PaintingScript::arrows);
  r.field("daynighticons", &PaintingScript::daynighticons);
  r.field("MenuPanel", &PaintingScript::MenuPanel);
  r.field("brushIcon", &PaintingScript::brushIcon);
  r.field("brushButton", &PaintingScript::brushButton);
  r.field("toggle_Controls", &PaintingScript::toggle_Controls);
  r.field("SettingPanel", &PaintingScript::SettingPanel);
  r.field("ArrowIcon", &PaintingScript::ArrowIcon);
  r.field("toast", &PaintingScript::toast);
  r.field("paintArea", &PaintingScript::paintArea);
  r.field("BrushEnable", &PaintingScript::BrushEnable);
  r.field("LongPress_BrushButton", &PaintingScript::LongPress_BrushButton);
  r.field("timeCheck", &PaintingScript::timeCheck);
  r.field("daynight", &PaintingScript::daynight);
  r.field("TouchDeltaPos", &PaintingScript::TouchDeltaPos);
  r.staticField("textureSaving", &PaintingScript::textureSaving);
  r.method("startPaint", &PaintingScript::startPaint);
  r.method("ToggleBrsuh", &PaintingScript::ToggleBrsuh);
  r.method("ToggleMenu", &PaintingScript::ToggleMenu);
  r.method("shareImage", &PaintingScript::shareImage);
  r.method("SaveImageToGallery", &PaintingScript::SaveImageToGallery);
  r.method("DayNightToggle", &PaintingScript::DayNightToggle);
  r.method("showSettingPanel", &PaintingScript::showSettingPanel);
  r.method("SetControl", &PaintingScript::SetControl);
  r.method("saveMyProgress", &PaintingScript::saveMyProgress);
  r.method("saveTempImage", &PaintingScript::saveTempImage);
  r.method("AnimatePanelOpen", &PaintingScript::AnimatePanelOpen);
  r.method("AnimatePanelClose", &PaintingScript::AnimatePanelClose);
}

// ---------------------------------------------------------------- start

void PaintingScript::startPaint() {
  // The flag is static and outlives the scene, and a finished save leaves it set, so each visit
  // has to clear it before it can save.
  textureSaving = false;
  panning_script = pixelart::refTo(pixelart::findInScene<testPan>(node()->scene()));
  if (testPan* pan = panning_script.get())
    if (auto* cam = pan->node()->getComponent<Camera>()) dayBackground_ = cam->backgroundColor;
  // The board's second child carries the layer the player colours. If any link is missing the
  // pointers stay null, and painting and saving turn the request down later.
  Node* board = ImageBoard.get();
  fillRenderer = CompRef<SpriteRenderer>(board ? board->child(1) : nullptr);
  SpriteRenderer* fill = fillRenderer.get();
  FillSprite = fill ? fill->sprite : nullptr;
  fillTexture = FillSprite ? FillSprite->texture : nullptr;
  Preferences& prefs = services(*world()).prefs();
  // Opens the settings by itself once; the stored 1 keeps them closed at the start of later
  // visits.
  if (prefs.getInt(kPrefInitialControlDemo, 0) == 0) {
    if (Node* panel = SettingPanel.get()) tween::scaleTo(panel, {{"scale", Vec3::one()}, {"time", kSettingsSeconds}});
    prefs.setInt(kPrefInitialControlDemo, 1);
  }
  assignControl();
}

// Brings the button and both toggles in line with the stored choice, where 1, also the default,
// means hold to brush. The toggles are set without notice so that writing them back does not count
// as a new choice by the player.
void PaintingScript::assignControl() {
  LongPress_BrushButton = services(*world()).prefs().getInt(kPrefBrushControl, 1) == 1;
  if (Node* b = brushButton.get()) b->setActive(!LongPress_BrushButton);
  if (!toggle_Controls.empty())
    if (Toggle* t = toggle_Controls[0].get()) t->setIsOnWithoutNotify(LongPress_BrushButton);
  if (toggle_Controls.size() > 1)
    if (Toggle* t = toggle_Controls[1].get()) t->setIsOnWithoutNotify(!LongPress_BrushButton);
}

// ---------------------------------------------------------------- every frame

void PaintingScript::update() {
  InputState& in = world()->service<InputState>();
  if (AdvertOverlay::backKeyForScene(*world())) saveMyProgress();
  // Comes before the release is handled below: when a held finger lifts, BrushEnable is already
  // false again, so that frame goes through the tap test and not through DoBrushPaint.
  if (LongPress_BrushButton) LongPressControl();
  if (in.pointerDown()) {
    TDownPos = in.pointerPosition();
    // Where the press began is kept for the whole press; pressOnControl relies on it after the
    // pointer has moved on.
    pressOnPicture_ = overPaintArea(TDownPos);
    pinchedThisPress_ = false;
    enablePainting = true;
  }
  // Stays set until the next press, so the last finger lifting after a pinch does not colour a
  // pixel. It follows the reset above so that two fingers landing in the same frame still count.
  if (in.touchCount() >= 2) pinchedThisPress_ = true;
  if (!in.pointerDown() && in.pointerUp()) {
    ondownpaint = true;
    TUpPos = in.pointerPosition();
    TouchDeltaPos = (TUpPos - TDownPos).length();
    if (!BrushEnable && !pinchedThisPress_) DoPaint();
    enablePainting = false;
  }
  if (BrushEnable) DoBrushPaint();
}

void PaintingScript::lateUpdate() {
  // DoPaint and DoBrushPaint clear the flag during update; this sets it again at the end of a
  // release frame.
  if (world()->service<InputState>().pointerUp()) ondownpaint = true;
}

namespace {
/// One pointer on the screen: exactly one finger, or the mouse button without fingers.
bool onePointer(const InputState& in) {
  return in.touchCount() == 1 || (in.touchCount() == 0 && in.pointerHeld());
}
}  // namespace

// Switches the brush on after the pointer has rested near its press point for kHoldFrames frames,
// and off on release. The count is in frames, not seconds. Moving beyond the slop pauses the count
// without resetting it, and a second finger pauses it too.
void PaintingScript::LongPressControl() {
  InputState& in = world()->service<InputState>();
  if (in.pointerDown()) {
    Vec2 p = in.pointerPosition();
    touch_position = {p.x, p.y, 0};
  }
  if (in.pointerHeld() && onePointer(in)) {
    Vec2 p = in.pointerPosition();
    if ((p - Vec2{touch_position.x, touch_position.y}).length() < kHoldSlopPixels) {
      ++timeCheck;
      // Testing BrushEnable makes OnBrsuh, and its sound, happen once per hold although the count
      // goes on rising.
      if (timeCheck >= kHoldFrames && !BrushEnable) OnBrsuh();
    }
  }
  if (in.pointerUp()) {
    touch_position = {};
    OffBrsuh();
    timeCheck = 0;
  }
}

void PaintingScript::OnBrsuh() {
  BrushEnable = true;
  // With panning off, dragging the finger colours pixels and leaves the camera where it is.
  if (testPan* pan = panning_script.get()) pan->setEnabled(false);
  if (Node* icon = brushIcon.get()) icon->setActive(true);
  SoundsManager::PlayVFX("Sounds/Pick");
}

void PaintingScript::OffBrsuh() {
  BrushEnable = false;
  if (testPan* pan = panning_script.get()) pan->setEnabled(true);
  if (Node* icon = brushIcon.get()) icon->setActive(false);
}

void PaintingScript::ToggleBrsuh(Node* icon) {
  SoundsManager::PlayVFX("Sounds/Click");
  BrushEnable = !BrushEnable;
  if (testPan* pan = panning_script.get()) pan->setEnabled(!BrushEnable);
  // Sprite 1 stands for the brush being on, sprite 0 for off; a missing icon or sprite leaves the
  // picture alone but the mode still changes.
  size_t which = BrushEnable ? 1 : 0;
  if (Image* img = icon ? icon->getComponent<Image>() : nullptr)
    if (which < brushes.size() && brushes[which]) img->sprite = brushes[which];
}

bool PaintingScript::pressOnControl() const {
  // The press selected a button or toggle (a palette colour, a menu button), or landed on a
  // panel: it was meant for the UI, not for the picture beneath it.
  if (!pressOnPicture_) return true;
  Node* sel = world()->service<EventSystem>().selected();
  return sel && (sel->compareTag("ColorButton") || sel->getComponent<Button>() || sel->getComponent<Toggle>());
}

bool PaintingScript::overPaintArea(Vec2 screen) const {
  Node* area = paintArea.get();
  // The area itself must be what the raycast returns, so anything else hit at that point blocks
  // painting. Without an area set, the whole screen counts.
  return !area || world()->service<EventSystem>().raycast(screen) == area;
}

void PaintingScript::DoPaint() {
  // A tap needs a press that update has seen and a pointer that ended less than kTapSlopPixels
  // from where it went down, which keeps drags from colouring.
  if (!(enablePainting && ondownpaint && TouchDeltaPos < kTapSlopPixels)) return;
  TouchDeltaPos = 2;
  Color color;
  Vec2 position;
  if (!GetSpritePixelColorUnderMousePointer(fillRenderer.get(), world()->service<InputState>().pointerPosition(), color,
                                            position)) {
    logInfo("Error getting color.");
  } else if (!pressOnControl()) {
    // Brush returns no result, so the counter before and after tells whether the colour was right:
    // it rises for a correct pixel, and that picks the sound.
    int before = textwritten::correctColors;
    Brush(position, position);
    SoundsManager::PlayVFX(textwritten::correctColors > before ? "Sounds/Pick" : "Sounds/Drop Brush");
  }
  ondownpaint = false;
}

void PaintingScript::DoBrushPaint() {
  InputState& in = world()->service<InputState>();
  if (onePointer(in)) {
    Color color;
    Vec2 position;
    Vec2 at = in.pointerPosition();
    // The paint area is tested again at the current position, since a stroke that began on the
    // picture can slide over a button or panel.
    if (GetSpritePixelColorUnderMousePointer(fillRenderer.get(), at, color, position) && !pressOnControl() &&
        overPaintArea(at))
      Brush(position, position);
  }
  ondownpaint = false;
}

void PaintingScript::Brush(Vec2 p1, Vec2) {
  // The position is already a whole pixel, so the casts lose nothing. The second point is unused.
  if (Texture* t = fillTexture.get()) textwritten::colourPixel(*t, static_cast<int>(p1.x), static_cast<int>(p1.y));
}

// Finds the texture pixel under a screen point by sending a ray from the camera to the plane of
// the picture. On false, color and position are left as the caller had them, so they may be used
// only after true.
bool PaintingScript::GetSpritePixelColorUnderMousePointer(SpriteRenderer* spriteRenderer, Vec2 screen, Color& color,
                                                          Vec2& position) {
  Camera* cam = mainCamera(*world());
  if (!cam) return false;
  Vec3 vp = cam->screenToViewport({screen.x, screen.y, 0});
  if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return false;
  Ray ray = cam->viewportPointToRay({vp.x, vp.y});
  if (!spriteRenderer || !spriteRenderer->sprite || !spriteRenderer->sprite->texture) return false;
  const Sprite& s = *spriteRenderer->sprite;
  const Mat4& canvas = node()->worldMatrix();
  float t = 0;
  // The plane goes through this node, facing along its z axis; meeting it with the ray gives the
  // right point at whatever distance the camera stands.
  if (!intersectPlane(ray, canvas.translation(), canvas.transformVector({0, 0, 1}).normalized(), t)) return false;
  Vec3 local = spriteRenderer->node()->inverseTransformPoint(ray.at(t));
  const Texture& tex = *s.texture;
  // Local 0 is the middle of the texture, so half its size is added. With 1 pixel per unit and a
  // width of 32, x = 3.2 becomes 19.2 and then pixel 19.
  int px = static_cast<int>(local.x * s.pixelsPerUnit + static_cast<float>(tex.width) * 0.5f);
  int py = static_cast<int>(local.y * s.pixelsPerUnit + static_cast<float>(tex.height) * 0.5f);
  // The sprite may cover only part of its texture; its far edges are excluded, so the first pixel
  // past it does not count.
  if (px < 0 || py < 0 || px < s.x || py < s.y || px >= std::floor(s.x + s.w) || py >= std::floor(s.y + s.h)) return false;
  color = tex.getPixel(px, py);
  position = {static_cast<float>(px), static_cast<float>(py)};
  return true;
}

// ---------------------------------------------------------------- saving and leaving

bool PaintingScript::SaveTextureToFile(const fs::path& path, const Texture& texture, std::string* error) {
  std::vector<uint8_t> png = encodePng(texture, error);
  // An empty result means encoding failed; stopping here leaves an earlier file at that path
  // untouched.
  if (png.empty()) return false;
  return writeFileAtomically(path, png.data(), png.size(), error);
}

bool PaintingScript::SaveTempImage(const Texture& texture, std::string fileName, std::string_view fileType,
                                   std::string_view folderName, const fs::path& dataPath, std::string* error) {
  std::erase(fileName, ' ');
  const char* ext = fileType == "png" ? ".png" : ".jpg";
  fs::path folder = dataPath / std::string(folderName);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    // create_directories also returns false when the folder already exists, for instance because
    // it appeared after the first test, so only a folder that is still absent counts as a failure.
    if (!fs::create_directories(folder, ec) && !fs::is_directory(folder)) {
      if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
      return false;
    }
    logInfo("Directry SucessFully Created");
  }
  return SaveTextureToFile(folder / (fileName + ext), texture, error);
}

void PaintingScript::saveMyProgress() {
  // The back key and the menu both lead here; the flag stops a second save from starting while the
  // first one waits for its frame.
  if (textureSaving) return;
  startRoutine(saveTempImage());
  textureSaving = true;
}

Routine PaintingScript::saveTempImage() {
  co_await WaitFrame{};
  Application* app = services(*world()).application;
  Texture* tex = fillTexture.get();
  // Holds the first thing found missing. It must be empty before the texture is dereferenced,
  // which the && below ensures.
  std::string error = !app ? "no data folder" : (!tex ? "no progress layer" : "");
  bool saved = error.empty() &&
               SaveTempImage(*tex, std::to_string(TextureListNew::selectedimage) + "grey", "png",
                             TextureListNew::selectedCategory, app->persistentDataPath(), &error);
  if (!saved) {
    // The scene stays, so nothing coloured is lost from the screen; further saves wait for the
    // next visit, when the player can try again.
    logWarning("PaintingScript: the picture was not saved: " + error);
    startRoutine(ShowToast(kSaveFailedToast));
    co_return;
  }
  // Reached only once the file is written, so leaving cannot drop unsaved colours.
  world()->service<SceneManager>().unloadScene(kScenePixelart);
}

// The text is taken by value because the routine can outlive the caller's string.
Routine PaintingScript::ShowToast(std::string text) {
  Node* t = toast.get();
  if (!t) co_return;
  if (Node* label = t->child(0))
    if (auto* txt = label->getComponent<Text>()) txt->text = std::move(text);
  t->setActive(true);
  co_await WaitSeconds{2.5f};
  // Looked up afresh, as the toast may have gone during the wait.
  if (Node* again = toast.get()) again->setActive(false);
}

// ---------------------------------------------------------------- menu

void PaintingScript::ToggleMenu(Node* icon) {
  SoundsManager::PlayVFX("Sounds/Click");
  Node* menu = MenuPanel.get();
  if (!menu) return;
  Image* img = icon ? icon->getComponent<Image>() : nullptr;
  // Only one menu animation may run; an opening and a closing one together would keep undoing each
  // other's steps.
  if (menuRoutine_) stopRoutine(menuRoutine_);
  // Any height but exactly 0 counts as open, so a tap during the animation closes a half-open
  // menu.
  if (menu->localScale().y != 0) {
    if (img && !arrows.empty()) img->sprite = arrows[0];
    menuRoutine_ = startRoutine(AnimatePanelClose());
  } else {
    if (img && arrows.size() > 1) img->sprite = arrows[1];
    menuRoutine_ = startRoutine(AnimatePanelOpen());
  }
}

Routine PaintingScript::AnimatePanelOpen() {
  for (;;) {
    Node* menu = MenuPanel.get();
    if (!menu) co_return;
    scale = menu->localScale();
    // A step may overshoot, so the height is set to 1 in the round after. With steps of 0.3 it
    // goes 0.9, 1.2, then 1.
    if (scale.y >= 1) {
      menu->setLocalScale({scale.x, 1, scale.z});
      co_return;
    }
    menu->setLocalScale({scale.x, scale.y + kMenuStep, scale.z});
    co_await WaitSeconds{kMenuStepSeconds};
  }
}

Routine PaintingScript::AnimatePanelClose() {
  for (;;) {
    Node* menu = MenuPanel.get();
    if (!menu) co_return;
    scale = menu->localScale();
    // Ending on exactly 0, not just below it, matters: ToggleMenu compares with 0 to tell whether
    // the menu is closed.
    if (scale.y <= 0) {
      menu->setLocalScale({scale.x, 0, scale.z});
      co_return;
    }
    menu->setLocalScale({scale.x, scale.y - kMenuStep, scale.z});
    co_await WaitSeconds{kMenuStepSeconds};
  }
}

void PaintingScript::closeMenu() {
  if (menuRoutine_) stopRoutine(menuRoutine_);
  // Harmless on a closed menu: the routine finds the height at 0 and ends in its first round.
  menuRoutine_ = startRoutine(AnimatePanelClose());
  if (Image* img = ArrowIcon.get())
    if (!arrows.empty()) img->sprite = arrows[0];
}

void PaintingScript::shareImage() {
  SoundsManager::PlayVFX("Sounds/Click");
  closeMenu();
}

void PaintingScript::SaveImageToGallery() {
  SoundsManager::PlayVFX("Sounds/Click");
  closeMenu();
  // Uses the same path as leaving by the back key, so a successful save also unloads the scene.
  saveMyProgress();
}

void PaintingScript::showSettingPanel() {
  SoundsManager::PlayVFX("Sounds/Click");
  closeMenu();
  if (Node* panel = SettingPanel.get()) tween::scaleTo(panel, {{"scale", Vec3::one()}, {"time", kSettingsSeconds}});
}

void PaintingScript::SetControl(Node* toggleNode) {
  Toggle* toggle = toggleNode ? toggleNode->getComponent<Toggle>() : nullptr;
  // The node's name tells the two toggles apart. The one with "Long" in its name stores its state
  // either way; the other acts only when turned on, so its turning off changes no setting.
  if (toggle && toggleNode->name().find("Long") != std::string::npos) {
    SoundsManager::PlayVFX("Sounds/Click");
    LongPress_BrushButton = toggle->isOn;
    services(*world()).prefs().setInt(kPrefBrushControl, toggle->isOn ? 1 : 0);
    assignControl();
  } else if (toggle && toggle->isOn) {
    // The brush-button toggle turned on: the hold-to-brush one is off, whether or not its
    // group told it.
    SoundsManager::PlayVFX("Sounds/Click");
    services(*world()).prefs().setInt(kPrefBrushControl, 0);
    assignControl();
  }
  // Shrinks the panel away whichever branch ran, even when no toggle was passed in.
  if (Node* panel = SettingPanel.get()) tween::scaleTo(panel, {{"scale", Vec3{0, 0, 0}}, {"time", kSettingsSeconds}});
}

void PaintingScript::DayNightToggle(Node* icon) {
  SoundsManager::PlayVFX("Sounds/Click");
  Image* img = icon ? icon->getComponent<Image>() : nullptr;
  daynight = !daynight;
  size_t which = daynight ? 0 : 1;
  if (img && which < daynighticons.size() && daynighticons[which]) img->sprite = daynighticons[which];
  // The camera colour below is worked out from the day colour saved in startPaint, not from the
  // current one, so repeated switching neither darkens it further nor loses the original.
  Color tint = daynight ? Color::white() : kNightTint;
  if (auto* background = node()->getComponent<SpriteRenderer>()) background->color = tint;
  if (testPan* pan = panning_script.get())
    if (auto* cam = pan->node()->getComponent<Camera>()) cam->backgroundColor = daynight ? dayBackground_ : multiply(dayBackground_, kNightTint);
}

GH_REGISTER(PaintingScript)

}  // namespace gh::game
