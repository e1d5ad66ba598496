// The colour-by-number scene on small pictures, played through the input system: the
// palette and counts, colouring by tap, the done marks and the finished picture, restoring
// saved progress (and refusing progress that does not fit), centring odd sizes, and saving
// without losing the earlier file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/prefs.h"
#include "engine/scenes/scene_manager.h"
#include "game/pixelart/grid.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/state/game_prefs.h"
#include "pixel_art_fixture.h"

namespace gh::game::test {
namespace {

// Each channel is 0 or 255, so rounding to tenths leaves these colours exact. W is also what an
// uncoloured pixel of the progress layer holds.
constexpr Color32 R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255};
constexpr int kRoom = 7;  // a folder of the test's own pictures

// Numbers by first appearance from the bottom row: G 0, R 1, B 2 (3, 4 and 2 pixels).
Texture smallPicture() {
  // Rows read from the top down, so the last string is y = 0 and (2, 0) is its R. A dot has no
  // entry in the key and stays transparent, which leaves 9 of the 12 pixels to colour.
  return pictureOf({"RRG.",
                    "RBB.",
                    "GGR."},
                   {{'R', R}, {'G', G}, {'B', B}});
}

class PixelArtScene : public PixelArtFixture {
 public:
  void SetUp() override {
    PixelArtFixture::SetUp();
    game().prefs->setInt(kPrefControlPanelShown, 1);  // past the first visit's settings
  }
  void open(const Texture& picture) {
    addPicture(kRoom, 0, picture);
    openPixelArt(kRoom, 0);
  }
  fs::path progressFile() { return dataFolder() / std::to_string(kRoom) / "0grey.png"; }
  void saveProgress(const Texture& t) {
    fs::create_directories(progressFile().parent_path());
    ASSERT_TRUE(savePng(t, progressFile()));
  }
  Node* doneMark(int k) { return controller()->ColorButtons.at(static_cast<size_t>(k))->child(1); }
  const NumberLabel& label(int x, int y) { return ColourByNumber::TextsObj.at(static_cast<size_t>(y * 4 + x)); }
};

TEST_F(PixelArtScene, SetupBuildsThePaletteTheLabelsAndTheCounts) {
  open(smallPicture());
  EXPECT_EQ(ColourByNumber::TotalColorsPixels, 9);
  EXPECT_EQ(ColourByNumber::correctColors, 0);
  EXPECT_EQ(ColourByNumber::tempwidth, 4);
  EXPECT_EQ(ColourByNumber::tempheight, 3);
  EXPECT_EQ(ColourByNumber::textTable, (std::map<std::string, int>{{"0", 3}, {"1", 4}, {"2", 2}}));
  ASSERT_EQ(ColourByNumber::TextsObj.size(), 12u);
  EXPECT_EQ(label(0, 0).name, "Text0");
  EXPECT_EQ(label(2, 0).text, "1");
  EXPECT_EQ(label(1, 1).text, "2");
  EXPECT_EQ(label(3, 0).text, "");  // transparent
  ASSERT_EQ(controller()->ColorButtons.size(), 3u);
  const char* captions[] = {"0", "1", "2"};
  for (int k = 0; k < 3; ++k) {
    Node* b = controller()->ColorButtons[static_cast<size_t>(k)].get();
    EXPECT_EQ(b->name(), captions[k]);
    EXPECT_TRUE(b->compareTag("ColorButton"));
    EXPECT_EQ(b->child(0)->getComponent<Text>()->text, captions[k]);
    EXPECT_FALSE(doneMark(k)->activeSelf());
  }
  // Green is light (black caption), blue dark (white caption).
  EXPECT_EQ(controller()->ColorButtons[0]->child(0)->getComponent<Text>()->color, Color::black());
  EXPECT_EQ(controller()->ColorButtons[2]->child(0)->getComponent<Text>()->color, Color::white());
  EXPECT_EQ(ColourByNumber::FinalTxtIndex, 0);
  EXPECT_EQ(label(0, 0).color, Color(1, 0, 0, 1)) << "the first colour starts picked";
  EXPECT_EQ(label(2, 0).color, Color::black());
  EXPECT_FALSE(controller()->LoadingPanel->activeSelf());
  EXPECT_TRUE(progress()->getPixel32(0, 0) == W) << "a first visit starts blank";
}

TEST_F(PixelArtScene, TapsColourOnlyPixelsOfThePickedNumberAndTheLastOnesFinishThePicture) {
  open(smallPicture());
  pickColour(2);  // blue: (1, 1) and (2, 1)
  EXPECT_EQ(ColourByNumber::FinalTxtIndex, 2);
  EXPECT_EQ(controller()->ColorButtons[2]->localScale().x, ColourByNumber::kPickedButtonScale);
  EXPECT_EQ(label(1, 1).color, Color(1, 0, 0, 1)) << "the picked number shows red";
  struct Step {
    int x, y;
    int correctAfter;
  };
  const Step steps[] = {
      {0, 0, 0},  // green: another number
      {1, 1, 1},
      {1, 1, 1},  // coloured already
      {3, 0, 1},  // transparent
  };
  for (const Step& s : steps) {
    tapPixel(s.x, s.y);
    EXPECT_EQ(ColourByNumber::correctColors, s.correctAfter) << s.x << "," << s.y;
  }
  EXPECT_TRUE(progress()->getPixel32(1, 1) == B);
  EXPECT_TRUE(progress()->getPixel32(0, 0) == W);
  EXPECT_FALSE(label(1, 1).enabled);
  EXPECT_FALSE(doneMark(2)->activeSelf());
  tapPixel(2, 1);
  EXPECT_TRUE(doneMark(2)->activeSelf()) << "the last blue pixel marks blue done";
  EXPECT_FALSE(controller()->ImageCompletePanel->activeSelf());

  // Everything else: green, then red; the last pixel finishes the picture.
  pickColour(0);
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 2}}) tapPixel(x, y);
  pickColour(1);
  for (auto [x, y] : {std::pair{2, 0}, {0, 1}, {0, 2}, {1, 2}}) tapPixel(x, y);
  EXPECT_EQ(ColourByNumber::correctColors, 9);
  EXPECT_TRUE(doneMark(0)->activeSelf());
  EXPECT_TRUE(doneMark(1)->activeSelf());
  EXPECT_TRUE(controller()->ImageCompletePanel->activeSelf());
  EXPECT_EQ(ColourByNumber::opacity, 1);
  stepSeconds(1.1f);
  EXPECT_FLOAT_EQ(artCamera()->orthographicSize, ColourByNumber::kCompleteZoomSize);
  EXPECT_EQ(controller()->ImageCompletePanel->localScale().x, 1);
  EXPECT_FALSE(world().findObjectOfType<PixelGrid>(true)->node()->activeSelf()) << "zoomed out: no grid";
}

