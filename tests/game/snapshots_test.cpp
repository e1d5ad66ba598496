// Room snapshots and sharing: the user interface is never in the picture, the gallery file
// name, the toast's fade, the share text, and the wait for the shared file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/backends/headless/headless_backend.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/screen.h"
#include "engine/components/text.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/gallery.h"
#include "engine/resources/resources.h"
#include "engine/scenes/prefab.h"
#include "game/snapshots/backend_screen_capture.h"
#include "game/snapshots/room_snapshot_buttons.h"
#include "game/snapshots/screen_capture.h"
#include "game/snapshots/share_button.h"
#include "game/state/game_state.h"
#include "game_fixture.h"
#include "grown_up_helper.h"

namespace gh::game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Draws a 8 x 4 "screen": green where the room is, red all over when the user-interface
// layer would be in the picture. Records what it was asked.
class FakeCapture : public ScreenCapture {
 public:
  TexturePtr captureScreen(const std::vector<NodeRef>& hidden, bool opaque) override {
    ++calls;
    checkShowed.push_back(checkShows());
    Node* ui = uiLayer.get();
    bool uiShows = ui && ui->activeInHierarchy();
    for (auto& h : hidden)
      if (h.get() == ui) uiShows = false;
    uiWasActive.push_back(ui && ui->activeInHierarchy());
    auto tex = Texture::create(8, 4, uiShows ? Color32{255, 0, 0, 128} : Color32{0, 200, 0, 128});
    if (opaque)
      for (auto& p : tex->pixels) p.a = 255;
    return tex;
  }
  NodeRef uiLayer;
  World* world = nullptr;
  int calls = 0;
  std::vector<bool> uiWasActive;
  std::vector<bool> checkShowed;  // whether the grown-up check would be in the picture

 private:
  bool checkShows() const {
    if (!world) return false;
    for (Scene* s : world->scenes())
      if (Node* n = s->findRoot(GrownUpCheck::kRootName); n && n->activeInHierarchy()) return true;
    return false;
  }
};

// A share sheet that notes whether the file was there when it was asked.
class CheckingShareSheet : public ShareSheet {
 public:
  bool shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) override {
    std::error_code ec;
    fileExisted.push_back(std::filesystem::exists(file, ec));
    std::vector<uint8_t> bytes;
    readFileBytes(file, bytes);
    picture = decodePicture(bytes, PictureFormat::Png).texture;
    remember({file, std::string(subject), std::string(text)});
    return true;
  }
  std::vector<bool> fileExisted;
  TexturePtr picture;
};

// Something on the camera node that hears the pixel-art pop-up being closed.
class PanelProbe : public Behaviour {
  GH_CLASS(PanelProbe, Behaviour)
 public:
  static void describe(Reflect<PanelProbe>& r) { r.method("HidePixelArtPanel", &PanelProbe::HidePixelArtPanel); }
  void HidePixelArtPanel() { ++hidden; }
  int hidden = 0;
};

class Snapshots : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameServices& s = game().services();
    s.capture = &capture;
    s.shareSheet = &sheet;
    s.localTime = [] {
      std::tm tm{};
      tm.tm_year = 2026 - 1900;
      tm.tm_mon = 11;  // December
      tm.tm_mday = 3;
      tm.tm_hour = 7;
      tm.tm_min = 5;
      tm.tm_sec = 9;
      return tm;
    };
    camera = game().root("Main Camera");
    ui = game().root("Canvas");
    toast = ui->createChild("Toast");
    toast->setTag("Toast");
    toast->addComponent<Image>()->color = Color(1, 1, 1, 0);
    toast->createChild("Label")->addComponent<Text>();
    ssm = camera->addComponent<RoomSnapshotButtons>();
    share = camera->addComponent<game::ShareButton>();
    ssm->canvasToHide = ui;
    capture.uiLayer = ui;
    capture.world = &world();
    game().step();
  }

  Image* toastImage() { return toast->getComponent<Image>(); }
  Text* toastText() { return toast->child(0)->getComponent<Text>(); }

  FakeCapture capture;
  CheckingShareSheet sheet;
  Node* camera = nullptr;
  Node* ui = nullptr;
  Node* toast = nullptr;
  RoomSnapshotButtons* ssm = nullptr;
  game::ShareButton* share = nullptr;
};

