// What lets a young child finish a colour-by-number picture, played through the input system:
// the start view that shows every shipped picture whole and clear of the controls on narrow
// and wide screens; a tap that fills a patch (with the same counts and the same saved picture
// as tapping every cell); the wiggle of a wrong number; "where?" and its idle call; the dots
// on the cells still to colour; the picked colour said aloud; and the finished picture's
// celebration with its album picture.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <iterator>

#include "engine/components/draw_list.h"
#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/components/screen.h"
#include "engine/components/toggle.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/scene_manager.h"
#include "game/pixelart/cell_groups.h"
#include "game/pixelart/cell_marks.h"
#include "game/pixelart/colour_names.h"
#include "game/pixelart/find_the_rest.h"
#include "game/pixelart/patch_fill.h"
#include "game/pixelart/picture_celebration.h"
#include "game/pixelart/picture_choice.h"
#include "game/pixelart/pixel_rules.h"
#include "game/pixelart/start_view.h"
#include "game/state/game_prefs.h"
#include "pixel_art_fixture.h"

namespace gh::game::test {
namespace {

constexpr Color32 R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255};
constexpr int kRoom = 7;  // a folder of the test's own pictures

// Numbers from the bottom row up: R 0, B 1, G 2. The reds form one patch of 8 around a blue;
// the two blues at the bottom right are a patch of their own, apart from the middle one.
Texture patchPicture() {
  return pictureOf({"RRRGG",
                    "RBRGG",
                    "RRRBB"},
                   {{'R', R}, {'G', G}, {'B', B}});
}

std::vector<NumberLabel> labelsOf(std::initializer_list<std::string_view> rowsTopFirst) {
  std::vector<std::string_view> rows(rowsTopFirst);
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  std::vector<NumberLabel> out(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char c = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
      NumberLabel& l = out[static_cast<size_t>(y * w + x)];
      if (c == '.') continue;
      l.enabled = c != '#';  // '#': a cell already coloured (its number was 0)
      l.text = c == '#' ? "0" : std::string(1, c);
    }
  return out;
}

TEST(PatchRings, SpreadsThroughSideNeighboursOfTheSameNumberStillToColour) {
  // Bottom row first in coordinates: (0, 0) is the bottom-left '0'.
  const auto labels = labelsOf({"0010",
                                "0#10",
                                "0000",
                                ".1.0"});
  struct Case {
    int x, y;
    std::vector<size_t> ringSizes;
  };
  const Case cases[] = {
      {0, 0, {}},            // transparent
      {1, 0, {1}},           // a lone 1: diagonals do not join
      {0, 3, {1, 2, 1, 1, 1, 1, 2, 1}},  // the zeros round the coloured cell, not through it
      {2, 2, {1, 1}},        // the two 1s in the column
      {1, 2, {}},            // coloured already
      {9, 9, {}},            // outside
  };
  for (const Case& c : cases) {
    auto rings = pixelart::patchRings(labels, 4, 4, c.x, c.y);
    std::vector<size_t> sizes;
    for (auto& r : rings) sizes.push_back(r.size());
    EXPECT_EQ(sizes, c.ringSizes) << c.x << "," << c.y;
  }
  EXPECT_EQ(pixelart::nearestRemaining(labels, 4, 4, "1", {0, 0}), 1) << "the lone 1 at (1, 0)";
  EXPECT_EQ(pixelart::nearestRemaining(labels, 4, 4, "1", {3, 3}), 3 * 4 + 2);
  EXPECT_EQ(pixelart::nearestRemaining(labels, 4, 4, "7", {0, 0}), -1);
}

TEST(StartView, FillsTheFreeBandOnEveryScreenShape) {
  const pixelart::FreeBand band;
  for (float aspect : {4.0f / 3, 16.0f / 9, 21.0f / 9}) {
    for (Vec2 size : {Vec2{16, 16}, Vec2{32, 32}, Vec2{128, 128}, Vec2{64, 16}}) {
      pixelart::StartView v = pixelart::fitPicture(size, {0.5f, 0}, aspect);
      const float unitsPerWorld = pixelart::kUiHalfHeight / v.orthographicSize;
      const float top = (size.y / 2 - v.cameraCentre.y) * unitsPerWorld;
      const float bottom = (-size.y / 2 - v.cameraCentre.y) * unitsPerWorld;
      const float halfWidth = size.x / 2 * unitsPerWorld;
      EXPECT_LE(top, band.top + 0.01f);
      EXPECT_GE(bottom, band.bottom - 0.01f);
      EXPECT_LE(halfWidth, pixelart::kUiHalfHeight * aspect - band.sideMargin + 0.01f);
      // As large as it goes: it touches the band's top and bottom, or its sides.
      const bool tall = std::abs(top - band.top) < 0.5f && std::abs(bottom - band.bottom) < 0.5f;
      const bool wide = std::abs(halfWidth - (pixelart::kUiHalfHeight * aspect - band.sideMargin)) < 0.5f;
      EXPECT_TRUE(tall || wide) << size.x << "x" << size.y << " at " << aspect;
      EXPECT_FLOAT_EQ(v.cameraCentre.x, 0.5f);
    }
  }
}

TEST(ColourNames, ThePicturesColoursGetTheNamesAChildUses) {
  const std::pair<Color32, std::string_view> cases[] = {
      {{255, 0, 0, 255}, "red"},       {{0, 255, 0, 255}, "green"},     {{0, 0, 255, 255}, "blue"},
      {{0xFF, 0x8F, 0xB1, 255}, "pink"}, {{0x7C, 0xC8, 0xF8, 255}, "blue"}, {{0xB7, 0x9C, 0xF2, 255}, "purple"},
      {{0x7F, 0xDD, 0xB5, 255}, "green"}, {{0xFF, 0xD3, 0x5C, 255}, "yellow"}, {{0xC9, 0x8B, 0x5B, 255}, "brown"},
      {{0xFF, 0xB3, 0x8A, 255}, "orange"}, {{0x5A, 0x3D, 0x6B, 255}, "purple"}, {{0xFF, 0xFF, 0xFF, 255}, "white"},
      {{0xCF, 0xEB, 0xFF, 255}, "light blue"}, {{20, 20, 20, 255}, "black"}, {{0x9C, 0x94, 0xAA, 255}, "grey"},
  };
  for (auto& [c, name] : cases) {
    Color f = toColor(c);
    EXPECT_EQ(pixelart::nearestColourName(pixelart::roundedRgb(f)), name) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

class PixelArtHelp : public PixelArtFixture {
 public:
  void SetUp() override {
    PixelArtFixture::SetUp();
    game().prefs->setInt(kPrefControlPanelShown, 1);  // past the first visit's settings
  }
  void open(const Texture& picture, int way) {
    game().prefs->setInt(kPrefLongPressPainting, way);
    addPicture(kRoom, 0, picture);
    openPixelArt(kRoom, 0);
  }
  fs::path progressFile() { return dataFolder() / std::to_string(kRoom) / "0grey.png"; }
  PatchFill* patch() { return world().findObjectOfType<PatchFill>(true); }
  FindTheRest* finder() { return world().findObjectOfType<FindTheRest>(true); }
  CellMarks* marks(const NodeRef& n) { return n->getComponent<CellMarks>(); }
  const NumberLabel& label(int x, int y) {
    return ColourByNumber::TextsObj.at(static_cast<size_t>(y) * static_cast<size_t>(ColourByNumber::tempwidth) +
                                       static_cast<size_t>(x));
  }
  void leave() {
    tapNode(buttonFor("backToHome"));
    step(3);
    ASSERT_FALSE(game().scenes().isLoaded(kScenePixelart));
  }
  std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  /// The screen rectangle of a UI image (min x, min y, max x, max y), pixels.
  std::array<float, 4> screenRect(Node* n) {
    auto* img = n->getComponent<Image>();
    Vec3 a = mainCamera(world())->worldToScreen(n->transformPoint({-img->width / 2, -img->height / 2, 0}));
    Vec3 b = mainCamera(world())->worldToScreen(n->transformPoint({img->width / 2, img->height / 2, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
};

// Every picture the game ships (all sizes), on a 4:3, a 16:9 and a 21:9 screen: its start view
// has every cell on the screen, above the palette strip, below the banner and off the buttons.
TEST_F(PixelArtHelp, EveryShippedPictureStartsWholeAndClearOfTheControls) {
  const int categories[] = {5, 8, 11, 7, 5};  // pictures per room: one per decoration category
  const Vec2 screens[] = {{1440, 1080}, {1920, 1080}, {2520, 1080}};
  int checked = 0;
  for (Vec2 s : screens) {
    world().service<Screen>().setSize(static_cast<int>(s.x), static_cast<int>(s.y));
    for (int room = 0; room < 5; ++room)
      for (int category = 0; category < categories[room] + 3; ++category) {
        // The category pictures, then the 16 x 16, 64 x 64 and 128 x 128 ones.
        const int picture = category < categories[room] ? category : PictureChoice::kSmall + category - categories[room];
        openPixelArt(room, picture);
        Texture* p = progress();
        ASSERT_NE(p, nullptr) << room << "/" << category;
        // The picture's outer corners: pixel centres half a pixel further out.
        Vec2 lo = pixelScreen(0, 0), hi = pixelScreen(p->width - 1, p->height - 1);
        const float cell = (hi.x - lo.x) / static_cast<float>(std::max(1, p->width - 1));
        lo = lo - Vec2{cell / 2, cell / 2};
        hi = hi + Vec2{cell / 2, cell / 2};
        const std::string where = std::to_string(room) + "/" + std::to_string(picture) + " on " +
                                  std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
        EXPECT_GE(lo.x, 0) << where;
        EXPECT_LE(hi.x, s.x) << where;
        const float bannerBottom = s.y * (1 - 100.0f / 1080);  // the banner: 100 of 1080 units
        EXPECT_LE(hi.y, bannerBottom) << where;
        Node* palette = controller()->ColorButton->parent();
        EXPECT_GE(lo.y, screenRect(palette)[3]) << where << ": under the palette";
        for (const char* method : {"backToHome", "ToggleMenu", "Where", "ChoosePicture"}) {
          Node* b = buttonFor(method);
          ASSERT_NE(b, nullptr) << method;
          auto r = screenRect(b);
          const bool apart = r[2] <= lo.x || r[0] >= hi.x || r[3] <= lo.y || r[1] >= hi.y;
          EXPECT_TRUE(apart) << where << ": under " << method;
        }
        game().scenes().unloadScene(kScenePixelart);
        step(2);
        ++checked;
      }
  }
  EXPECT_EQ(checked, 3 * (36 + 5 * 3));
}

TEST_F(PixelArtHelp, ATapFillsThePatchOutwardsOverAThirdOfASecond) {
  open(patchPicture(), PaintingCanvas::kTapPatch);
  game().mixer->clear();
  tapPixel(0, 0);  // red, the patch's corner
  EXPECT_EQ(ColourByNumber::correctColors, 1) << "the tapped cell answers at once";
  EXPECT_TRUE(game().mixer->wasStarted("Sounds/Pixel Art/Fill"));
  EXPECT_EQ(patch()->spreading(), 1u);
  stepSeconds(0.1f);
  EXPECT_GT(ColourByNumber::correctColors, 1);
  EXPECT_LT(ColourByNumber::correctColors, 8);
  stepSeconds(0.25f);
  EXPECT_EQ(ColourByNumber::correctColors, 8);
  EXPECT_EQ(patch()->spreading(), 0u);
  EXPECT_EQ(ColourByNumber::textTable["0"], 0);
  EXPECT_TRUE(controller()->ColorButtons[0]->child(1)->activeSelf()) << "red is done";
  for (auto [x, y] : {std::pair{0, 2}, {2, 2}, {2, 1}, {1, 0}}) EXPECT_TRUE(progress()->getPixel32(x, y) == R) << x << "," << y;
  EXPECT_TRUE(progress()->getPixel32(1, 1) == (Color32{255, 255, 255, 255})) << "the blue inside stays";

  // Blue: the middle one is a patch of its own, apart from the two at the bottom right.
  pickColour(1);
  tapPixel(1, 1);
  stepSeconds(0.4f);
  EXPECT_EQ(ColourByNumber::correctColors, 9);
  EXPECT_TRUE(label(3, 0).enabled);
}

TEST_F(PixelArtHelp, ATapOnAnotherNumberWigglesItAndPlaysTheMissSound) {
  for (int way : {PaintingCanvas::kTapPatch, PaintingCanvas::kHoldToBrush}) {
    open(patchPicture(), way);
    game().mixer->clear();
    tapPixel(4, 2);  // green while red is picked
    EXPECT_EQ(ColourByNumber::correctColors, 0);
    EXPECT_TRUE(game().mixer->wasStarted("Sounds/Drop Brush"));
    CellMarks* wiggle = marks(patch()->wiggleMark);
    EXPECT_EQ(wiggle->cells, std::vector<int>{2 * 5 + 4}) << way;
    step(5);
    EXPECT_NE(wiggle->offset.x, 0) << "it shakes";
    stepSeconds(PatchFill::kWiggleSeconds);
    EXPECT_TRUE(wiggle->cells.empty());
    EXPECT_EQ(wiggle->offset.x, 0);
    game().scenes().unloadScene(kScenePixelart);
    step(2);
  }
}

// A patch still spreading is never lost: picking another colour or leaving finishes it first.
TEST_F(PixelArtHelp, PickingOrLeavingDuringASpreadFinishesThePatch) {
  open(patchPicture(), PaintingCanvas::kTapPatch);
  tapPixel(0, 0);
  pickColour(2);
  EXPECT_EQ(ColourByNumber::correctColors, 8);
  EXPECT_TRUE(progress()->getPixel32(2, 2) == R) << "in red, not in the colour picked after";
  tapPixel(3, 2);  // green
  leave();
  PictureResult saved = loadPicture(progressFile());
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved.texture->getPixel32(4, 1) == G) << "the whole green patch was saved";
}

// Finished by patch taps only, or cell by cell: the same counts on the way and the same file.
TEST_F(PixelArtHelp, PatchTapsLeaveTheSameCountsAndProgressFileAsCellTaps) {
  auto play = [&](int way) {
    std::error_code ec;
    fs::remove(progressFile(), ec);
    open(patchPicture(), way);
    std::vector<int> counts;
    for (int k = 0; k < 3; ++k) {
      pickColour(k);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
          if (!label(x, y).enabled || label(x, y).text != std::to_string(k)) continue;
          tapPixel(x, y);
          stepSeconds(0.35f);
        }
      counts.push_back(ColourByNumber::correctColors);
    }
    EXPECT_TRUE(controller()->ImageCompletePanel->activeSelf());
    leave();
    return std::pair{counts, fileBytes(progressFile())};
  };
  auto byPatch = play(PaintingCanvas::kTapPatch);
  auto byCell = play(PaintingCanvas::kHoldToBrush);
  EXPECT_EQ(byPatch.first, (std::vector<int>{8, 11, 15}));
  EXPECT_EQ(byPatch.first, byCell.first);
  EXPECT_FALSE(byPatch.second.empty());
  EXPECT_EQ(byPatch.second, byCell.second);
}

// "Where?" glides the camera onto the nearest cell still to colour in the picked colour and
// flashes it three times; it comes by itself after ten seconds without a coloured cell, but
// not while a panel is open.
TEST_F(PixelArtHelp, WhereGlidesOntoTheNearestCellLeftAndFlashesIt) {
  // One red far right, the rest green: red is number 1 (green is met first, bottom left).
  Texture picture = pictureOf({"GGGGGGGGGGGGGGGGGGGR",
                               "GGGGGGGGGGGGGGGGGGGG",
                               "GGGGGGGGGGGGGGGGGGGG"},
                              {{'R', R}, {'G', G}});
  open(picture, PaintingCanvas::kTapPatch);
  pickColour(1);
  game().mixer->clear();
  tapNode(buttonFor("Where"));
  CellMarks* flash = marks(finder()->pulseMarks);
  EXPECT_EQ(flash->cells, std::vector<int>{2 * 20 + 19});
  EXPECT_TRUE(game().mixer->wasStarted("Sounds/Bell Transition"));
  // Three flashes: the colour rises and falls three times while the camera glides, then the
  // marks go.
  int rises = 0;
  float before = flash->color.a;
  bool rising = false;
  for (float t = 0; t < FindTheRest::kFlashes * FindTheRest::kFlashSeconds; t += GameWorld::kFrameSeconds) {
    step();
    if (flash->color.a > before && !rising) ++rises;
    rising = flash->color.a > before;
    before = flash->color.a;
  }
  EXPECT_EQ(rises, FindTheRest::kFlashes);
  step(2);
  EXPECT_TRUE(flash->cells.empty());
  Vec3 cell;
  ASSERT_TRUE(picturePixelToWorld(*progressLayer(), 19, 2, cell));
  EXPECT_NEAR(artCamera()->position().x, cell.x, 0.01f);
  EXPECT_NEAR(artCamera()->position().y, cell.y, 0.01f);

  // Idle: ten seconds without a coloured cell bring it by itself, a panel open holds it back.
  artCamera()->node()->setPosition({0, 0, artCamera()->position().z});
  Node* settings = canvas()->SettingPanel.get();
  settings->setLocalScale(Vec3::one());
  stepSeconds(finder()->idleSeconds + 0.5f);
  EXPECT_NEAR(artCamera()->position().x, 0, 0.01f) << "not while the settings panel is open";
  settings->setLocalScale({0, 0, 0});
  stepSeconds(finder()->idleSeconds - 0.5f);
  EXPECT_NEAR(artCamera()->position().x, 0, 0.01f);
  stepSeconds(1 + finder()->glideSeconds);
  EXPECT_NEAR(artCamera()->position().x, cell.x, 0.01f);
}

TEST_F(PixelArtHelp, ZoomedOutTheCellsLeftCarryADotThatGoesWhenColoured) {
  open(patchPicture(), PaintingCanvas::kHoldToBrush);
  Node* layer = finder()->patternLayer.get();
  Texture* dots = FindTheRest::pattern.get();
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->width, 5 * FindTheRest::kPatternTexels);
  auto dotAt = [&](int x, int y) {
    const int t = FindTheRest::kPatternTexels;
    return dots->getPixel32(x * t + t / 2, y * t + t / 2).a > 0;
  };
  artCamera()->orthographicSize = 10;
  step();
  EXPECT_FALSE(layer->activeInHierarchy()) << "zoomed in the numbers show instead";
  artCamera()->orthographicSize = 40;
  step();
  EXPECT_TRUE(layer->activeInHierarchy());
  EXPECT_TRUE(dotAt(0, 0));
  tapPixel(0, 0);
  EXPECT_FALSE(dotAt(0, 0));
  EXPECT_TRUE(dotAt(1, 0));
}

TEST_F(PixelArtHelp, PickingAColourSaysItsNumberThenItsName) {
  open(patchPicture(), PaintingCanvas::kHoldToBrush);
  const std::pair<int, const char*> picks[] = {{2, "green"}, {1, "blue"}, {0, "red"}};
  for (auto [k, name] : picks) {
    game().mixer->clear();
    pickColour(k);
    EXPECT_TRUE(game().mixer->wasStarted("Sounds/Numbers/" + std::to_string(k)));
    EXPECT_FALSE(game().mixer->wasStarted(std::string("Sounds/Colours/") + name));
    stepSeconds(ColourByNumber::kColourNameDelaySeconds + 0.05f);
    EXPECT_TRUE(game().mixer->wasStarted(std::string("Sounds/Colours/") + name)) << k;
  }
}

TEST_F(PixelArtHelp, AFinishedPictureIsCelebratedFramedAndPutInTheAlbumOnce) {
  open(patchPicture(), PaintingCanvas::kTapPatch);
  for (auto [k, x, y] : {std::tuple{0, 0, 0}, {1, 1, 1}, {1, 3, 0}, {2, 4, 2}}) {
    pickColour(k);
    tapPixel(x, y);
    stepSeconds(0.35f);
  }
  ASSERT_EQ(ColourByNumber::correctColors, 15);
  auto* party = world().findObjectOfType<PictureCelebration>(true);
  EXPECT_TRUE(party->celebrating());
  Node* confetti = party->confetti.get();
  ASSERT_GT(confetti->childCount(), 0u);
  EXPECT_TRUE(confetti->child(0)->getComponent<ParticleEffect>()->isPlaying());
  game().mixer->clear();
  stepSeconds(PictureCelebration::kVoiceDelaySeconds + 0.1f);
  EXPECT_TRUE(game().mixer->wasStarted(PictureCelebration::kVoiceLine));
  EXPECT_TRUE(party->frame->activeSelf());
  EXPECT_NEAR(board()->localScale().x, party->framedScale, 0.01f);
  EXPECT_GT(party->frame->localScale().x, 5.0f) << "the frame is around the 5-cell picture";
  ASSERT_EQ(game().gallery.saved.size(), 1u);
  EXPECT_EQ(game().gallery.saved[0].album, PictureCelebration::kAlbum);
  EXPECT_EQ(game().gallery.saved[0].fileName, "picture_7_0.png");
  PictureResult album = decodePicture(game().gallery.saved[0].bytes);
  ASSERT_TRUE(album);
  EXPECT_EQ(album.texture->width, 5 * PictureCelebration::kAlbumScale);
  EXPECT_TRUE(album.texture->getPixel32(0, 0) == R);
  // Done is done: a second finish in the same visit (the celebration again) saves nothing more.
  party->celebrate();
  stepSeconds(2);
  EXPECT_EQ(game().gallery.saved.size(), 1u);
}

// In a window the album's picture is enlarged and encoded on a worker: the celebration goes on
// at once, the file follows when the work ends, and it is kept even when another picture took
// the board meanwhile (only the album file name is not the new picture's).
TEST_F(PixelArtHelp, TheAlbumsPictureIsEncodedAwayFromTheFramesAndKeptWhateverFollows) {
  WorkQueue queue(game().services());
  open(patchPicture(), PaintingCanvas::kTapPatch);
  for (auto [k, x, y] : {std::tuple{0, 0, 0}, {1, 1, 1}, {1, 3, 0}, {2, 4, 2}}) {
    pickColour(k);
    tapPixel(x, y);
    stepSeconds(0.35f);
  }
  auto* party = world().findObjectOfType<PictureCelebration>(true);
  ASSERT_TRUE(party->celebrating());
  ASSERT_EQ(queue.jobs().size(), 1u);
  EXPECT_TRUE(game().gallery.saved.empty()) << "encoded in the frame";
  party->reset();  // another picture on the board before the work ended
  queue.jobs()[0].work();
  queue.jobs()[0].done();
  ASSERT_EQ(game().gallery.saved.size(), 1u);
  EXPECT_EQ(game().gallery.saved[0].fileName, "picture_7_0.png");
  PictureResult album = decodePicture(game().gallery.saved[0].bytes);
  ASSERT_TRUE(album);
  EXPECT_EQ(album.texture->width, 5 * PictureCelebration::kAlbumScale);
  EXPECT_TRUE(party->albumFile().empty()) << "the file named as the new picture's";
}

// The picture choice: the 16 x 16 picture first, the category's own, and the big ones when
// the room has them; a switch keeps the progress of the picture left, both ways.
TEST_F(PixelArtHelp, ThePictureChoiceSwitchesInPlaceAndKeepsEachPicturesProgress) {
  addPicture(kRoom, PictureChoice::kSmall, pictureOf({"RG", "GR"}, {{'R', R}, {'G', G}}));
  open(patchPicture(), PaintingCanvas::kHoldToBrush);
  auto* choice = world().findObjectOfType<PictureChoice>(true);
  ASSERT_EQ(choice->buttons.size(), 4u);
  EXPECT_TRUE(choice->buttons[0]->activeSelf());
  EXPECT_FALSE(choice->buttons[2]->activeSelf()) << "this room has no 64 x 64 picture";
  EXPECT_FLOAT_EQ(choice->buttons[1]->localScale().x, PictureChoice::kChosenScale);
  tapPixel(0, 0);
  ASSERT_EQ(ColourByNumber::correctColors, 1);

  tapNode(choice->buttons[0].get());
  step(3);
  EXPECT_EQ(PixelArtPicture::pictureIndex, PictureChoice::kSmall);
  EXPECT_EQ(ColourByNumber::TotalColorsPixels, 4);
  EXPECT_EQ(ColourByNumber::correctColors, 0);
  EXPECT_EQ(progress()->width, 2);
  EXPECT_TRUE(fs::exists(progressFile())) << "the picture left was saved";
  EXPECT_FLOAT_EQ(choice->buttons[0]->localScale().x, PictureChoice::kChosenScale);
  EXPECT_FALSE(controller()->LoadingPanel->activeSelf());
  tapPixel(1, 0);  // red is number 0 here too (bottom left is R): (1, 0) is G, (0, 0) is R
  tapPixel(0, 0);
  EXPECT_EQ(ColourByNumber::correctColors, 1);

  tapNode(choice->buttons[1].get());
  step(3);
  EXPECT_EQ(PixelArtPicture::pictureIndex, 0);
  EXPECT_EQ(ColourByNumber::TotalColorsPixels, 15);
  EXPECT_EQ(ColourByNumber::correctColors, 1) << "the first picture's cell is still coloured";
  EXPECT_TRUE(fs::exists(dataFolder() / std::to_string(kRoom) / "100grey.png"));
  // The same size again changes nothing.
  game().mixer->clear();
  tapNode(choice->buttons[1].get());
  EXPECT_TRUE(game().mixer->wasStarted("Sounds/Drop Brush"));
  EXPECT_EQ(PixelArtPicture::pictureIndex, 0);
}

// Colour-blind helpers: with the setting on, every number carries its own shape, in the cells
// and on the palette, and every shipped picture's colours differ in lightness or by shape.
TEST_F(PixelArtHelp, ShapesTellTheColoursApartOnEveryPicture) {
  open(patchPicture(), PaintingCanvas::kHoldToBrush);
  auto* labels = controller()->textObj->getComponent<NumberLabels>();
  EXPECT_FALSE(labels->showShapes) << "off by default";
  EXPECT_FALSE(controller()->ColorButtons[0]->child(2)->activeSelf());
  tapNode(buttonFor("ToggleMenu"));
  stepSeconds(0.3f);
  tapNode(buttonFor("ToggleShapes"));
  EXPECT_EQ(game().prefs->getInt(kPrefColourShapes, 0), 1);
  EXPECT_TRUE(labels->showShapes);
  std::set<float> shapesSeen;
  for (auto& b : controller()->ColorButtons) {
    Node* mark = b->child(2);
    ASSERT_TRUE(mark->activeSelf());
    shapesSeen.insert(mark->getComponent<Image>()->sprite->x);
  }
  EXPECT_EQ(shapesSeen.size(), 3u) << "a shape of its own for every number";
  artCamera()->orthographicSize = 6;
  DrawList list;
  list.build(world());
  const size_t withShapes = list.size();
  controller()->ToggleShapes();
  EXPECT_FALSE(labels->showShapes);
  list.build(world());
  EXPECT_EQ(withShapes - list.size(), 15u + 3u) << "a shape for each of the 15 cells and the 3 palette colours";
  controller()->ToggleShapes();
  game().scenes().unloadScene(kScenePixelart);
  step(2);
  openPixelArt(kRoom, 0);
  EXPECT_TRUE(controller()->textObj->getComponent<NumberLabels>()->showShapes) << "kept";

  // Every picture: at most ten colours, as many as there are shapes, so every number has a
  // shape of its own; the pairs close in lightness are told apart by that shape alone.
  const int categories[] = {5, 8, 11, 7, 5};
  int closePairs = 0;
  for (int room = 0; room < 5; ++room)
    for (int k = 0; k < categories[room] + 3; ++k) {
      const int picture = k < categories[room] ? k : PictureChoice::kSmall + k - categories[room];
      const std::string path = "Pixel Art/" + std::to_string(room) + "/" + std::to_string(picture);
      SpritePtr sprite = loadSprite(world(), path);
      ASSERT_TRUE(sprite && sprite->texture) << path;
      const auto palette = pixelart::numberPicture(*sprite->texture).palette;
      EXPECT_LE(palette.size(), 10u) << path;
      for (size_t a = 0; a < palette.size(); ++a)
        for (size_t b = a + 1; b < palette.size(); ++b) {
          auto luma = [](Vec3 c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; };
          if (std::abs(luma(palette[a]) - luma(palette[b])) < 0.1f) ++closePairs;
        }
    }
  EXPECT_GT(closePairs, 0) << "some colours are only told apart by their shapes";
}

TEST_F(PixelArtHelp, TheTapAPatchWayIsOfferedFirstAndStored) {
  game().prefs->setInt(kPrefControlPanelShown, 0);  // the first visit: the panel opens
  addPicture(kRoom, 0, patchPicture());
  openPixelArt(kRoom, 0);
  stepSeconds(2.1f);
  auto& toggles = canvas()->toggleControls;
  ASSERT_EQ(toggles.size(), 3u);
  Node* patchToggle = toggles[2]->node();
  EXPECT_GT(patchToggle->position().y, toggles[0]->node()->position().y) << "offered first, at the top";
  EXPECT_FALSE(toggles[2]->isOn) << "holding still stays the default";
  tapNode(patchToggle);
  EXPECT_EQ(game().prefs->getInt(kPrefLongPressPainting, -1), PaintingCanvas::kTapPatch);
  EXPECT_TRUE(canvas()->patchFill());
  EXPECT_FALSE(canvas()->brushButton->activeSelf());
  canvas()->showSettingPanel();
  stepSeconds(2.1f);
  tapNode(buttonFor("SetControl"));  // the tick keeps the way chosen
  EXPECT_EQ(game().prefs->getInt(kPrefLongPressPainting, -1), PaintingCanvas::kTapPatch);
  game().scenes().unloadScene(kScenePixelart);
  step(2);
  openPixelArt(kRoom, 0);
  EXPECT_TRUE(canvas()->patchFill());
  EXPECT_TRUE(canvas()->toggleControls[2]->isOn);
  EXPECT_FALSE(canvas()->toggleControls[0]->isOn);
}

}  // namespace
}  // namespace gh::game::test

namespace gh::game::test {
namespace {

TEST(FinishedPictures, KeepsEachPictureOnceInTheOrderFinishedAndSkipsDamage) {
  MemoryPreferences prefs;
  EXPECT_TRUE(finishedPictures(prefs, 0).empty());
  const int before = finishedPicturesVersion();
  recordFinishedPicture(prefs, 0, 2);
  recordFinishedPicture(prefs, 0, 4);
  recordFinishedPicture(prefs, 0, 2);  // finished again: it goes last, once
  EXPECT_EQ(finishedPictures(prefs, 0), (std::vector<int>{4, 2}));
  EXPECT_EQ(prefs.getString("FinishedPictures0"), "4,2");
  EXPECT_EQ(finishedPicturesVersion(), before + 3);
  EXPECT_TRUE(finishedPictures(prefs, 1).empty()) << "each room its own";
  const std::pair<const char*, std::vector<int>> damaged[] = {
      {"", {}}, {"x,3", {3}}, {"3,,5", {3, 5}}, {"-1,7", {7}}, {"2.5,1", {1}}, {"99999,1,1", {1}}};
  for (auto& [text, want] : damaged) {
    prefs.setString("FinishedPictures3", text);
    EXPECT_EQ(finishedPictures(prefs, 3), want) << text;
  }
}

}  // namespace
}  // namespace gh::game::test