// The finished picture zooms out by itself; a child who turns the wheel or pinches during
// that zoom takes the camera over instead of being pulled back to the whole picture.
TEST_F(PixelArtScene, ZoomingDuringTheFinishedPicturesZoomOutStopsIt) {
  open(smallPicture());
  const std::pair<int, std::vector<std::pair<int, int>>> byNumber[] = {
      {0, {{0, 0}, {1, 0}, {2, 2}}}, {1, {{2, 0}, {0, 1}, {0, 2}, {1, 2}}}, {2, {{1, 1}, {2, 1}}}};
  for (const auto& [k, pixels] : byNumber) {
    pickColour(k);
    for (auto [x, y] : pixels) tapPixel(x, y);
  }
  ASSERT_TRUE(controller()->ImageCompletePanel->activeSelf());
  step(6);  // the zoom-out is under way
  const float during = artCamera()->orthographicSize;
  ASSERT_LT(during, ColourByNumber::kCompleteZoomSize);
  input().scrollWheel(4);
  step();
  const float zoomedIn = artCamera()->orthographicSize;
  EXPECT_LT(zoomedIn, during);
  stepSeconds(1);
  EXPECT_FLOAT_EQ(artCamera()->orthographicSize, zoomedIn) << "the zoom-out went on over the child's zoom";
}

