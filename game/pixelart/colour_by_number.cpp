// ColourByNumber: palette, labels, counts, restored progress, palette buttons, done marks and
// the completed picture. See colour_by_number.h.
#include "game/pixelart/colour_by_number.h"

#include <algorithm>
#include <charconv>

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/input/event_system.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/clone.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/pixelart/colour_names.h"
#include "game/pixelart/event_manager.h"
#include "game/pixelart/find_the_rest.h"
#include "game/pixelart/painting_canvas.h"
#include "game/pixelart/patch_fill.h"
#include "game/pixelart/picture_celebration.h"
#include "game/pixelart/pixel_art_camera.h"
#include "game/pixelart/start_view.h"
#include "game/pixelart/pixel_rules.h"
#include "game/pixelart/pixel_scene.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"

namespace gh::game {

using pixelart::isOpaque;
using pixelart::roundedRgb;

// Runs the colouring of one picture: it numbers the pixels, builds the palette, takes up earlier
// progress and turns taps into coloured cells. setUp fills static tables (labels, open cells per
// number, coloured and total counts), and paintCell then keeps them in step with the progress
// texture. Painting raises events through EventManager, which lead back to DisableButton and
// OnImageComplete, and these decide from the counts. Drawing uses the same statics without an
// instance, so setUp has to run before anything is painted.
void ColourByNumber::describe(Reflect<ColourByNumber>& r) {
  r.field("ColorButton", &ColourByNumber::ColorButton);
  r.field("textObj", &ColourByNumber::textObj);
  r.field("ImageBoard", &ColourByNumber::ImageBoard);
  r.field("ImageCompletePanel", &ColourByNumber::ImageCompletePanel);
  r.field("LoadingPanel", &ColourByNumber::LoadingPanel);
  r.field("smallTutorial", &ColourByNumber::smallTutorial);
  r.field("offset", &ColourByNumber::offset);
  r.field("buttonSpacing", &ColourByNumber::buttonSpacing);
  r.field("ColorButtons", &ColourByNumber::ColorButtons);
  r.staticField("FinalTxtIndex", &ColourByNumber::FinalTxtIndex);
  r.staticField("FinalColor", &ColourByNumber::FinalColor);
  r.staticField("tempwidth", &ColourByNumber::tempwidth);
  r.staticField("tempheight", &ColourByNumber::tempheight);
  r.staticField("correctColors", &ColourByNumber::correctColors);
  r.staticField("TotalColorsPixels", &ColourByNumber::TotalColorsPixels);
  r.staticField("pixelPerUnit", &ColourByNumber::pixelPerUnit);
  r.staticField("opacity", &ColourByNumber::opacity);
  r.method("startAlgorithm", &ColourByNumber::startAlgorithm);
  r.method("textAlgorithm", &ColourByNumber::textAlgorithm);
  r.method("OnPaletClick", &ColourByNumber::OnPaletClick);
  r.method("DisableButton", &ColourByNumber::DisableButton);
  r.method("OnImageComplete", &ColourByNumber::OnImageComplete);
  r.method("backToHome", &ColourByNumber::backToHome);
  r.method("onDontAskAgainClick", &ColourByNumber::onDontAskAgainClick);
  r.method("onClickGotIt", &ColourByNumber::onClickGotIt);
  r.method("ChangeFieldView", &ColourByNumber::ChangeFieldView);
  r.method("ToggleShapes", &ColourByNumber::ToggleShapes);
}

// The controller is the key of both subscriptions, so a single unsubscribe drops the two together.
// The lambdas hold this and must not outlive it.
void ColourByNumber::onEnable() {
  EventManager::subscribeCorrectColor(this, [this] { OnImageComplete(); });
  EventManager::subscribeSingleColorComplete(this, [this](const std::string& key) { DisableButton(key); });
}

void ColourByNumber::onDisable() { EventManager::unsubscribe(this); }

// A world torn down at once (the end of a run) may not disable its behaviours first: the
// hub must not keep calling a controller that is gone.
ColourByNumber::~ColourByNumber() { EventManager::unsubscribe(this); }

void ColourByNumber::startAlgorithm() { startRoutine(textAlgorithm()); }

// setUp runs a frame after the call, so whoever calls startAlgorithm cannot read the new tables
// straight away.
Routine ColourByNumber::textAlgorithm() {
  co_await WaitFrame{};
  setUp();
}

void ColourByNumber::setUp() {
  // These statics still hold the last picture's counts, and GreyCheckFun only adds to them.
  correctColors = 0;
  TotalColorsPixels = 0;
  Node* board = ImageBoard.get();
  // The board's children are found by place: child 0 is the colour picture and child 1 the
  // progress layer, so their order must stay.
  spr = CompRef<SpriteRenderer>(board ? board->child(0) : nullptr);
  Greyspr = CompRef<SpriteRenderer>(board ? board->child(1) : nullptr);
  TextsObj.clear();
  rgb.clear();
  textTable.clear();
  textColors.clear();
  SpriteRenderer* colourLayer = spr.get();
  SpriteRenderer* progressLayer = Greyspr.get();
  tex = colourLayer && colourLayer->sprite ? colourLayer->sprite->texture : nullptr;
  grey = progressLayer && progressLayer->sprite ? progressLayer->sprite->texture : nullptr;
  if (!tex || !grey) {
    logWarning("ColourByNumber: the image board has no colour picture or progress layer; nothing to colour");
    return;
  }
  // A pixelPerUnit of 0 would divide by zero below, so it counts as 1.
  const int w = tex->width, h = tex->height, p = std::max(1, pixelPerUnit);
  tempwidth = static_cast<float>(w);
  tempheight = static_cast<float>(h);

  // One label per pixel, in scan order (label of (x, y) = y * width + x).
  pixelart::Numbering numbering = pixelart::numberPicture(*tex);
  rgb = numbering.palette;
  TextsObj.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  textColors.assign(TextsObj.size(), Color::black());
  for (size_t i = 0; i < TextsObj.size(); ++i) {
    int k = numbering.numbers[i];
    // A negative number means the pixel has no colour to fill in. Its label keeps an empty text,
    // which matches no picked number.
    if (k < 0) continue;
    NumberLabel& l = TextsObj[i];
    l.text = std::to_string(k);
    l.name = "Text" + l.text;
  }
  if (Node* layer = textObj.get())
    if (auto* labels = layer->getComponent<NumberLabels>()) {
      // The layer gets the list's address, not a copy, so later changes to a label reach it
      // without another call. The list is resized before this point.
      labels->labels = &TextsObj;
      labels->columns = w / p;
      labels->rows = h / p;
      labels->pixelsPerLabel = p;
      // Whole-number halves place the grid about the board's centre: a picture 32 wide with one
      // pixel per label starts at x = -16.
      labels->origin = {static_cast<float>(-(w / (2 * p))), static_cast<float>(-(h / (2 * p)))};
      layer->setActive(true);
    }

  // The buttons have to exist before GreyCheckFun sets their done marks and applyShapes gives them
  // their shapes.
  buildPalette();
  if (!rgb.empty()) {
    FinalColor = Color(rgb[0].x, rgb[0].y, rgb[0].z, 1);
    FinalTxtIndex = 0;
    highlightNumber("0");  // the first colour is picked: its numbers show as picked
  }
  GreyCheckFun();
  applyShapes();
  applyStartView();
  if (auto* finder = node()->getComponent<FindTheRest>()) finder->pictureReady();
  // Lifted last, so the picture appears with its labels, done marks and view in place.
  if (Node* cover = LoadingPanel.get()) cover->setActive(false);
}

// Fits the whole picture on the screen, using the board's centre and the screen's width divided by
// its height. The size is kept in fitSize_ because OnImageComplete later zooms out at least that
// far.
void ColourByNumber::applyStartView() {
  PixelArtCamera* pan = pixelart::findInScene<PixelArtCamera>(node()->scene());
  Camera* cam = pan ? pan->node()->getComponent<Camera>() : nullptr;
  Node* board = ImageBoard.get();
  if (!cam || !board || !tex) return;
  Vec2 screen = world()->service<Screen>().size();
  Vec3 centre = board->position();
  pixelart::StartView view = pixelart::fitPicture({tempwidth, tempheight}, {centre.x, centre.y}, screen.x / screen.y);
  // A small picture would fit a view closer than the zoom allows, so it starts at the closest
  // permitted size.
  fitSize_ = std::max(view.orthographicSize, PixelArtCamera::ZoomBounds.x);
  // The whole picture may need a wider view than the zoom's usual bound (a big picture).
  pan->widestSize = std::max(PixelArtCamera::ZoomBounds.y, fitSize_);
  // A position tween still running would carry the camera off the centre set below.
  tween::stop(pan->node(), TweenKind::Position);
  cam->orthographicSize = fitSize_;
  pan->node()->setPosition({view.cameraCentre.x, view.cameraCentre.y, pan->node()->position().z});
}

void ColourByNumber::ToggleShapes() {
  SoundManager::PlayVFX("Sounds/Click");
  Preferences& prefs = services(*world()).prefs();
  // Any stored value but 0 counts as on, so a toggle leaves exactly 0 or 1. applyShapes then reads
  // the setting back from the store.
  prefs.setInt(kPrefColourShapes, prefs.getInt(kPrefColourShapes, 0) != 0 ? 0 : 1);
  applyShapes();
}

void ColourByNumber::applyShapes() {
  const bool on = services(*world()).prefs().getInt(kPrefColourShapes, 0) != 0;
  Node* layer = textObj.get();
  auto* labels = layer ? layer->getComponent<NumberLabels>() : nullptr;
  if (labels) labels->showShapes = on;
  // Without an atlas there is nothing to cut shapes from, and the marks stay hidden even while the
  // setting is on.
  const Sprite* atlas = labels && labels->shapes ? labels->shapes.get() : nullptr;
  for (size_t k = 0; k < ColorButtons.size(); ++k) {
    Node* b = ColorButtons[k].get();
    // A palette button's children are found by place: 0 the caption, 1 the done mark, 2 the shape.
    Node* mark = b ? b->child(2) : nullptr;
    if (!mark) continue;
    mark->setActive(on && atlas);
    auto* img = mark->getComponent<Image>();
    if (!img || !atlas) continue;
    const Vec3 c = k < rgb.size() ? rgb[k] : Vec3{1, 1, 1};
    img->color = pixelart::wantsDarkText(c) ? Color(0.35f, 0.24f, 0.42f, 1) : Color::white();
    // Shape k of the atlas, as the cells of number k show it.
    auto shape = std::make_shared<Sprite>(*atlas);
    // The atlas is one row of ten equal shapes, and numbers from 10 on start over: in an atlas 640
    // wide, number 13 shows the shape 192 from its left edge.
    shape->w = atlas->w / 10;
    shape->x = atlas->x + shape->w * static_cast<float>(k % 10);
    img->sprite = shape;
  }
}

// True just for a cell still to colour whose number is not the picked one; transparent and
// coloured cells give false. x and y are tested before the index is built, since x = width would
// otherwise name the first cell of the next row.
bool ColourByNumber::isOtherNumber(int x, int y) {
  const int w = static_cast<int>(tempwidth);
  if (x < 0 || y < 0 || x >= w || y >= static_cast<int>(tempheight)) return false;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
  if (i >= TextsObj.size()) return false;
  const NumberLabel& l = TextsObj[i];
  return l.enabled && !l.text.empty() && l.text != std::to_string(FinalTxtIndex);
}

// Replaces the palette with one clone of the template for each colour. A button's name is its
// number: OnPaletClick parses it, while printTextTable and DisableButton go by the place in
// ColorButtons, so name, place and palette index have to agree.
void ColourByNumber::buildPalette() {
  for (auto& b : ColorButtons)
    if (Node* n = b.get()) world()->destroy(n);
  ColorButtons.clear();
  Node* templ = ColorButton.get();
  if (!templ) return;
  Node* strip = templ->parent();
  const size_t n = rgb.size();
  for (size_t k = 0; k < n; ++k) {
    Node* b = cloneNode(templ, strip);
    if (!b) continue;
    std::string name = std::to_string(k);
    b->setName(name);
    // OnPaletClick climbs from the pressed part to this tag to find the button.
    b->setTag("ColorButton");
    Vec3 c = rgb[k];
    if (Node* caption = b->child(0))
      if (auto* t = caption->getComponent<Text>()) {
        t->text = name;
        t->color = pixelart::wantsDarkText(c) ? Color::black() : Color::white();
      }
    if (auto* img = b->getComponent<Image>()) img->color = Color(c.x, c.y, c.z, 1);
    if (Node* done = b->child(1)) done->setActive(false);
    // Spreads the buttons evenly about the middle: three at a spacing of 100 sit at -100, 0 and
    // 100.
    float x = (static_cast<float>(k) - static_cast<float>(n - 1) / 2) * buttonSpacing;
    b->setLocalPosition({x, templ->localPosition().y, 0});
    b->setLocalScale(Vec3::one());
    b->setActive(true);
    ColorButtons.emplace_back(b);
  }
  if (strip)
    if (auto* img = strip->getComponent<Image>()) img->width = buttonSpacing * static_cast<float>(n) + 40;
  // Drawn as picked, to match the first colour that setUp picks.
  if (!ColorButtons.empty())
    if (Node* first = ColorButtons[0].get()) first->setLocalScale(Vec3::one() * kPickedButtonScale);
}

// Takes up a picture where it was left by comparing the progress layer with the palette, pixel by
// pixel. A pixel already in its number's colour counts as done and its label goes; the others are
// tallied per number in textTable. It needs the labels and the palette from setUp.
void ColourByNumber::GreyCheckFun() {
  if (!tex || !grey) return;
  const int w = tex->width, h = tex->height, p = std::max(1, pixelPerUnit);
  const int gw = grey->width;
  pixelart::PaletteIndex palette(rgb);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Transparent pixels belong to no number. Counted in the total, they would keep the picture
      // from ever being complete.
      if (!isOpaque(tex->getPixel32(x, y))) continue;
      ++TotalColorsPixels;
      CurrentRGB = roundedRgb(grey->getPixel(x + offset, y + offset));
      // Finds the label whose block holds this pixel: with a width of 8 and 2 pixels per label,
      // pixel (5, 3) gives 2 + 4 * 1 = 6.
      size_t i = static_cast<size_t>(x / p + (gw / p) * (y / p));
      if (i >= TextsObj.size()) continue;
      NumberLabel& label = TextsObj[i];
      int k = palette.find(CurrentRGB);
      // The progress pixel has to be opaque as well, so a matching colour in a transparent one
      // does not count as done.
      bool right = k >= 0 && label.text == std::to_string(k) && isOpaque(grey->getPixel32(x, y));
      if (right) {
        ++correctColors;
        label.enabled = false;
      } else {
        label.enabled = true;
        ManageTextCounts(label.text);
      }
    }
  }
  // A finished picture is opaque zoomed out, any other translucent, whichever way the last
  // picture was left (the back key does not go through the home button's reset).
  opacity = correctColors == TotalColorsPixels ? 1.0f : 0.5f;
  printTextTable();
}