TEST_F(Snapshots, SavingPutsAPictureWithoutTheInterfaceInTheAlbum) {
  ssm->SaveSnapshot();
  EXPECT_FALSE(ui->activeSelf());  // hidden at once, before the frame is drawn
  game().step();
  ASSERT_EQ(capture.calls, 1);
  EXPECT_FALSE(capture.uiWasActive[0]);
  EXPECT_TRUE(ui->activeSelf());  // back right after the capture
  ASSERT_EQ(game().gallery.saved.size(), 1u);
  const auto& saved = game().gallery.saved[0];
  EXPECT_EQ(saved.album, "Glimmerhall");
  EXPECT_EQ(saved.fileName, "img_2026-12-03_07-05-09.png");
  TexturePtr pic = decodePicture(saved.bytes, PictureFormat::Png).texture;
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->getPixel32(0, 0), (Color32{0, 200, 0, 255}));  // the room, opaque
  ASSERT_NE(ssm->ss, nullptr);
  EXPECT_EQ(ssm->ss->width, 8);
}

// File names go by the second: a child who taps the snapshot button again within the same
// second gets a second picture beside the first, not one written over it.
TEST_F(Snapshots, TwoSnapshotsInOneSecondAreTwoPictures) {
  for (int i = 0; i < 3; ++i) {
    ssm->SaveSnapshot();
    game().stepSeconds(0.3f);  // the button is back after a fifth of a second
  }
  ASSERT_EQ(game().gallery.saved.size(), 3u);
  EXPECT_EQ(game().gallery.saved[0].fileName, "img_2026-12-03_07-05-09.png");
  EXPECT_EQ(game().gallery.saved[1].fileName, "img_2026-12-03_07-05-09_2.png");
  EXPECT_EQ(game().gallery.saved[2].fileName, "img_2026-12-03_07-05-09_3.png");
}

// In a window the picture is encoded away from the frames: the interface comes back at once
// and the game goes on; the album's file, and the toast that tells of it, come when the
// encoding has ended (here: when the test lets the queued work run); a share waits for its file.
TEST_F(Snapshots, EncodingAwayFromTheFramesKeepsTheGameGoing) {
  test::WorkQueue work(game().services());
  std::vector<test::WorkQueue::Job>& queue = work.jobs();
  ssm->SaveSnapshot();
  game().step();
  ASSERT_EQ(capture.calls, 1);
  EXPECT_TRUE(ui->activeSelf()) << "the interface is back at once";
  EXPECT_TRUE(game().gallery.saved.empty()) << "encoded in the frame";
  ASSERT_EQ(queue.size(), 1u);
  game().stepSeconds(0.3f);
  EXPECT_NE(toastText()->text, RoomSnapshotButtons::kSavedToast) << "saved is told before the file is there";
  queue[0].work();
  queue[0].done();
  ASSERT_EQ(game().gallery.saved.size(), 1u);
  EXPECT_EQ(toastText()->text, RoomSnapshotButtons::kSavedToast) << "the toast once the file is saved";
  EXPECT_EQ(game().gallery.saved[0].fileName, "img_2026-12-03_07-05-09.png");
  TexturePtr pic = decodePicture(game().gallery.saved[0].bytes, PictureFormat::Png).texture;
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->getPixel32(0, 0), (Color32{0, 200, 0, 255}));

  queue.clear();
  ssm->ShareSnapshot();
  ASSERT_TRUE(test::answerGrownUpCheck(world()));
  game().step();
  ASSERT_EQ(queue.size(), 1u);
  game().stepSeconds(0.5f);
  EXPECT_EQ(sheet.shareCount(), 0u) << "shared before the file was written";
  queue[0].work();
  queue[0].done();
  game().stepSeconds(0.2f);
  ASSERT_EQ(sheet.shareCount(), 1u);
  EXPECT_EQ(sheet.fileExisted, std::vector<bool>{true});
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "screenshot.png.part")) << "the part file was left";
}

TEST_F(Snapshots, TheToastSaysSoAfterAFifthOfASecond) {
  ssm->SaveSnapshot();
  game().stepSeconds(0.15f);
  EXPECT_EQ(toastText()->text, "");
  game().stepSeconds(0.1f);
  EXPECT_EQ(toastText()->text, "Image Successfully Save To Gallery");
  EXPECT_TRUE(ui->activeSelf());
}