TEST_F(PixelArtScene, SavedProgressIsRestoredAndProgressThatDoesNotFitStartsBlank) {
  struct Case {
    const char* what;
    std::function<void(PixelArtScene&)> write;
    int correct;
    bool warned;
  };
  auto progressWith = [](std::initializer_list<std::tuple<int, int, Color32>> pixels) {
    Texture t(4, 3, W);
    for (auto [x, y, c] : pixels) t.setPixel32(x, y, c);
    return t;
  };
  const Case cases[] = {
      {"no file", [](PixelArtScene&) {}, 0, false},
      {"two right, one wrong",
       [&](PixelArtScene& s) { s.saveProgress(progressWith({{0, 0, G}, {1, 1, B}, {2, 0, B}})); }, 2, false},
      {"near the palette colour (the same after rounding)",
       [&](PixelArtScene& s) { s.saveProgress(progressWith({{0, 0, {5, 250, 3, 255}}})); }, 1, false},
      {"a colour outside the palette",
       [&](PixelArtScene& s) { s.saveProgress(progressWith({{0, 0, {128, 128, 128, 255}}})); }, 0, false},
      {"the right colour but see-through", [&](PixelArtScene& s) { s.saveProgress(progressWith({{0, 0, {0, 255, 0, 100}}})); }, 0,
       false},
      {"complete", [&](PixelArtScene& s) { s.saveProgress(smallPicture()); }, 9, false},
      {"not a picture",
       [](PixelArtScene& s) {
         fs::create_directories(s.progressFile().parent_path());
         ASSERT_TRUE(writeFileAtomically(s.progressFile(), std::string_view("not a png")));
       },
       0, true},
      {"another size", [&](PixelArtScene& s) { s.saveProgress(Texture(5, 3, G)); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartGame();
    game().prefs->setInt(kPrefControlPanelShown, 1);
    std::error_code ec;
    fs::remove_all(progressFile().parent_path(), ec);
    c.write(*this);
    LogLines logs;
    ColourByNumber::opacity = 1;  // as a finished picture left by the back key leaves it
    open(smallPicture());
    EXPECT_EQ(ColourByNumber::correctColors, c.correct);
    EXPECT_EQ(ColourByNumber::opacity, c.correct == 9 ? 1 : 0.5f);
    EXPECT_EQ(ColourByNumber::TotalColorsPixels, 9);
    int stillToDo = 0;
    for (auto& [k, n] : ColourByNumber::textTable) stillToDo += n;
    EXPECT_EQ(stillToDo, 9 - c.correct);
    EXPECT_EQ(logs.containing("the picture starts blank") > 0, c.warned);
    ASSERT_NE(progress(), nullptr);
    EXPECT_EQ(progress()->width, 4) << "the progress layer always has the picture's size";
  }
}

TEST_F(PixelArtScene, OddSidesPutTheBoardOnHalfUnits) {
  struct Case {
    int w, h;
    float x, y;
  };
  const Case cases[] = {{15, 16, 0.5f, 0}, {16, 15, 0, 0.5f}, {15, 15, 0.5f, 0.5f}, {16, 16, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    restartGame();
    game().prefs->setInt(kPrefControlPanelShown, 1);
    open(Texture(c.w, c.h, R));
    EXPECT_EQ(board()->position().x, c.x);
    EXPECT_EQ(board()->position().y, c.y);
    // The labels sit on the pixels: pixel (0, 0)'s centre is where its number is drawn.
    Vec3 centre;
    ASSERT_TRUE(picturePixelToWorld(*progressLayer(), 0, 0, centre));
    Node* numbers = controller()->textObj.get();
    auto* labels = numbers->getComponent<NumberLabels>();
    Vec3 first = numbers->transformPoint({labels->origin.x, labels->origin.y, 0});
    EXPECT_NEAR(first.x, centre.x, 1e-4f);
    EXPECT_NEAR(first.y, centre.y, 1e-4f);
  }
}

TEST_F(PixelArtScene, HomeSavesBesideTheOldFileOnceAndLeaves) {
  open(smallPicture());
  pickColour(2);
  tapPixel(1, 1);
  Node* home = buttonFor("backToHome");
  ASSERT_NE(home, nullptr);
  tapNode(home);
  controller()->backToHome();  // and again, before the save has run
  step(3);
  EXPECT_FALSE(game().scenes().isLoaded(kScenePixelart));
  EXPECT_EQ(ColourByNumber::opacity, 0.5f);
  PictureResult saved = loadPicture(progressFile());
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved.texture->getPixel32(1, 1) == B);
  EXPECT_TRUE(saved.texture->getPixel32(2, 1) == W);
  EXPECT_FALSE(fs::exists(atomicTempPath(progressFile())));
}

// A save that fails (a full disk) is told once; the buttons keep working (home then leaves);
// the colouring waits in memory, is there on the next visit and is saved by it once the disk
// has room again. The file from before is never written over meanwhile.
TEST_F(PixelArtScene, AFailedSaveIsToldOnceTheButtonsKeepWorkingAndTheColouringWaitsInMemory) {
  Texture earlier(4, 3, W);
  earlier.setPixel32(0, 0, G);
  saveProgress(earlier);
  open(smallPicture());
  ASSERT_EQ(ColourByNumber::correctColors, 1);
  pickColour(2);
  tapPixel(1, 1);
  const fs::path file = progressFile();
  setAtomicWriteFault([file](const fs::path& p) { return p == file; });
  LogLines logs;
  canvas()->saveMyProgress();
  canvas()->saveMyProgress();
  step(3);
  EXPECT_TRUE(game().scenes().isLoaded(kScenePixelart)) << "the picture stays to show the failure";
  EXPECT_EQ(logs.containing("was not saved"), 1);
  EXPECT_TRUE(canvas()->toast->activeSelf());
  EXPECT_EQ(canvas()->toast->child(0)->getComponent<Text>()->text, PaintingCanvas::kSaveFailedToast);
  tapNode(buttonFor("backToHome"));
  step(3);
  EXPECT_FALSE(game().scenes().isLoaded(kScenePixelart)) << "home still leaves";
  EXPECT_EQ(logs.containing("was not saved"), 1) << "told once";
  PictureResult kept = loadPicture(progressFile());
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept.texture->getPixel32(0, 0) == G);
  EXPECT_TRUE(kept.texture->getPixel32(1, 1) == W);

  // The next visit starts from what she coloured, and its save works once there is room.
  open(smallPicture());
  ASSERT_NE(progress(), nullptr);
  EXPECT_TRUE(progress()->getPixel32(1, 1) == B);
  EXPECT_EQ(ColourByNumber::correctColors, 2);
  setAtomicWriteFault(nullptr);
  tapNode(buttonFor("backToHome"));
  step(3);
  EXPECT_FALSE(game().scenes().isLoaded(kScenePixelart));
  PictureResult saved = loadPicture(progressFile());
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved.texture->getPixel32(1, 1) == B);
  EXPECT_TRUE(PixelArtPicture::unsavedProgress.empty());
}