void ColourByNumber::ManageTextCounts(const std::string& key) { ++textTable[key]; }

void ColourByNumber::printTextTable() {
  for (size_t k = 0; k < ColorButtons.size(); ++k) {
    auto it = textTable.find(std::to_string(k));
    // GreyCheckFun adds a key only for cells still open, so a number without one has none left and
    // gets its done mark. A number finished later keeps its key with a count of 0 and is marked by
    // DisableButton.
    if (it != textTable.end()) continue;
    if (Node* b = ColorButtons[k].get())
      if (Node* done = b->child(1)) done->setActive(true);
  }
}

// Picks the colour of the pressed button. FinalColor and FinalTxtIndex belong together: painting
// tests the number and then writes the colour, so changing one alone would fill cells with the
// wrong colour.
void ColourByNumber::OnPaletClick() {
  Node* pressed = world()->service<EventSystem>().selected();
  // The press may land on the button's caption or mark: the palette button is the one tagged.
  while (pressed && !pressed->compareTag("ColorButton")) pressed = pressed->parent();
  if (!pressed) return;
  // A patch still spreading in the colour before is finished in that colour.
  if (auto* patch = node()->getComponent<PatchFill>()) patch->finishAll();
  for (auto& b : ColorButtons)
    if (Node* n = b.get()) {
      // A scale tween still running would overwrite the size set on the next line.
      tween::stop(n, TweenKind::Scale);
      n->setLocalScale(Vec3::one());
    }
  pressed->setLocalScale(Vec3::one() * kPickedButtonScale);
  if (auto* img = pressed->getComponent<Image>()) FinalColor = img->color;
  int index = 0;
  const std::string& name = pressed->name();
  // from_chars leaves index as it is when the name holds no digits, so such a name picks number 0.
  std::from_chars(name.data(), name.data() + name.size(), index);
  FinalTxtIndex = index;
  highlightNumber(name);
  // On a quick second press the earlier routine may still be waiting; stopped here, it cannot say
  // its colour after the new number.
  if (sayRoutine_) stopRoutine(sayRoutine_);
  sayRoutine_ = startRoutine(SayPicked(index));
}

