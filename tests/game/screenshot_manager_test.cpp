// The screenshot service: one instance, the captured area, the file names and folders, the
// removal of the temporary image, and the protocol with the device's gallery component
// (asked up to 30 times, half a second of real time apart).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_codec.h"
#include "engine/platform/atomic_file.h"
#include "game/snapshots/screen_capture.h"
#include "game/snapshots/screenshot_manager.h"
#include "game_fixture.h"

namespace gh::game {
namespace {

namespace fs = std::filesystem;

// An 8 x 4 screen whose pixel (x, y) is (x, y, shade): an area's origin shows in its colours.
class PatternCapture : public ScreenCapture {
 public:
  TexturePtr captureScreen(const std::vector<NodeRef>&, bool opaque) override {
    ++calls;
    auto t = Texture::create(8, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x)
        t->setPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), shade, opaque ? uint8_t(255) : uint8_t(9)});
    return t;
  }
  int calls = 0;
  uint8_t shade = 100;
};

// The device's gallery component: answers from a script, then SAVED; notes when it was asked.
class ScriptedGallery : public GalleryComponent {
 public:
  int addImageToGallery(const std::string& path) override {
    asked.push_back(world->time().realtimeSinceStartup);
    paths.push_back(path);
    size_t i = asked.size() - 1;
    return i < answers.size() ? answers[i] : static_cast<int>(SaveStatus::SAVED);
  }
  World* world = nullptr;
  std::vector<int> answers;
  std::vector<double> asked;
  std::vector<std::string> paths;
};

class ScreenshotService : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    prepare();
  }
  /// The services and subscriptions of a test, again after a restart.
  void prepare() {
    clearEvents();
    taken.clear();
    savedScreens.clear();
    savedImages.clear();
    device = ScriptedGallery{};
    ScreenshotManager::obj = nullptr;
    GameServices& s = game().services();
    s.capture = &capture;
    s.localTime = [] {
      std::tm tm{};
      tm.tm_year = 2026 - 1900;
      tm.tm_mon = 11;
      tm.tm_mday = 3;
      tm.tm_hour = 7;
      tm.tm_min = 5;
      tm.tm_sec = 9;
      return tm;
    };
    ScreenshotManager::OnScreenshotTaken.subscribe([this](TexturePtr t) { taken.push_back(t); });
    ScreenshotManager::OnScreenshotSaved.subscribe([this](std::string s) { savedScreens.push_back(s); });
    ScreenshotManager::OnImageSaved.subscribe([this](std::string s) { savedImages.push_back(s); });
  }
  void TearDown() override {
    clearEvents();
    GameFixture::TearDown();
    ScreenshotManager::obj = nullptr;
  }
  static void clearEvents() {
    ScreenshotManager::OnScreenshotTaken.clear();
    ScreenshotManager::OnScreenshotSaved.clear();
    ScreenshotManager::OnImageSaved.clear();
  }
  /// Runs on the device path: the gallery component is bound when the instance is made.
  void onDevice() {
    device.world = &world();
    game().services().galleryComponent = &device;
  }
  fs::path data(const std::string& rel) const { return dataFolder() / rel; }
  static TexturePtr picture() { return Texture::create(3, 2, {10, 20, 30, 255}); }
  static PictureFormat formatOfFile(const fs::path& f) {
    auto text = readWholeFile(f);
    if (!text || text->size() < 3) return PictureFormat::Unknown;
    if (text->substr(1, 3) == "PNG") return PictureFormat::Png;
    if (static_cast<unsigned char>((*text)[0]) == 0xFF && static_cast<unsigned char>((*text)[1]) == 0xD8)
      return PictureFormat::Jpg;
    return PictureFormat::Unknown;
  }

  PatternCapture capture;
  ScriptedGallery device;
  std::vector<TexturePtr> taken;
  std::vector<std::string> savedScreens, savedImages;
};

TEST_F(ScreenshotService, OneInstanceOnItsOwnNode) {
  ScreenshotManager& m = ScreenshotManager::Instance(world());
  EXPECT_EQ(&ScreenshotManager::Instance(world()), &m);
  EXPECT_EQ(m.node()->name(), "ScreenshotManager");
  EXPECT_EQ(ScreenshotManager::go.get(), m.node());
  EXPECT_EQ(ScreenshotManager::obj, nullptr) << "no gallery component on the desktop";
  // A second one, made in a scene, takes its own node away.
  NodeRef other = game().root("Another")->ref();
  other->addComponent<ScreenshotManager>();
  game().step();
  EXPECT_FALSE(other) << "the second node is gone";
  EXPECT_EQ(ScreenshotManager::instance.get(), &m);
}