// A progress file that cannot be used (not a PNG, another size, a FIFO, a folder) starts the
// picture blank at once and is kept aside as "<file>.damaged", so the next save does not write
// over what it may still hold.
TEST_F(PixelArtScene, AnUnusableProgressFileIsKeptAsideNotWrittenOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"not a picture", [](const fs::path& f) { ASSERT_TRUE(writeFileAtomically(f, std::string_view("not a png"))); }},
      {"another size", [](const fs::path& f) { ASSERT_TRUE(savePng(Texture(5, 3, G), f)); }},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& f) { fs::create_directories(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartGame();
    game().prefs->setInt(kPrefControlPanelShown, 1);
    std::error_code ec;
    fs::remove_all(progressFile().parent_path(), ec);
    fs::create_directories(progressFile().parent_path());
    c.make(progressFile());
    const fs::path damaged = progressFile().string() + PixelArtPicture::kDamagedSuffix;
    ::alarm(20);  // a read that waited on the FIFO would end the test here
    open(smallPicture());
    ::alarm(0);
    EXPECT_EQ(ColourByNumber::correctColors, 0);
    EXPECT_TRUE(fs::exists(fs::symlink_status(damaged))) << "kept aside";
    pickColour(2);
    tapPixel(1, 1);
    tapNode(buttonFor("backToHome"));
    step(3);
    PictureResult saved = loadPicture(progressFile());
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_TRUE(saved.texture->getPixel32(1, 1) == B);
    EXPECT_TRUE(fs::exists(fs::symlink_status(damaged))) << "the kept copy stays";
  }
}

TEST_F(PixelArtScene, TheSaveHelperStripsSpacesAndMakesItsFolder) {
  Texture t(2, 2, G);
  fs::path data = dataFolder() / "helper";
  struct Case {
    const char* name;
    const char* type;
    const char* file;
  };
  const Case cases[] = {{"12 grey", "png", "12grey.png"}, {" a b ", "jpg", "ab.jpg"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(PaintingCanvas::SaveTempImage(t, c.name, c.type, "new folder", data));
    // The bytes are PNG whatever the extension says.
    std::optional<std::string> bytes = readWholeFile(data / "new folder" / c.file);
    ASSERT_TRUE(bytes.has_value()) << c.file;
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
  }
}

}  // namespace
}  // namespace gh::game::test