// Numbers from kSpokenNumbers on, or outside the palette, get one plain sound instead of words.
// The test for negatives comes first because the cast would turn -1 into a huge index.
Routine ColourByNumber::SayPicked(int number) {
  // "Number three! It's orange!": the number, then the colour's name, in the princess's voice.
  if (number < 0 || number >= kSpokenNumbers || static_cast<size_t>(number) >= rgb.size()) {
    SoundManager::PlayVFX("Sounds/Pick");
    co_return;
  }
  SoundManager::PlayVFX("Sounds/Numbers/" + std::to_string(number));
  co_await WaitSeconds{kColourNameDelaySeconds};
  SoundManager::PlayVFX("Sounds/Colours/" + std::string(pixelart::nearestColourName(rgb[static_cast<size_t>(number)])));
}

// Puts each label back to its stored colour and turns those of the picked number red, so the red
// of the last pick goes in the same pass. Whole names are compared, so Text1 does not light up
// Text12.
void ColourByNumber::highlightNumber(const std::string& number) {
  const std::string wanted = "Text" + number;
  for (size_t i = 0; i < TextsObj.size(); ++i) {
    NumberLabel& l = TextsObj[i];
    l.color = i < textColors.size() ? textColors[i] : Color::black();
    if (l.name == wanted) l.color = Color(1, 0, 0, 1);
  }
}

