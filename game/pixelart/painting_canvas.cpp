// PaintingCanvas: taps, brush mode, menu, settings, saving and leaving. See painting_canvas.h.
#include "game/pixelart/painting_canvas.h"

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
#include "game/audio/sound_manager.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/patch_fill.h"
#include "game/pixelart/pixel_art_camera.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/pixelart/pixel_scene.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace fs = std::filesystem;

// Turns presses on the picture into coloured cells and runs the menu, the settings and the way
// out. startPaint must come first: it takes the progress layer from the board, finds the panning
// camera and applies the stored way of painting. From then on update sorts each press into a tap,
// which DoPaint handles on release, or a brush stroke, which DoBrushPaint follows every frame;
// both find the pixel through the same ray test. While the brush is on, the camera's panning is
// off, so that one finger does one thing. Saving and leaving are one path: saveMyProgress starts a
// routine that writes the layer and then unloads the scene.
void PaintingCanvas::describe(Reflect<PaintingCanvas>& r) {
  r.field("ImageBoard", &PaintingCanvas::ImageBoard);
  r.field("brushes", &PaintingCanvas::brushes);
  r.field("arrows", &PaintingCanvas::arrows);
  r.field("dayNightIcons", &PaintingCanvas::dayNightIcons);
  r.field("MenuPanel", &PaintingCanvas::MenuPanel);
  r.field("brushIcon", &PaintingCanvas::brushIcon);
  r.field("brushButton", &PaintingCanvas::brushButton);
  r.field("toggleControls", &PaintingCanvas::toggleControls);
  r.field("SettingPanel", &PaintingCanvas::SettingPanel);
  r.field("ArrowIcon", &PaintingCanvas::ArrowIcon);
  r.field("toast", &PaintingCanvas::toast);
  r.field("paintArea", &PaintingCanvas::paintArea);
  // The progress layer, taken from the board when painting starts; named so that scripts
  // reach it (`PaintingCanvas.fillRenderer pixel X Y`).
  r.field("fillRenderer", &PaintingCanvas::fillRenderer);
  r.field("BrushEnable", &PaintingCanvas::BrushEnable);
  r.field("LongPressBrushButton", &PaintingCanvas::LongPressBrushButton);
  r.field("timeCheck", &PaintingCanvas::timeCheck);
  r.field("dayNight", &PaintingCanvas::dayNight);
  r.field("TouchDeltaPos", &PaintingCanvas::TouchDeltaPos);
  r.staticField("textureSaving", &PaintingCanvas::textureSaving);
  r.method("startPaint", &PaintingCanvas::startPaint);
  r.method("ToggleBrush", &PaintingCanvas::ToggleBrush);
  r.method("ToggleMenu", &PaintingCanvas::ToggleMenu);
  r.method("shareImage", &PaintingCanvas::shareImage);
  r.method("SaveImageToGallery", &PaintingCanvas::SaveImageToGallery);
  r.method("DayNightToggle", &PaintingCanvas::DayNightToggle);
  r.method("showSettingPanel", &PaintingCanvas::showSettingPanel);
  r.method("SetControl", &PaintingCanvas::SetControl);
  r.method("saveMyProgress", &PaintingCanvas::saveMyProgress);
  r.method("saveTempImage", &PaintingCanvas::saveTempImage);
  r.method("AnimatePanelOpen", &PaintingCanvas::AnimatePanelOpen);
  r.method("AnimatePanelClose", &PaintingCanvas::AnimatePanelClose);
}

// ---------------------------------------------------------------- start

void PaintingCanvas::startPaint() {
  // The flag is static and a successful save leaves it true as the scene goes, so without this
  // reset the next visit could neither save nor leave.
  textureSaving = false;
  panning_script = pixelart::refTo(pixelart::findInScene<PixelArtCamera>(node()->scene()));
  // The day colour is remembered before any night tint, because DayNightToggle works out both
  // backgrounds from it.
  if (PixelArtCamera* pan = panning_script.get())
    if (auto* cam = pan->node()->getComponent<Camera>()) dayBackground_ = cam->backgroundColor;
  Node* board = ImageBoard.get();
  // The progress layer is the board's child at index 1, so the order of the board's children
  // matters. If any link from here to the texture is absent, those after it stay null, and
  // painting and saving test for that.
  fillRenderer = CompRef<SpriteRenderer>(board ? board->child(1) : nullptr);
  SpriteRenderer* fill = fillRenderer.get();
  FillSprite = fill ? fill->sprite : nullptr;
  fillTexture = FillSprite ? FillSprite->texture : nullptr;
  Preferences& prefs = services(*world()).prefs();
  // The panel opens by itself only until the preference is written, which happens at once and not
  // when a choice is made.
  if (controlPanelShown(prefs) == 0) {
    openSettingPanel();
    prefs.setInt(kPrefControlPanelShown, 1);
  }
  assignControl();
}