TEST_F(ScreenshotService, TheAreaIsCutFromTheScreenAndAllZeroMeansAllOfIt) {
  struct Case {
    PixelRect area;
    int w, h, x0, y0;
  } cases[] = {
      {{0, 0, 0, 0}, 8, 4, 0, 0},   // all zero: the whole screen
      {{2, 1, 3, 2}, 3, 2, 2, 1},   // a part
      {{6, 2, 5, 5}, 2, 2, 6, 2},   // reaching past the edge: what lies on the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.x << "," << c.area.y << " " << c.area.w << "x" << c.area.h);
    taken.clear();
    ScreenshotManager::SaveScreenshot(world(), "shot", "Album", "png", c.area);
    EXPECT_TRUE(taken.empty()) << "captured at the end of the frame, not at once";
    game().step(2);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->width, c.w);
    EXPECT_EQ(taken[0]->height, c.h);
    EXPECT_EQ(taken[0]->getPixel32(0, 0), (Color32{uint8_t(c.x0), uint8_t(c.y0), 100, 255}));
  }
  // Each also went to the photo gallery, named after the time of day.
  ASSERT_EQ(game().gallery.saved.size(), 3u);
  EXPECT_EQ(game().gallery.saved[0].album, "Album");
  EXPECT_EQ(game().gallery.saved[0].fileName, "07-05.png");
}

TEST_F(ScreenshotService, OffTheDeviceSaveReportsThePathAtOnceAndWritesNothing) {
  ScreenshotManager::SaveScreenshot(world(), "shot", "Album", "jpg", {});
  game().step();  // the capture, at the end of this frame
  EXPECT_TRUE(savedScreens.empty());
  game().step();  // one frame later: encoded and reported in the same frame
  ASSERT_EQ(savedScreens.size(), 1u);
  EXPECT_EQ(savedScreens[0], data("shot_QORV.jpg").string());
  EXPECT_FALSE(fs::exists(data("shot_QORV.jpg")));
  EXPECT_FALSE(fs::exists(data("Album")));
}

TEST_F(ScreenshotService, OnTheDeviceTheSameNameOverwritesTheEarlierScreenshot) {
  onDevice();
  ScreenshotManager::SaveScreenshot(world(), "shot", "Album", "png", {});
  game().stepSeconds(1);
  capture.shade = 200;
  ScreenshotManager::SaveScreenshot(world(), "shot", "Album", "png", {});
  game().stepSeconds(1);
  const fs::path file = data("Album/shot_QORV.png");
  EXPECT_EQ(savedScreens, (std::vector<std::string>{file.string(), file.string()}));
  EXPECT_EQ(std::distance(fs::directory_iterator(data("Album")), fs::directory_iterator{}), 1);
  PictureResult p = loadPicture(file);
  ASSERT_TRUE(p.texture);
  EXPECT_EQ(p.texture->getPixel32(0, 0).b, 200) << "the second screenshot replaced the first";
  EXPECT_EQ(device.paths, (std::vector<std::string>{file.string(), file.string()}));
}