// Marks a number as done once its count of open cells is exactly 0. The event comes whenever cells
// of the number were coloured, so while some are left the first test ends the call.
void ColourByNumber::DisableButton(std::string key) {
  auto it = textTable.find(key);
  if (it == textTable.end() || it->second != 0) return;
  // Stays -1 for a key that is not a number, which the range test then turns away.
  int k = -1;
  std::from_chars(key.data(), key.data() + key.size(), k);
  if (k < 0 || k >= static_cast<int>(ColorButtons.size())) return;
  if (Node* b = ColorButtons[static_cast<size_t>(k)].get())
    if (Node* done = b->child(1)) {
      // Asked before the mark is switched on, so the bell sounds when it first appears and not
      // again on later events.
      if (!done->activeSelf()) SoundManager::PlayVFX("Sounds/Bell Transition");
      done->setActive(true);
    }
}

void ColourByNumber::OnImageComplete() {
  // Painting leads here whether or not the picture is finished, so the counts decide. They are
  // compared for equality, which is why no cell may be counted twice.
  if (correctColors != TotalColorsPixels) return;
  opacity = 1;
  if (Node* panel = ImageCompletePanel.get()) {
    panel->setActive(true);
    tween::scaleTo(panel, {{"x", 1.0f}, {"y", 1.0f}, {"easetype", "linear"}});
  }
  SoundManager::PlayVFX("Sounds/Completion Jingle");
  if (auto* party = node()->getComponent<PictureCelebration>()) party->celebrate();
  // Out over the whole picture: at least to where the numbers and grid hide, and far enough
  // for a big picture to show whole.
  if (Camera* cam = mainCamera(*world()))
    tween::valueTo(node(), {{"from", cam->orthographicSize},
                            {"to", std::max(kCompleteZoomSize, fitSize_)},
                            {"time", kCompleteZoomSeconds},
                            {"onupdate", "ChangeFieldView"},
                            {"onupdatetarget", node()}});
}