// Brings the flags, the brush button and the toggles in line with the stored way of painting. It
// only reads the preference, so whoever changes the way must write the preference first and then
// call this.
void PaintingCanvas::assignControl() {
  const int way = longPressPainting(services(*world()).prefs());
  patchFill_ = way == kTapPatch;
  // Tapping a patch keeps holding still to brush: a long press there paints cell by cell.
  LongPressBrushButton = way == kHoldToBrush || patchFill_;
  if (Node* b = brushButton.get()) b->setActive(!LongPressBrushButton);
  // The order must match `toggleControls` in the scene: hold to brush, brush button, tap a patch.
  // SetControl relies on index 2 being the patch toggle as well.
  const bool on[3] = {way == kHoldToBrush, way == kBrushButton, patchFill_};
  for (size_t i = 0; i < toggleControls.size() && i < 3; ++i)
    if (Toggle* t = toggleControls[i].get()) t->setIsOnWithoutNotify(on[i]);
}

// ---------------------------------------------------------------- every frame

void PaintingCanvas::update() {
  InputState& in = world()->service<InputState>();
  if (AdvertOverlay::backKeyForScene(*world())) saveMyProgress();
  // Comes before the painting below, so a brush that a long hold switches on paints in this same
  // frame.
  if (LongPressBrushButton) LongPressControl();
  if (in.pointerDown()) {
    TDownPos = in.pointerPosition();
    // Judged once, where the press began, and kept until the next press: a finger that starts on a
    // panel and slides onto the picture does not paint.
    pressOnPicture_ = overPaintArea(TDownPos);
    pinchedThisPress_ = false;
    enablePainting = true;
  }
  // Stays set until the next press. Otherwise lifting one finger of a pinch and then the other
  // could pass for a tap.
  if (in.touchCount() >= 2) pinchedThisPress_ = true;
  if (!in.pointerDown() && in.pointerUp()) {
    ondownpaint = true;
    TUpPos = in.pointerPosition();
    // The straight distance between press and release, not the length of the path; DoPaint takes
    // it for a tap only below kTapSlopPixels.
    TouchDeltaPos = (TUpPos - TDownPos).length();
    // With the brush button's brush on, the stroke has already painted, so the release adds no
    // tap.
    if (!BrushEnable && !pinchedThisPress_) DoPaint();
    enablePainting = false;
  }
  if (BrushEnable) DoBrushPaint();
}

void PaintingCanvas::lateUpdate() {
  // DoPaint and DoBrushPaint may clear `ondownpaint` during update; on the frame of a release it
  // is set again after them.
  if (world()->service<InputState>().pointerUp()) ondownpaint = true;
}

namespace {
/// One pointer on the screen: exactly one finger, or the mouse button without fingers.
bool onePointer(const InputState& in) {
  return in.touchCount() == 1 || (in.touchCount() == 0 && in.pointerHeld());
}
}  // namespace

// Switches the brush on after a still hold and off on release. The hold is counted in frames, not
// seconds. Straying beyond kHoldSlopPixels only pauses the count, which goes back to zero on
// release; once the brush is on, the distance no longer matters and the finger may draw freely.
void PaintingCanvas::LongPressControl() {
  InputState& in = world()->service<InputState>();
  if (in.pointerDown()) {
    Vec2 p = in.pointerPosition();
    touch_position = {p.x, p.y, 0};
  }
  // Two fingers do not count towards the hold, so a slow pinch does not become a brush.
  if (in.pointerHeld() && onePointer(in)) {
    Vec2 p = in.pointerPosition();
    if ((p - Vec2{touch_position.x, touch_position.y}).length() < kHoldSlopPixels) {
      ++timeCheck;
      if (timeCheck >= kHoldFrames && !BrushEnable) OnBrush();
    }
  }
  if (in.pointerUp()) {
    touch_position = {};
    OffBrush();
    timeCheck = 0;
  }
}

// Sets the brush, the panning and the icon together; OffBrush undoes all three. With panning left
// on, a stroke would drag the picture along under the finger.
void PaintingCanvas::OnBrush() {
  BrushEnable = true;
  if (PixelArtCamera* pan = panning_script.get()) pan->setEnabled(false);
  if (Node* icon = brushIcon.get()) icon->setActive(true);
  SoundManager::PlayVFX("Sounds/Pick");
}