// The gallery component is asked until it answers something else than NOTSAVED, at most 30
// times, half a second of real time apart, however the game's time runs.
TEST_F(ScreenshotService, TheGalleryComponentIsAskedUntilItAnswers) {
  const int NOT = static_cast<int>(SaveStatus::NOTSAVED);
  struct Case {
    const char* what;
    std::vector<int> answers;
    size_t asks;
    bool reportsPath;
    const char* word;
  } cases[] = {
      {"saved at once", {}, 1, true, ""},
      {"saved on the third try", {NOT, NOT}, 3, true, ""},
      {"refused", {static_cast<int>(SaveStatus::DENIED)}, 1, false, "DENIED"},
      {"never answers", std::vector<int>(40, NOT), 30, false, "TIMEOUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    prepare();
    onDevice();
    device.answers = c.answers;
    world().setTimeScale(0);  // game time stands still; the waits are on real time
    auto texture = picture();
    ASSERT_TRUE(ScreenshotManager::SaveImageGallery(world(), *texture, "my room", "png"));
    const std::string path = data("glimmerhall/myroom_2026-12-03_07-05-09.png").string();
    for (int frame = 0; frame < 60 * 20 && savedImages.empty(); ++frame) world().step(1.0f / 60);
    ASSERT_EQ(savedImages.size(), 1u);
    EXPECT_EQ(savedImages[0], c.reportsPath ? path : std::string(c.word));
    ASSERT_EQ(device.asked.size(), c.asks);
    for (size_t i = 1; i < device.asked.size(); ++i)
      EXPECT_NEAR(device.asked[i] - device.asked[i - 1], 0.5, 1.0 / 60 + 1e-6) << "try " << i + 1;
    EXPECT_TRUE(savedScreens.empty()) << "a picture reports through OnImageSaved";
    EXPECT_EQ(world().time().time, 0.0);
  }
}

TEST_F(ScreenshotService, WaitFollowsRealTimeNotGameTime) {
  ScreenshotManager& m = ScreenshotManager::Instance(world());
  bool done = false;
  m.startRoutine([](ScreenshotManager& self, bool& flag) -> Routine {
    co_await self.Wait(0.5f);
    flag = true;
  }(m, done));
  // Long game frames with little real time in them do not end the wait...
  for (int i = 0; i < 20; ++i) world().step(1.0f, 0.02f);
  EXPECT_FALSE(done);
  // ...real time does.
  for (int i = 0; i < 6; ++i) world().step(0, 0.02f);
  EXPECT_TRUE(done);
}

TEST_F(ScreenshotService, SaveImageRemovesItsTemporaryImage) {
  fs::create_directories(data("Temp"));
  ASSERT_TRUE(writeFileAtomically(data("Temp/drawingtemp.png"), std::string("old")));
  ASSERT_TRUE(writeFileAtomically(data("Temp/drawingtemp.jpg"), std::string("other type")));
  auto texture = picture();
  ASSERT_TRUE(ScreenshotManager::SaveImage(world(), *texture, "drawing", "unused", "png"));
  const fs::path saved = data("MyWork/drawing_2026-12-03_07-05-09.png");
  EXPECT_EQ(formatOfFile(saved), PictureFormat::Png);
  EXPECT_FALSE(fs::exists(data("Temp/drawingtemp.png")));
  EXPECT_TRUE(fs::exists(data("Temp/drawingtemp.jpg")));
  // Without a Temp folder there is nothing to remove, and nothing goes wrong.
  fs::remove_all(data("Temp"));
  EXPECT_TRUE(ScreenshotManager::SaveImage(world(), *texture, "drawing2", "unused", "jpg"));
  EXPECT_EQ(formatOfFile(data("MyWork/drawing2_2026-12-03_07-05-09.jpg")), PictureFormat::Jpg);
  EXPECT_TRUE(savedImages.empty());
}

TEST_F(ScreenshotService, EachOperationWritesWhereItsNameSays) {
  auto texture = picture();
  const fs::path assets = dataFolder() / "elsewhere";
  struct Case {
    const char* what;
    std::function<bool()> save;
    fs::path file;
    PictureFormat format;
  } cases[] = {
      {"gallery copy", [&] { return ScreenshotManager::SaveImageGallery(world(), *texture, "my room", "jpg"); },
       data("glimmerhall/myroom_2026-12-03_07-05-09.jpg"), PictureFormat::Jpg},
      {"temporary", [&] { return ScreenshotManager::SaveTempImage(world(), *texture, "cake top", "png", "Cakes"); },
       data("Cakes/caketop.png"), PictureFormat::Png},
      {"inspiration", [&] { return ScreenshotManager::SaveTempImageInspiration(world(), *texture, "a b", "gif"); },
       data("InspirationTemp/ab.jpg"), PictureFormat::Jpg},
      {"asset", [&] { return ScreenshotManager::SaveAssets(world(), *texture, "tile", assets.string(), "image/PNG"); },
       assets / "Assets/tile.png", PictureFormat::Png},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.save());
    EXPECT_EQ(formatOfFile(c.file), c.format) << c.file;
  }
  game().step();
  EXPECT_EQ(savedImages, (std::vector<std::string>{data("glimmerhall/myroom_2026-12-03_07-05-09.jpg").string()}))
      << "off the device the gallery copy reports at once";
}

TEST_F(ScreenshotService, NamesThatReachOutsideTheirFolderAreRefused) {
  test::LogLines log;
  auto texture = picture();
  EXPECT_FALSE(ScreenshotManager::SaveTempImage(world(), *texture, "x", "png", "../outside"));
  EXPECT_FALSE(ScreenshotManager::SaveTempImage(world(), *texture, "../x", "png", "Cakes"));
  EXPECT_FALSE(ScreenshotManager::SaveImage(world(), *texture, "a/b", "", "png"));
  EXPECT_FALSE(fs::exists(dataFolder().parent_path() / "outside"));
  EXPECT_FALSE(fs::exists(data("MyWork/a")));
  EXPECT_EQ(log.containing("is not a file name"), 3);
  // Time stamps in names are safe already: "07:05" comes out as "07-05".
  ScreenshotManager::DeleteTempImage(world(), "nothing.png");  // no Temp folder: only logged
}

}  // namespace
}  // namespace gh::game