// A snapshot the gallery could not keep (the gallery refuses; a Pictures folder on a full
// disk) never shows the success words: the toast shows the failure look, a soft blue backdrop
// without text, with the soft "locked" sound.
TEST_F(Snapshots, AFailedSaveShowsTheFailureLookNeverTheSuccessText) {
  const std::filesystem::path pictures = dataFolder() / "Pictures";
  DesktopGallery desktop(pictures);
  struct Case {
    const char* what;
    std::function<void()> breakIt, mendIt;
  } cases[] = {
      {"the gallery refuses", [&] { game().gallery.failSaves = true; }, [&] { game().gallery.failSaves = false; }},
      {"the disk is full",
       [&] {
         game().services().gallery = &desktop;
         setAtomicWriteFault([](const std::filesystem::path&) { return true; });
       },
       [&] {
         setAtomicWriteFault(nullptr);
         game().services().gallery = &game().gallery;
       }},
  };
  instantiate(game().resources->prefab("Prefabs/Sound Manager"), *world().persistentScene());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    game().mixer->clear();
    ssm->SaveSnapshot();
    game().stepSeconds(0.4f);
    c.mendIt();
    EXPECT_EQ(ssm->lastSave(), RoomSnapshotButtons::SaveResult::Failed);
    EXPECT_EQ(toastText()->text, "");
    EXPECT_GT(toastImage()->color.a, 0.1f) << "the failure look shows";
    EXPECT_FLOAT_EQ(toastImage()->color.g, RoomSnapshotButtons::kFailureTint.g);
    EXPECT_TRUE(game().mixer->wasStarted(RoomSnapshotButtons::kFailureSound));
    EXPECT_TRUE(ui->activeSelf()) << "the buttons come back";
    game().stepSeconds(3);
  }
  EXPECT_TRUE(std::filesystem::is_empty(pictures / "Glimmerhall")) << "no cut file in the album";
  // And a save that works afterwards says so, in the usual colours.
  ssm->SaveSnapshot();
  game().stepSeconds(0.4f);
  EXPECT_EQ(toastText()->text, "Image Successfully Save To Gallery");
  EXPECT_FLOAT_EQ(toastImage()->color.g, 1);
}

TEST_F(Snapshots, TheToastFadesInHoldsAndFadesOut) {
  ssm->ToastCalled("Hello");
  EXPECT_EQ(toastText()->text, "Hello");
  std::vector<float> back, text;
  for (int i = 0; i < 200; ++i) {
    back.push_back(toastImage()->color.a);
    text.push_back(toastText()->color.a);
    game().step();
  }
  // In: the backdrop by one frame time per frame up to 0.8; the text twice as fast, opaque
  // once the backdrop has reached 0.5.
  EXPECT_FLOAT_EQ(back[0], 0);
  for (int i = 1; i < 48; ++i) {
    EXPECT_NEAR(back[i], i * kDt, 1e-4) << i;
    EXPECT_NEAR(text[i], std::min(1.0f, 2 * back[i]), 1e-4) << i;
  }
  EXPECT_NEAR(back[48], 0.8f, 1e-3);
  // Hold at the top for half a second.
  for (int i = 49; i < 49 + 28; ++i) EXPECT_FLOAT_EQ(back[i], back[48]) << i;
  // Out over about 0.8 s; the text stays opaque until the backdrop is below 0.5.
  int end = 0;
  for (int i = 49; i < 200; ++i)
    if (back[i] == 0 && text[i] == 0) {
      end = i;
      break;
    }
  ASSERT_GT(end, 0);
  EXPECT_NEAR((end - 49) * kDt, 0.5f + 0.8f, 0.1f);
  for (int i = 80; i < end; ++i) {
    if (back[i] >= 0.5f) {
      EXPECT_FLOAT_EQ(text[i], 1) << i;
    }
  }
  EXPECT_FLOAT_EQ(back.back(), 0);
  EXPECT_FLOAT_EQ(text.back(), 0);
}

TEST_F(Snapshots, SharingSendsTheRoomWithTheGamesTextOnceTheFileExists) {
  ssm->ShareSnapshot();
  // The share sheet is outside the game: nothing happens before a grown-up has answered.
  game().step(2);
  EXPECT_EQ(capture.calls, 0);
  EXPECT_TRUE(ui->activeSelf());
  ASSERT_TRUE(test::answerGrownUpCheck(world()));
  EXPECT_FALSE(ui->activeSelf());
  game().step();
  ASSERT_EQ(capture.calls, 1);
  EXPECT_FALSE(capture.uiWasActive[0]);
  EXPECT_FALSE(capture.checkShowed[0]) << "the grown-up check is gone before the picture is taken";
  ASSERT_EQ(sheet.shareCount(), 1u);
  EXPECT_EQ(sheet.fileExisted, std::vector<bool>{true});
  const SharedItem& s = *sheet.lastShare();
  EXPECT_EQ(s.file, dataFolder() / "screenshot.png");
  EXPECT_EQ(s.subject, "Glimmerhall");
  EXPECT_EQ(s.text, "Cleanliness is a state of purity, clarity and precision.\n" + GameState::rateUs + "\n");
  EXPECT_EQ(share->url, GameState::rateUs);
  ASSERT_NE(sheet.picture, nullptr);
  EXPECT_EQ(sheet.picture->getPixel32(3, 2), (Color32{0, 200, 0, 255}));
  // The interface comes back 0.2 s after the press.
  EXPECT_FALSE(ui->activeSelf());
  game().stepSeconds(0.2f);
  EXPECT_TRUE(ui->activeSelf());
}