// Called at each release in the hold way, even after a short tap when the brush was never on, so
// it must stay fit to run twice in a row.
void PaintingCanvas::OffBrush() {
  BrushEnable = false;
  if (PixelArtCamera* pan = panning_script.get()) pan->setEnabled(true);
  if (Node* icon = brushIcon.get()) icon->setActive(false);
}

// Unlike the held brush, this one stays on from press to press until the button is used again.
// `brushes` holds the off picture at 0 and the on picture at 1; if one is missing, the icon keeps
// its picture and the brush still switches.
void PaintingCanvas::ToggleBrush(Node* icon) {
  SoundManager::PlayVFX("Sounds/Click");
  BrushEnable = !BrushEnable;
  if (PixelArtCamera* pan = panning_script.get()) pan->setEnabled(!BrushEnable);
  size_t which = BrushEnable ? 1 : 0;
  if (Image* img = icon ? icon->getComponent<Image>() : nullptr)
    if (which < brushes.size() && brushes[which]) img->sprite = brushes[which];
}

// True means the picture must be left alone. The place of the press was fixed in update, while the
// selection is read at the time of the call: on release for a tap, every frame for the brush.
bool PaintingCanvas::pressOnControl() const {
  // The press selected a button or toggle (a palette colour, a menu button), or landed on a
  // panel: it was meant for the UI, not for the picture beneath it.
  if (!pressOnPicture_) return true;
  Node* sel = world()->service<EventSystem>().selected();
  return sel && (sel->compareTag("ColorButton") || sel->getComponent<Button>() || sel->getComponent<Toggle>());
}

bool PaintingCanvas::overPaintArea(Vec2 screen) const {
  Node* area = paintArea.get();
  // With no area set, the whole screen counts as picture. Otherwise the raycast must return the
  // area node itself, so a panel lying over it blocks painting.
  return !area || world()->service<EventSystem>().raycast(screen) == area;
}

void PaintingCanvas::DoPaint() {
  if (!(enablePainting && ondownpaint && TouchDeltaPos < kTapSlopPixels)) return;
  TouchDeltaPos = 2;
  Color color;
  Vec2 position;
  if (!GetSpritePixelColorUnderMousePointer(fillRenderer.get(), world()->service<InputState>().pointerPosition(), color,
                                            position)) {
    logInfo("Error getting color.");
  } else if (!pressOnControl()) {
    const int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
    PatchFill* patch = pixelart::findInScene<PatchFill>(node()->scene());
    // Without a PatchFill in the scene a tap colours a single cell, even when tapping patches is
    // the chosen way.
    if (patchFill_ && patch) {
      patch->tapCell(x, y);
    } else {
      // Brush returns nothing, so the outcome is read from the counter: 7 before and 8 after means
      // the cell was right. If it did not rise, a cell of another number wiggles, and everything
      // else, such as a cell already done, gets the drop sound.
      int before = ColourByNumber::correctColors;
      Brush(position, position);
      if (ColourByNumber::correctColors > before) SoundManager::PlayVFX("Sounds/Pick");
      else if (patch && ColourByNumber::isOtherNumber(x, y)) patch->wiggle(x, y);
      else SoundManager::PlayVFX("Sounds/Drop Brush");
    }
  }
  // Cleared after a failed lookup too; the next release sets it again in update.
  ondownpaint = false;
}

// Runs each frame while the brush is on and colours the cell under the pointer at that moment,
// with no sound of its own for a right or wrong cell. A second finger pauses it.
void PaintingCanvas::DoBrushPaint() {
  InputState& in = world()->service<InputState>();
  if (onePointer(in)) {
    Color color;
    Vec2 position;
    Vec2 at = in.pointerPosition();
    // pressOnControl knows only where the stroke began, so the present place is tested too: a
    // stroke that slides from the picture over a panel stops painting there.
    if (GetSpritePixelColorUnderMousePointer(fillRenderer.get(), at, color, position) && !pressOnControl() &&
        overPaintArea(at))
      Brush(position, position);
  }
  ondownpaint = false;
}

void PaintingCanvas::Brush(Vec2 p1, Vec2) {
  if (Texture* t = fillTexture.get()) ColourByNumber::colourPixel(*t, static_cast<int>(p1.x), static_cast<int>(p1.y));
}