// The tween in OnImageComplete calls this by name at each step, so it has to stay registered in
// describe under that name.
void ColourByNumber::ChangeFieldView(float newValue) {
  if (Camera* cam = mainCamera(*world())) cam->orthographicSize = newValue;
}

// The completion zoom is a value tween on this node, so scale and position tweens go on.
void ColourByNumber::stopCompletionZoom() { tween::stop(node(), TweenKind::Value); }

// For callers that hold just the scene; without a controller in it nothing happens.
void ColourByNumber::stopCompletionZoomIn(Scene* scene) {
  if (auto* t = pixelart::findInScene<ColourByNumber>(scene)) t->stopCompletionZoom();
}

void ColourByNumber::backToHome() {
  // opacity is static and would carry over to the next picture, so it is put back to translucent
  // here.
  opacity = 0.5f;
  SoundManager::PlayVFX("Sounds/Click");
  if (auto* canvas = pixelart::findInScene<PaintingCanvas>(node()->scene())) canvas->saveMyProgress();
}

// Flips the image on child 0 of the selected button, so the mark has to stay its first child.
void ColourByNumber::onDontAskAgainClick() {
  Node* pressed = world()->service<EventSystem>().selected();
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* mark = pressed ? pressed->child(0) : nullptr)
    if (auto* img = mark->getComponent<Image>()) img->setEnabled(!img->enabled());
}

void ColourByNumber::onClickGotIt() {
  SoundManager::PlayVFX("Sounds/Click");
  if (Node* help = smallTutorial.get()) help->setActive(false);
}