TEST_F(Snapshots, TheMainMenuSharesItsIconNotTheScreen) {
  auto icon = Texture::create(2, 2, Color32{10, 20, 30, 255});
  share->ShareScreenshotWithText(icon);
  EXPECT_EQ(capture.calls, 0);
  ASSERT_NE(sheet.picture, nullptr);
  EXPECT_EQ(sheet.picture->width, 2);
  EXPECT_EQ(sheet.picture->getPixel32(1, 1), (Color32{10, 20, 30, 255}));
  // The file is replaced by each share.
  share->ShareScreenshotWithText(Texture::create(3, 1, Color32{1, 2, 3, 255}));
  EXPECT_EQ(sheet.shareCount(), 2u);
  EXPECT_EQ(sheet.picture->width, 3);
}

// A share picture that cannot be written (a full disk) is not shared: not as an empty file,
// not as the picture of the share before; the player sees the failure look. The file from
// before stays whole.
TEST_F(Snapshots, AShareWhosePictureCannotBeWrittenIsNotShared) {
  share->ShareScreenshotWithText(Texture::create(2, 2, Color32{10, 20, 30, 255}));
  ASSERT_EQ(sheet.shareCount(), 1u);
  setAtomicWriteFault([](const std::filesystem::path& p) { return p.filename() == "screenshot.png"; });
  ssm->ShareSnapshot();
  game().step(2);
  ASSERT_TRUE(test::answerGrownUpCheck(world()));
  game().stepSeconds(0.5f);
  setAtomicWriteFault(nullptr);
  EXPECT_EQ(sheet.shareCount(), 1u) << "nothing more was shared";
  EXPECT_EQ(toastText()->text, "");
  EXPECT_GT(toastImage()->color.a, 0.1f) << "the failure look shows";
  PictureResult before = loadPicture(dataFolder() / "screenshot.png");
  ASSERT_TRUE(before) << before.error;
  EXPECT_EQ(before.texture->width, 2);
  for (auto& e : std::filesystem::directory_iterator(dataFolder()))
    EXPECT_FALSE(isAtomicTempName(e.path().filename().string())) << e.path();
}

TEST_F(Snapshots, AShareWaitsInStepsForItsFile) {
  const std::string path = (dataFolder() / "later.png").string();
  share->url = "https://example.com/x";
  share->startRoutine(share->delayedShare(path));
  game().stepSeconds(0.3f);
  EXPECT_EQ(sheet.shareCount(), 0u);
  std::ofstream(path) << "not really a picture";
  const double written = world().time().time;
  while (sheet.shareCount() == 0 && world().time().time < written + 1) game().step();
  ASSERT_EQ(sheet.shareCount(), 1u);
  EXPECT_LE(world().time().time - written, 0.05 + 1e-6 + kDt);
  EXPECT_EQ(sheet.lastShare()->text, "Cleanliness is a state of purity, clarity and precision.\nhttps://example.com/x\n");
}

TEST(ShareFileNames, CharactersSomeFileSystemsRefuseBecomeDashes) {
  EXPECT_EQ(game::ShareButton::safeFileName("03-12-2026_07:05:09_a.png"), "03-12-2026_07-05-09_a.png");
  EXPECT_EQ(game::ShareButton::safeFileName("a/b\\c?*<>|\"d\n.png"), "a-b-c------d-.png");
}