// Finds the texture pixel under a screen point by sending a ray from the camera onto the canvas
// plane and bringing the hit into the sprite's local space. It returns false when the point is
// outside the view, the ray misses the plane, the sprite has no texture or the hit is outside the
// sprite; `color` and `position` are then untouched.
bool PaintingCanvas::GetSpritePixelColorUnderMousePointer(SpriteRenderer* spriteRenderer, Vec2 screen, Color& color,
                                                          Vec2& position) {
  Camera* cam = mainCamera(*world());
  if (!cam) return false;
  Vec3 vp = cam->screenToViewport({screen.x, screen.y, 0});
  if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return false;
  Ray ray = cam->viewportPointToRay({vp.x, vp.y});
  if (!spriteRenderer || !spriteRenderer->sprite || !spriteRenderer->sprite->texture) return false;
  const Sprite& s = *spriteRenderer->sprite;
  // The plane comes from this component's own node, its z axis being the normal, while the hit is
  // measured in the sprite's node below. The two must lie in the same plane for the pixel to be
  // the one seen.
  const Mat4& canvas = node()->worldMatrix();
  float t = 0;
  if (!intersectPlane(ray, canvas.translation(), canvas.transformVector({0, 0, 1}).normalized(), t)) return false;
  Vec3 local = spriteRenderer->node()->inverseTransformPoint(ray.at(t));
  const Texture& tex = *s.texture;
  // Local zero is the middle of the texture, hence the added half: with a width of 64 and one
  // pixel per unit, local x 3.7 gives 35.7 and so pixel 35.
  int px = static_cast<int>(local.x * s.pixelsPerUnit + static_cast<float>(tex.width) * 0.5f);
  int py = static_cast<int>(local.y * s.pixelsPerUnit + static_cast<float>(tex.height) * 0.5f);
  // The sprite may be only a part of its texture: with s.x 16 and s.w 32, pixels 16 to 47 are
  // accepted.
  if (px < 0 || py < 0 || px < s.x || py < s.y || px >= std::floor(s.x + s.w) || py >= std::floor(s.y + s.h)) return false;
  color = tex.getPixel(px, py);
  position = {static_cast<float>(px), static_cast<float>(py)};
  return true;
}

// ---------------------------------------------------------------- saving and leaving

bool PaintingCanvas::SaveTextureToFile(const fs::path& path, const Texture& texture, std::string* error) {
  // Encoded fully in memory first, so a failed encoding returns before the file already at `path`
  // is touched.
  std::vector<uint8_t> png = encodePng(texture, error);
  if (png.empty()) return false;
  return writeFileAtomically(path, png.data(), png.size(), error);
}

bool PaintingCanvas::SaveTempImage(const Texture& texture, std::string fileName, std::string_view fileType,
                                   std::string_view folderName, const fs::path& dataPath, std::string* error) {
  std::erase(fileName, ' ');
  const char* ext = fileType == "png" ? ".png" : ".jpg";
  fs::path folder = dataPath / std::string(folderName);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    // create_directories also returns false when there was nothing left to create, so the folder
    // is looked for once more before this counts as a failure.
    if (!fs::create_directories(folder, ec) && !fs::is_directory(folder)) {
      if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
      return false;
    }
    logInfo("Directory created");
  }
  return SaveTextureToFile(folder / (fileName + ext), texture, error);
}

// Every save ends in leaving the scene, because the routine unloads it. The flag makes a second
// back key or button press do nothing while a save is under way.
void PaintingCanvas::saveMyProgress() {
  if (textureSaving) return;
  // A patch still spreading is finished first, so the saved picture holds all of it.
  if (auto* patch = pixelart::findInScene<PatchFill>(node()->scene())) patch->finishAll();
  startRoutine(saveTempImage());
  textureSaving = true;
}