// Colours one cell if it is still open and carries the picked number; otherwise nothing changes
// and no event goes out.
void ColourByNumber::colourPixel(Texture& progress, int x, int y) {
  size_t i = static_cast<size_t>(y) * static_cast<size_t>(progress.width) + static_cast<size_t>(x);
  // A negative x or y would wrap in the casts above, and x = -1 with y = 1 would even land on a
  // valid index, so the signs are tested before i is used.
  if (x < 0 || y < 0 || i >= TextsObj.size()) return;
  const NumberLabel& label = TextsObj[i];
  if (!label.enabled) return;
  if (label.text != std::to_string(FinalTxtIndex)) return;
  Drawing::PaintOutBoundaryPatterns(progress, {static_cast<float>(x), static_cast<float>(y)});
  // One pixel changed: the backend uploads just that one (brush mode colours every frame).
  progress.applyRegion({x, y, 1, 1});
}

// Paints one cell and raises the events its result calls for. The number's own event goes first,
// so its done mark is set before the whole picture is checked.
void Drawing::PaintOutBoundaryPatterns(Texture& progress, Vec2 position) {
  int x = std::clamp(static_cast<int>(position.x), 0, progress.width);
  int y = std::clamp(static_cast<int>(position.y), 0, progress.height);
  const std::string picked = std::to_string(ColourByNumber::FinalTxtIndex);
  const CellResult r = paintCell(progress, x, y, picked);
  if (r == CellResult::Coloured) EventManager::SingleColorCompleteEvent(picked);
  if (r != CellResult::Untouched) EventManager::CheckImage();
}

// Changes the label, the counts and the progress pixel of one cell together. Events and the upload
// are left to the caller, so a patch of many cells can share them.
Drawing::CellResult Drawing::paintCell(Texture& progress, int x, int y, const std::string& picked) {
  Color c = progress.getPixel(x, y);
  // A progress pixel less than half opaque lies outside the picture's cells and takes no paint.
  if (c.a < 0.5f) return CellResult::Untouched;
  size_t i = static_cast<size_t>(y) * static_cast<size_t>(progress.width) + static_cast<size_t>(x);
  if (i >= ColourByNumber::TextsObj.size()) return CellResult::Untouched;
  NumberLabel& label = ColourByNumber::TextsObj[i];
  if (label.text != picked) return CellResult::Untouched;
  // Remembered before the label is closed below. A cell painted a second time takes the colour but
  // is not counted: correctColors would pass TotalColorsPixels, and the number's open count would
  // fall below 0.
  const bool counted = label.enabled;
  if (counted) {
    ++ColourByNumber::correctColors;
    --ColourByNumber::textTable[picked];
  }
  label.enabled = false;
  FindTheRest::cellColoured(x, y);
  progress.setPixel(x, y, ColourByNumber::FinalColor);
  return counted ? CellResult::Coloured : CellResult::Recoloured;
}

// Paints a list of cells in the picked colour and skips those that are out of range, of another
// number or no longer open. A list gathered earlier can therefore still be passed after some of
// its cells were coloured another way.
void ColourByNumber::colourCells(Texture& progress, const std::vector<int>& cells) {
  // Each cell by the rule of a tap on it; the events and the upload once for them all (the
  // done mark and the finished picture look only at the counts, which are the same).
  const std::string picked = std::to_string(FinalTxtIndex);
  const int w = progress.width;
  bool coloured = false, touched = false;
  PixelRect changed;
  for (int i : cells) {
    if (i < 0 || static_cast<size_t>(i) >= TextsObj.size() || w <= 0) continue;
    const NumberLabel& label = TextsObj[static_cast<size_t>(i)];
    if (!label.enabled || label.text != picked) continue;
    // Undoes y * width + x: with a width of 20, index 47 is x = 7, y = 2.
    const int x = i % w, y = i / w;
    const Drawing::CellResult r = Drawing::paintCell(progress, x, y, picked);
    if (r == Drawing::CellResult::Untouched) continue;
    touched = true;
    coloured |= r == Drawing::CellResult::Coloured;
    // Grows to the rectangle round the painted cells: (2, 3) and (5, 4) give 4 by 2 pixels from
    // (2, 3), uploaded once after the loop.
    changed = changed.united({x, y, 1, 1});
  }
  if (coloured) EventManager::SingleColorCompleteEvent(picked);
  if (touched) EventManager::CheckImage();
  progress.applyRegion(changed);
}

GH_REGISTER(ColourByNumber)

}  // namespace gh::game