TEST_F(Snapshots, PixelArtClosesThePopUpAndAddsItsSceneOrSaysItCannot) {
  auto* probe = camera->addComponent<PanelProbe>();
  test::TempFolder scenes;
  game().scenes().setScenesFolder(scenes.path());
  {
    test::LogLines log;
    ssm->PixelArt();
    game().step();
    EXPECT_EQ(probe->hidden, 1);
    EXPECT_EQ(log.containing("\"Pixelart\""), 1);
    EXPECT_FALSE(game().scenes().isLoaded("Pixelart"));
  }
  std::ofstream(scenes.path() / "Pixelart.json") << R"({"nodes": [{"name": "Pixel Camera"}]})";
  EXPECT_TRUE(camera->sendMessage("PixelArt"));
  EXPECT_EQ(probe->hidden, 2);
  game().step();
  EXPECT_TRUE(game().scenes().isLoaded("Pixelart"));
  EXPECT_NE(world().findScene("Test"), nullptr);  // added on top of the room
}

// A 192 x 108 screen: a green wall over all of it, and a red button in the interface layer.
class BackendCapture : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world().service<Screen>().setSize(192, 108);
    cam = game().root("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();
    Node* room = game().root("Room");
    room->setLocalScale(Vec3::one() * 0.01f);
    wall = room->addComponent<Image>();
    wall->width = 1920;
    wall->height = 1080;
    wall->color = Color(0, 1, 0, 1);
    ui = game().root("Canvas");
    ui->setLocalScale(Vec3::one() * 0.01f);
    canvas = ui->addComponent<Canvas>();
    ui->createChild("Button")->addComponent<Image>()->color = Color(1, 0, 0, 1);
  }
  Node* cam = nullptr;
  Node* ui = nullptr;
  Image* wall = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(BackendCapture, TheHiddenLayersAreLeftOutOfThePictureAndComeBack) {
  Node* badge = game().root("Badge");  // no canvas of its own
  badge->setLocalScale(Vec3::one() * 0.01f);
  badge->setLocalPosition({-5, 0, 0});
  badge->addComponent<Image>()->color = Color(0, 0, 1, 1);
  game().step();

  HeadlessBackend backend;
  BackendScreenCapture capture(world(), backend);
  TexturePtr withUi = capture.captureScreen({}, true);
  ASSERT_NE(withUi, nullptr);
  ASSERT_EQ(withUi->width, 192);
  EXPECT_EQ(withUi->getPixel32(96, 54), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(withUi->getPixel32(46, 54), (Color32{0, 0, 255, 255}));

  TexturePtr room0 = capture.captureScreen({ui, badge}, true);
  ASSERT_NE(room0, nullptr);
  EXPECT_EQ(room0->getPixel32(96, 54), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(room0->getPixel32(46, 54), (Color32{0, 255, 0, 255}));
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(badge->activeSelf());
}

// Snapshots of a room through the backend's own capture: the drawer that makes them is kept
// with its uploads, and a capture is made over a few frames, the interface hidden meanwhile.
// Each picture is the room as it is then: a second snapshot after the room changed shows the
// change, and never the interface.
TEST_F(BackendCapture, EachSnapshotShowsTheRoomAsItIsThen) {
  auto paint = Texture::create(4, 4, Color32{0, 255, 0, 255});
  wall->color = Color(1, 1, 1, 1);
  wall->sprite = Sprite::fromTexture(paint, 1);
  auto* snapshots = cam->addComponent<RoomSnapshotButtons>();
  snapshots->canvasToHide = ui;
  HeadlessBackend backend;
  BackendScreenCapture capture(world(), backend);
  game().services().capture = &capture;
  game().step();

  for (Color32 want : {Color32{0, 255, 0, 255}, Color32{255, 255, 0, 255}}) {
    SCOPED_TRACE(std::to_string(want.r) + " " + std::to_string(want.g) + " " + std::to_string(want.b));
    for (Color32& p : paint->pixels) p = want;
    paint->apply();
    const size_t before = game().gallery.saved.size();
    snapshots->SaveSnapshot();
    int frames = 0;
    while (game().gallery.saved.size() == before && frames < 12) {
      EXPECT_FALSE(ui->activeSelf()) << "the interface shows before the picture is taken";
      game().step();
      ++frames;
    }
    ASSERT_EQ(game().gallery.saved.size(), before + 1);
    EXPECT_TRUE(ui->activeSelf());
    TexturePtr pic = decodePicture(game().gallery.saved.back().bytes, PictureFormat::Png).texture;
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getPixel32(96, 54), want) << "the button or an old wall in the picture";
    EXPECT_EQ(pic->getPixel32(10, 10), want);
    game().stepSeconds(1.1f);  // the next second: a name of its own
  }
}

}  // namespace
}  // namespace gh::game