Routine PaintingCanvas::saveTempImage() {
  // Lets saveMyProgress set `textureSaving` before the work below can clear it. Were a save to
  // fail before that, the flag would end up true and block every later try.
  co_await WaitFrame{};
  Application* app = services(*world()).application;
  Texture* tex = fillTexture.get();
  std::string error = !app ? "no data folder" : (!tex ? "no progress layer" : "");
  // An empty `error` proves that both `app` and `tex` are there, so the dereferences behind the &&
  // are reached only then. Picture 12 is written as "12grey.png" in the folder of its picture set.
  bool saved = error.empty() &&
               SaveTempImage(*tex, std::to_string(PixelArtPicture::pictureIndex) + "grey", "png",
                             PixelArtPicture::pictureSet, app->persistentDataPath(), &error);
  const std::string key = PixelArtPicture::progressFile();
  if (!saved) {
    // Nothing coloured is lost: the progress stays in memory for the next visit (and its
    // save), and the buttons keep working. The first failure of a visit is told, once, and
    // the picture stays on the screen with it; leaving again then leaves.
    if (tex) {
      // A copy of the pixels as they are now, in a texture of its own. A later failure under the
      // same key replaces it with the newer state.
      TexturePtr kept = Texture::create(tex->width, tex->height);
      kept->setPixels32(tex->pixels);
      PixelArtPicture::unsavedProgress[key] = std::move(kept);
    }
    textureSaving = false;
    if (!saveFailureShown_) {
      saveFailureShown_ = true;
      logWarning("PaintingCanvas: the picture was not saved: " + error + "; it is kept until the next visit");
      startRoutine(ShowToast(kSaveFailedToast));
      co_return;
    }
    logInfo("PaintingCanvas: still not saved (" + error + "); leaving, the picture kept in memory");
  } else {
    // The file now holds the newest state; a copy kept from an earlier failure would be out of
    // date.
    PixelArtPicture::unsavedProgress.erase(key);
  }
  // Reached after a successful save, and after a failed one once the failure has been told.
  world()->service<SceneManager>().unloadScene(kScenePixelart);
}

// `text` is taken by value because the routine outlives the call: a reference could point to a
// string already gone when the routine runs on.
Routine PaintingCanvas::ShowToast(std::string text) {
  Node* t = toast.get();
  if (!t) co_return;
  if (Node* label = t->child(0))
    if (auto* txt = label->getComponent<Text>()) txt->text = std::move(text);
  t->setActive(true);
  co_await WaitSeconds{2.5f};
  // The node is asked for again, since it may have gone during the wait.
  if (Node* again = toast.get()) again->setActive(false);
}

// ---------------------------------------------------------------- menu

void PaintingCanvas::ToggleMenu(Node* icon) {
  SoundManager::PlayVFX("Sounds/Click");
  Node* menu = MenuPanel.get();
  if (!menu) return;
  Image* img = icon ? icon->getComponent<Image>() : nullptr;
  // An animation still running is stopped first, or opening and closing would pull the scale in
  // opposite directions without end.
  if (menuRoutine_) stopRoutine(menuRoutine_);
  // Any height other than exactly 0 counts as open, so a menu caught halfway, say at 0.4, closes
  // whichever way it was moving.
  if (menu->localScale().y != 0) {
    if (img && !arrows.empty()) img->sprite = arrows[0];
    menuRoutine_ = startRoutine(AnimatePanelClose());
  } else {
    if (img && arrows.size() > 1) img->sprite = arrows[1];
    menuRoutine_ = startRoutine(AnimatePanelOpen());
  }
}

Routine PaintingCanvas::AnimatePanelOpen() {
  for (;;) {
    Node* menu = MenuPanel.get();
    if (!menu) co_return;
    scale = menu->localScale();
    // Steps may overshoot, and the next turn corrects that: with a step of 0.3, a menu at 0.9 goes
    // to 1.2 and is then set to 1. The node is fetched anew each turn because it can vanish
    // between steps.
    if (scale.y >= 1) {
      menu->setLocalScale({scale.x, 1, scale.z});
      co_return;
    }
    menu->setLocalScale({scale.x, scale.y + kMenuStep, scale.z});
    co_await WaitSeconds{kMenuStepSeconds};
  }
}

Routine PaintingCanvas::AnimatePanelClose() {
  for (;;) {
    Node* menu = MenuPanel.get();
    if (!menu) co_return;
    scale = menu->localScale();
    if (scale.y <= 0) {
      // Must end at exactly 0, not just below it: ToggleMenu compares with 0, and a menu left at
      // -0.2 would count as open and could not be opened again.
      menu->setLocalScale({scale.x, 0, scale.z});
      co_return;
    }
    menu->setLocalScale({scale.x, scale.y - kMenuStep, scale.z});
    co_await WaitSeconds{kMenuStepSeconds};
  }
}

// Can be called whatever the menu's state: if it is already shut, the routine finds the height at
// 0 and ends on its first turn. The arrow comes from `ArrowIcon`, as no icon is passed in here.
void PaintingCanvas::closeMenu() {
  if (menuRoutine_) stopRoutine(menuRoutine_);
  menuRoutine_ = startRoutine(AnimatePanelClose());
  if (Image* img = ArrowIcon.get())
    if (!arrows.empty()) img->sprite = arrows[0];
}

