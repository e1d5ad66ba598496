// The living room's wall: the painting rules of the paint controller on a small wall built in
// code, then the real scene played with the finger — the bricks and pipe, the plaster pass and
// the paint pass dragged over the wall, strokes that miss it, tools let go, the pass that ends
// under a finger still down, and the panel closed and opened in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/components/image.h"
#include "engine/components/mesh_renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/livingroom/living_room.h"
#include "game/rooms/livingroom/paint_controller.h"
#include "game/rooms/livingroom/plaster_tool_movement.h"
#include "game/rooms/washroom/pipe_parts_movement.h"
#include "game/state/game_state.h"
#include "living_room_play.h"

namespace gh::game::test {
namespace {

// ---------------------------------------------------------------- the painting rules

// A paint controller over a clear 64 x 48 wall whose reference is opaque red.
class PaintRules : public GameFixture {
 protected:
  static constexpr Color32 kRed{255, 0, 0, 255};
  static constexpr Color32 kClear{0, 0, 0, 0};
  void SetUp() override {
    GameFixture::SetUp();
    Node* wall = game().root("Wall");
    Node* ref = game().root("Reference");
    painted = wall->addComponent<MeshRenderer>();
    reference = ref->addComponent<MeshRenderer>();
    reference->setEnabled(false);
    reference->color = Color{0.2f, 0.4f, 0.6f, 0.5f};
    painted->mainTexture = Texture::create(64, 48);
    reference->mainTexture = Texture::create(64, 48, kRed);
    paint = game().root("Paint")->addComponent<PaintController>();
    paint->texMR = CompRef<MeshRenderer>(NodeRef(wall));
    paint->referenceTexMR = CompRef<MeshRenderer>(NodeRef(ref));
    paint->tex = painted->mainTexture;
    paint->referenceTex = reference->mainTexture;
  }
  /// Pixels of the brush at (x, y) that lie inside a w x h picture.
  static int footprint(int x, int y, int w, int h) {
    int n = 0;
    for (int j = y - 14; j <= y + 14; ++j)
      for (int i = x - 14; i <= x + 14; ++i)
        n += i >= 0 && j >= 0 && i < w && j < h && std::abs(i - x) + std::abs(j - y) < 20;
    return n;
  }
  MeshRenderer* painted = nullptr;
  MeshRenderer* reference = nullptr;
  PaintController* paint = nullptr;
};

TEST_F(PaintRules, ChangedOpaquePixelsCountOnceAndTheBrushIsClippedAtTheEdges) {
  EXPECT_EQ(paint->totalPixel, 32500);
  EXPECT_EQ(PaintController::Instance.get(), paint);
  struct Stamp {
    const char* what;
    int x, y;
    int counted;  // pixels this stamp adds to the count
  };
  // A diamond |dx| + |dy| < 20 cut by a square |dx|, |dy| <= 14: 29 x 29 less 4 x 45 corners.
  const Stamp stamps[] = {
      {"the middle", 30, 24, 661},
      {"the same place again", 30, 24, 0},
      {"the bottom-left corner, clipped", 0, 0, 180},
      {"the top-right corner, clipped", 63, 47, 180},
  };
  int before = 0;
  for (const Stamp& s : stamps) {
    paint->Paint(s.x, s.y);
    EXPECT_EQ(paint->counter - before, s.counted) << s.what;
    before = paint->counter;
  }
  Texture& t = *painted->mainTexture;
  EXPECT_EQ(t.getPixel32(30, 24), kRed);
  EXPECT_EQ(t.getPixel32(30 + 14, 24), kRed) << "the square's edge";
  EXPECT_EQ(t.getPixel32(30 + 15, 24), kClear) << "outside the square";
  EXPECT_EQ(t.getPixel32(30 + 10, 24 + 10), kClear) << "outside the diamond";
  // The wall takes the reference's colour, opaque.
  EXPECT_EQ(painted->color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(PaintRules, TransparentAndAlreadyEqualPixelsAreWrittenButNotCounted) {
  // Column 40 of the reference is transparent; column 41 has the colour the wall already has
  // there (black, the wall being clear black). Each holds 29 pixels of the stamp.
  for (int y = 0; y < 48; ++y) {
    reference->mainTexture->setPixel32(40, y, {9, 9, 9, 0});
    reference->mainTexture->setPixel32(41, y, {0, 0, 0, 255});
  }
  paint->Paint(40, 24);
  EXPECT_EQ(paint->counter, 661 - 2 * 29);
  EXPECT_EQ(painted->mainTexture->getPixel32(40, 24), (Color32{9, 9, 9, 0})) << "written all the same";
  EXPECT_EQ(painted->mainTexture->getPixel32(41, 24), (Color32{0, 0, 0, 255}));
}

TEST_F(PaintRules, OnlyThePaintedSquareIsMarkedForUpload) {
  uint64_t uploaded = painted->mainTexture->version;
  paint->Paint(60, 2);
  PixelRect r;
  ASSERT_TRUE(painted->mainTexture->changedSince(uploaded, r));
  EXPECT_EQ(r, (PixelRect{40, 0, 24, 23}));
}

TEST_F(PaintRules, PastTheFixedNumberTheNextFrameCopiesTheWholeReference) {
  paint->counter = 32500;
  paint->Paint(10, 10);  // exactly the number: still the brush
  EXPECT_EQ(painted->mainTexture->getPixel32(63, 47), kClear);
  EXPECT_GT(paint->counter, 32500);
  const int counted = paint->counter;
  paint->Paint(50, 40);  // past it: no brush, the whole picture
  EXPECT_EQ(paint->counter, counted);
  EXPECT_EQ(painted->mainTexture->pixels, reference->mainTexture->pixels);
  EXPECT_EQ(painted->color, Color::white());
}

// ---------------------------------------------------------------- the real wall panel

class LivingRoomWall : public LivingRoomPlay {
 protected:
  void SetUp() override {
    LivingRoomPlay::SetUp();
    stepSeconds(1.2f);
  }
  PaintController* paint() { return PaintController::Instance.get(); }
  Node* mesh() { return room()->paintedWallMesh.get(); }
  Texture& wallTex() { return *paint()->texMR->mainTexture; }
  Node* tool() { return room()->currentTool(); }

  /// The wall's dust is gone: the broken wall is tapped and the panel opens.
  void openPanel() {
    room()->brushType = kToolWall;
    room()->WasteParent();
    tap(room()->wallBreakDown.get());
    stepSeconds(0.6f);
    ASSERT_TRUE(room()->wall->activeInHierarchy());
  }
  /// Every brick and the pipe into its slot, by finger; then, unless told not, the wait while
  /// the tool holder slides in.
  void mendBricks(bool waitForHolder = true) {
    Node* loose = room()->wall->child(4)->child(0);
    for (int guard = 0; loose->childCount() > 0 && guard < 8; ++guard) {
      Node* piece = loose->child(0);
      drag(piece, piece->getComponent<PipePartsMovement>()->target->position(), 0.3f);
      step();
    }
    ASSERT_EQ(loose->childCount(), 0u);
    if (waitForHolder) stepSeconds(0.7f);
  }
  /// A world point on the wall for texture pixel (x, y), and the finger point that puts the
  /// tool's tip there.
  Vec3 onWall(float x, float y) {
    auto* mr = mesh()->getComponent<MeshRenderer>();
    Vec3 c = mesh()->position();
    return {c.x + (x / 320.0f - 0.5f) * mr->size.x, c.y + (y / 240.0f - 0.5f) * mr->size.y, 0};
  }
  Vec3 fingerFor(Vec3 tipAt) { return tipAt + (tool()->position() - tool()->child(0)->position()); }
  /// Holds the tool and sweeps rows over the wall until `done` or the rows run out.
  void sweep(int rows, bool lift = true, const std::function<bool()>& done = {}) {
    press(tool()->position());
    for (int r = 0; r < rows && !(done && done()); ++r) {
      float y = 20 + 28.0f * static_cast<float>(r);
      float x0 = r % 2 ? 310 : 10, x1 = r % 2 ? 10 : 310;
      moveTo(fingerFor(onWall(x0, y)), 0.15f);
      for (int i = 1; i <= 40 && !(done && done()); ++i) moveTo(fingerFor(onWall(x0 + (x1 - x0) * i / 40.0f, y)), 0.02f);
    }
    if (lift) release();
  }
  AudioSource* effects() { return SoundManager::gameSounds->effectsChannel(); }
};

TEST_F(LivingRoomWall, TheWallTextureIsTheRoomsOwnClearAndAsLargeAsThePictures) {
  Texture& t = wallTex();
  EXPECT_EQ(&t, room()->paintTex.get());
  EXPECT_NE(room()->paintTex, room()->paintedWall->mainTexture) << "a resource picture must never be painted";
  EXPECT_EQ(t.width, paint()->referenceTexMR->mainTexture->width);
  EXPECT_EQ(t.height, room()->paintedWall->mainTexture->height);
  EXPECT_TRUE(std::all_of(t.pixels.begin(), t.pixels.end(), [](Color32 c) { return c == Color32{}; }));
  EXPECT_EQ(room()->meshScale, mesh()->localScale());
}

TEST_F(LivingRoomWall, PlasterFirstWithTheTrowelThenPaintWithTheRoller) {
  openPanel();
  EXPECT_GT(room()->toolHolder()->position().x, 9.6f) << "no tool within reach before the bricks are in";
  mendBricks();
  ASSERT_EQ(tool()->name(), "Trowel");
  EXPECT_FALSE(room()->toolHolder()->child(1)->activeSelf()) << "the roller waits behind";
  TexturePtr plaster = game().resources->texture("Sitting Room/Wall/Plaster");
  TexturePtr paintedPicture = game().resources->texture("Sitting Room/Wall/Painted");
  EXPECT_EQ(paint()->referenceTexMR->mainTexture, plaster);

  sweep(12, true, [&] { return room()->paintUsingTime == 1; });
  ASSERT_EQ(room()->paintUsingTime, 1);
  EXPECT_EQ(wallTex().pixels, plaster->pixels) << "the plaster is finished at once";
  stepSeconds(1.2f);  // the trowel flies home, the holder leaves, the roller comes in
  ASSERT_NE(tool(), nullptr);
  EXPECT_EQ(tool()->name(), "Paint Roller");
  EXPECT_TRUE(tool()->activeInHierarchy());
  EXPECT_EQ(world().findWithTag("Paint Roller"), tool());
  EXPECT_EQ(paint()->counter, 0);
  EXPECT_EQ(paint()->referenceTexMR->mainTexture, paintedPicture);

  sweep(2);
  EXPECT_EQ(room()->paintUsingTime, 1);
  EXPECT_EQ(wallTex().getPixel32(160, 20), paintedPicture->getPixel32(160, 20)) << "paint where the roller went";
  EXPECT_EQ(wallTex().getPixel32(160, 220), plaster->getPixel32(160, 220)) << "plaster where it did not";

  // The roll turns while the roller is held: frames 0 to 3 and back; let go, it stops.
  Node* roller = tool();
  std::set<std::string> frames;
  press(roller->position());
  for (int i = 0; i < 48; ++i) {
    moveTo(fingerFor(onWall(20 + 5.0f * static_cast<float>(i), 230)), 1.0f / 60);
    frames.insert(gh::game::room::spriteOf(roller)->path);
  }
  EXPECT_EQ(frames, (std::set<std::string>{"Sitting Room/Paint Roller/0", "Sitting Room/Paint Roller/1",
                                           "Sitting Room/Paint Roller/2", "Sitting Room/Paint Roller/3"}));
  release();
  stepSeconds(0.7f);  // the turn under way ends
  const std::string rest = gh::game::room::spriteOf(roller)->path;
  stepSeconds(0.5f);
  EXPECT_EQ(gh::game::room::spriteOf(roller)->path, rest);
  EXPECT_FALSE(room()->isRollerMoving);
}

// A child grabs each tool as soon as it shows, while the tool holder still springs in, and lets
// it go away from the wall: the tool goes back to its place in the holder, where it rests when
// the holder has arrived, not to where the finger first caught it on the way.
TEST_F(LivingRoomWall, AToolGrabbedWhileTheHolderSlidesInGoesBackToItsPlaceInTheHolder) {
  openPanel();
  mendBricks(false);
  Node* holder = room()->toolHolder();
  Vec3 holderAt = room()->restMarkers()->position();
  for (int f = 0; f < 60 && holder->position().x > 8.5f; ++f) step();  // the tool is on screen
  ASSERT_GT(room::distance2D(holder->position(), holderAt), 0.3f) << "still on its way";
  Node* trowel = tool();
  Vec3 offset = trowel->position() - holder->position();
  drag(trowel, trowel->position() + Vec3{-2, 2.5f, 0}, 0.2f);
  stepSeconds(1.0f);
  ASSERT_NEAR(room::distance2D(holder->position(), holderAt), 0, 1e-3);
  EXPECT_NEAR(room::distance2D(trowel->position(), holder->position() + offset), 0, 0.02f)
      << "the trowel rests where the holder carries it";
  drag(trowel, trowel->position() + Vec3{-2, 2.5f, 0}, 0.2f);
  stepSeconds(0.5f);
  EXPECT_NEAR(room::distance2D(trowel->position(), holder->position() + offset), 0, 0.02f)
      << "and goes back there after the next let-go";
}

TEST_F(LivingRoomWall, ThePassEndsUnderAFingerStillDown) {
  openPanel();
  mendBricks();
  Node* trowel = tool();
  Node* rest = room()->restMarkers()->child(0);
  size_t from = mark();
  sweep(12, false, [&] { return room()->paintUsingTime == 1; });
  ASSERT_EQ(room()->paintUsingTime, 1);
  EXPECT_TRUE(heardSince("Sounds/Cement Coating Boosted", from));
  EXPECT_GT(paint()->counter, 32500);
  EXPECT_FALSE(room()->isUsingBrushPainting);
  EXPECT_FALSE(trowel->getComponent<PlasterToolMovement>()->enabled());
  EXPECT_FALSE(effects()->loop());
  EXPECT_FALSE(effects()->isPlaying()) << "the looping tool sound stops";
  EXPECT_TRUE(room()->toolHolder()->child(room()->toolHolder()->childCount() - 1)->activeSelf()) << "hand hint";
  // The finger goes on moving: the trowel no longer follows it and flies to its marker.
  moveTo(onWall(10, 10), 0.3f);
  EXPECT_NEAR(trowel->position().x, rest->position().x, 0.05f);
  EXPECT_NEAR(trowel->position().y, rest->position().y, 0.05f);
  release();
}

TEST_F(LivingRoomWall, AStrokeOffTheWallPaintsNothingAndAToolLetGoKeepsItsCount) {
  openPanel();
  mendBricks();
  Node* trowel = tool();
  Vec3 home = trowel->position();
  // Down beside the wall, then along under it: the tip never crosses it.
  press(home);
  moveTo({home.x, onWall(0, -80).y, 0}, 0.3f);
  EXPECT_TRUE(room()->isUsingBrushPainting);
  EXPECT_TRUE(effects()->loop()) << "the trowel's sound loops while it is held";
  moveTo(onWall(-40, -80), 0.6f);
  release();
  EXPECT_EQ(paint()->counter, 0);
  EXPECT_TRUE(std::all_of(wallTex().pixels.begin(), wallTex().pixels.end(), [](Color32 c) { return c == Color32{}; }));
  EXPECT_FALSE(room()->isUsingBrushPainting);
  EXPECT_FALSE(effects()->loop());
  EXPECT_EQ(effects()->volume(), 1);
  stepSeconds(0.15f);
  EXPECT_NEAR(trowel->position().x, home.x, 0.01f);
  EXPECT_NEAR(trowel->position().y, home.y, 0.01f);
  EXPECT_TRUE(room()->toolHolder()->child(room()->toolHolder()->childCount() - 1)->activeSelf());

  // One row, let go in the middle of the pass: the count stays and the next drag adds to it.
  sweep(1);
  const int first = paint()->counter;
  EXPECT_GT(first, 0);
  stepSeconds(0.3f);
  EXPECT_EQ(paint()->counter, first);
  sweep(2);
  EXPECT_GT(paint()->counter, first);
  EXPECT_EQ(room()->paintUsingTime, 0);
}

TEST_F(LivingRoomWall, ThePanelClosedAndOpenedAgainKeepsThePaintAndTheCount) {
  openPanel();
  mendBricks();
  sweep(1);
  const int counted = paint()->counter;
  const std::vector<Color32> pixels = wallTex().pixels;
  size_t from = mark();
  tap(room()->wallChild(2));  // the panel's back button
  EXPECT_FALSE(room()->wall->activeSelf());
  EXPECT_EQ(mesh()->localScale(), (Vec3{0, 0, 0}));
  stepSeconds(1.1f);
  tap(room()->wallBreakDown.get());
  EXPECT_TRUE(heardSince("Sounds/Click", from));
  EXPECT_TRUE(room()->wall->activeSelf());
  EXPECT_EQ(mesh()->localScale(), room()->meshScale);
  EXPECT_EQ(paint()->counter, counted);
  EXPECT_EQ(wallTex().pixels, pixels);
}

TEST_F(LivingRoomWall, ClosingThePanelUnderAHeldToolLetsItGoAndStopsItsSound) {
  openPanel();
  mendBricks();
  Node* trowel = tool();
  Vec3 home = trowel->position();
  press(home);
  moveTo(fingerFor(onWall(100, 120)), 0.3f);
  ASSERT_TRUE(effects()->loop());
  room()->BackFromWallPanel();  // a second finger on the back button
  step();
  EXPECT_FALSE(room()->isUsingBrushPainting);
  EXPECT_FALSE(effects()->loop()) << "later effects must not loop";
  EXPECT_FALSE(effects()->isPlaying());
  release();
  tap(room()->wallBreakDown.get());
  stepSeconds(0.6f);
  EXPECT_NEAR(trowel->position().x, home.x, 1e-3f);
  EXPECT_NEAR(trowel->localScale().x, 1, 0.06f);
  EXPECT_TRUE(room()->toolHolder()->child(room()->toolHolder()->childCount() - 1)->activeSelf());
}

TEST_F(LivingRoomWall, LeavingTheRoomUnderAHeldToolStopsItsLoopingSound) {
  openPanel();
  mendBricks();
  press(tool()->position());
  moveTo(fingerFor(onWall(100, 120)), 0.3f);
  ASSERT_TRUE(effects()->loop());
  game().scenes().loadScene("Selection");
  step(2);
  EXPECT_FALSE(effects()->loop()) << "the map's effects must not loop";
  release();
}

}  // namespace
}  // namespace gh::game::test