void PaintingCanvas::shareImage() {
  SoundManager::PlayVFX("Sounds/Click");
  closeMenu();
}

void PaintingCanvas::SaveImageToGallery() {
  SoundManager::PlayVFX("Sounds/Click");
  closeMenu();
  saveMyProgress();
}

void PaintingCanvas::showSettingPanel() {
  SoundManager::PlayVFX("Sounds/Click");
  closeMenu();
  openSettingPanel();
}

void PaintingCanvas::openSettingPanel() {
  // The panel is shown and hidden by its scale alone, one here and zero in SetControl; it is not
  // switched active or inactive.
  if (Node* panel = SettingPanel.get()) tween::scaleTo(panel, {{"scale", Vec3::one()}, {"time", kSettingsSeconds}});
  // The choices are pictures; the princess says what the panel asks, for children who
  // cannot read its title.
  SoundManager::PlayVFX(kAskWayLine);
}

// Any way other than the patch or the brush button gets the hold line.
void PaintingCanvas::sayWay(int way) {
  const char* line = way == kTapPatch ? kWayPatchLine : way == kBrushButton ? kWayBrushLine : kWayHoldLine;
  SoundManager::PlayVFX(line);
}

// Tells the toggles apart by their node's name: "Patch" first, then "Long", and any other is the
// brush button, so renaming a node in the scene changes what it does. Each branch writes the
// preference before assignControl reads it back. A patch toggle that goes off changes nothing, as
// the choice is made by the toggle that goes on.
void PaintingCanvas::SetControl(Node* toggleNode) {
  Toggle* toggle = toggleNode ? toggleNode->getComponent<Toggle>() : nullptr;
  const bool patchToggle = toggle && toggleNode->name().find("Patch") != std::string::npos;
  if (patchToggle && toggle->isOn) {
    SoundManager::PlayVFX("Sounds/Click");
    services(*world()).prefs().setInt(kPrefLongPressPainting, kTapPatch);
    assignControl();
    sayWay(kTapPatch);
  } else if (toggle && toggleNode->name().find("Long") != std::string::npos) {
    // The hold-to-brush toggle (also the panel's tick, which passes it): on is hold to brush;
    // off is the brush button, unless tapping a patch is the way chosen.
    SoundManager::PlayVFX("Sounds/Click");
    // Hold to brush going off while the patch toggle is on means tapping a patch; with both off,
    // the brush button is what remains.
    const bool patchChosen = toggleControls.size() > 2 && toggleControls[2].get() && toggleControls[2]->isOn;
    const int way = toggle->isOn ? kHoldToBrush : (patchChosen ? kTapPatch : kBrushButton);
    services(*world()).prefs().setInt(kPrefLongPressPainting, way);
    assignControl();
    sayWay(way);
  } else if (toggle && toggle->isOn && !patchToggle) {
    // The brush-button toggle turned on: the others are off, whether or not their group told
    // them.
    SoundManager::PlayVFX("Sounds/Click");
    services(*world()).prefs().setInt(kPrefLongPressPainting, kBrushButton);
    assignControl();
    sayWay(kBrushButton);
  }
  // Closes the panel in every case, even when no toggle was passed and nothing was chosen.
  if (Node* panel = SettingPanel.get()) tween::scaleTo(panel, {{"scale", Vec3{0, 0, 0}}, {"time", kSettingsSeconds}});
}

void PaintingCanvas::DayNightToggle(Node* icon) {
  SoundManager::PlayVFX("Sounds/Click");
  Image* img = icon ? icon->getComponent<Image>() : nullptr;
  dayNight = !dayNight;
  // `dayNightIcons` holds the day picture at 0 and the night picture at 1.
  size_t which = dayNight ? 0 : 1;
  if (img && which < dayNightIcons.size() && dayNightIcons[which]) img->sprite = dayNightIcons[which];
  Color tint = dayNight ? Color::white() : kNightTint;
  if (auto* background = node()->getComponent<SpriteRenderer>()) background->color = tint;
  // Night is always worked out from the remembered day colour. Multiplying the camera's present
  // colour instead would make it darker with each switch and lose the way back to day.
  if (PixelArtCamera* pan = panning_script.get())
    if (auto* cam = pan->node()->getComponent<Camera>()) cam->backgroundColor = dayNight ? dayBackground_ : multiply(dayBackground_, kNightTint);
}

GH_REGISTER(PaintingCanvas)

}  // namespace gh::game
