// The desktop backend on SDL's dummy video and audio drivers (no display needed): the game's
// picture keeps between 4:3 and 16:9 inside any window, black bars pad the rest, and window
// clicks reach the game as screen points with y up, counted from the picture's corner.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/sdl/sdl_backend.h"
#include "engine/backends/sdl/offscreen.h"
#include "engine/backends/sdl/sdl_draw.h"
#include "engine/components/image.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/text.h"
#include "engine/components/draw_list.h"
#include "engine/components/screen.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"

namespace gh {
namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    if (!backend.open("test", error)) GTEST_SKIP() << "no SDL dummy video driver: " << error;
    // Every frame is drawn, however slow the machine (the tests read the window after frames).
    backend.setHalfRateWhenSlow(false);
    // The backend's one window: window ids count from 1.
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    Scene* s = world.createScene("s");
    Node* cam = s->createRoot("Camera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>()->backgroundColor = Color{1, 0, 0, 1};
  }
  void TearDown() override { setLogToStderr(true); }

  // Resizes the window as a player would and lets the backend see it.
  void resize(int w, int h) {
    SDL_SetWindowSize(window, w, h);
    ASSERT_TRUE(backend.pumpEvents(world));
  }
  // A frame as the program runs it: SDL's events into the world, then the world's step.
  void frameWith(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
    ASSERT_TRUE(backend.pumpEvents(world));
    world.step(1.0f / 60);
  }
  void frame() {
    ASSERT_TRUE(backend.pumpEvents(world));
    world.step(1.0f / 60);
  }
  // The left button going down or up at a window point (pixels from the top-left).
  static SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event keyEvent(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    return e;
  }
  Color32 windowPixel(int x, int y) {
    SDL_Renderer* r = SDL_GetRenderer(window);
    SDL_Rect at{x, y, 1, 1};
    Color32 c;
    SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, &c, 4);
    return c;
  }

  World world;
  SdlBackend backend;
  SDL_Window* window = nullptr;
};

TEST_F(SdlBackendTest, PictureKeepsItsShapeAndClicksLandOnIt) {
  struct Case {
    const char* what;
    int windowW, windowH;
    int pictureW, pictureH;  // the game's screen inside the window
    int left, top;           // where the picture starts in the window
  };
  const Case cases[] = {
      {"16:9 fills the window", 1600, 900, 1600, 900, 0, 0},
      {"4:3 fills the window", 1200, 900, 1200, 900, 0, 0},
      {"in between fills it too", 1440, 900, 1440, 900, 0, 0},
      {"taller than 4:3: bars above and below", 1000, 900, 1000, 750, 0, 75},
      {"wider than 16:9: bars at the sides", 1800, 600, 1066, 600, 367, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resize(c.windowW, c.windowH);
    auto& screen = world.service<Screen>();
    EXPECT_EQ(screen.width(), c.pictureW);
    EXPECT_EQ(screen.height(), c.pictureH);

    // 100 pixels right of and 40 below the picture's top-left corner: screen y counts up
    // from the picture's bottom edge.
    frameWith(mouseButton(true, c.left + 100, c.top + 40));
    auto& input = world.service<InputState>();
    const Touch* finger = input.findTouch(0);
    ASSERT_NE(finger, nullptr) << "the left button is finger 0";
    EXPECT_NEAR(finger->position.x, 100, 1);
    EXPECT_NEAR(finger->position.y, c.pictureH - 40, 1);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_NEAR(input.pointerPosition().x, 100, 1);
    EXPECT_NEAR(input.pointerPosition().y, c.pictureH - 40, 1);

    // The camera's red fills the picture; the bars stay black.
    DrawList list;
    list.build(world);
    backend.present(world, list);
    EXPECT_EQ(windowPixel(c.left + c.pictureW / 2, c.top + c.pictureH / 2), (Color32{255, 0, 0, 255}));
    if (c.top > 0) {
      EXPECT_EQ(windowPixel(c.windowW / 2, c.top / 2), (Color32{0, 0, 0, 255}));
    }
    if (c.left > 0) {
      EXPECT_EQ(windowPixel(c.left / 2, c.windowH / 2), (Color32{0, 0, 0, 255}));
    }

    frameWith(mouseButton(false, c.left + 100, c.top + 40));
    EXPECT_TRUE(input.pointerUp());
    frame();
    EXPECT_EQ(input.findTouch(0), nullptr) << "the finger lifted with the button";
  }
}

TEST_F(SdlBackendTest, TextStillDrawsAfterACaptureWasTaken) {
  // A snapshot or a share draws the screen with a drawer of its own beside the window's. When
  // it goes, the window's text must go on drawing: new strings and new sizes included (they
  // need the font library the window's drawer holds).
  if (findDefaultFont().empty()) GTEST_SKIP() << "Quicksand is not installed (Debian package fonts-quicksand)";
  std::vector<std::string> errors;
  int listener = addLogListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  resize(800, 450);
  Scene* s = world.scenes().front();
  Node* canvas = s->createRoot("Canvas");
  canvas->setLocalScale({0.01f, 0.01f, 1});
  canvas->addComponent<Canvas>();
  auto* text = canvas->createChild("label")->addComponent<Text>();
  text->text = "Before";
  text->fontSize = 120;
  text->width = 1000;
  text->height = 300;
  text->color = Color{1, 1, 1, 1};
  // White ink in the window's picture, counted over the label's box.
  auto inkShown = [&] {
    DrawList list;
    list.build(world);
    backend.present(world, list);
    int ink = 0;
    for (int y = 150; y < 300; y += 2)
      for (int x = 150; x < 650; x += 2) {
        Color32 c = windowPixel(x, y);
        if (c.r > 200 && c.g > 200 && c.b > 200) ++ink;
      }
    return ink;
  };
  EXPECT_GT(inkShown(), 100) << "the label drew nothing before any capture";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    DrawList list;
    list.build(world);
    Texture shot;
    ASSERT_TRUE(backend.capture(list, 320, 180, shot));
    text->text = "After " + std::to_string(round);
    text->fontSize = static_cast<float>(100 + 10 * round);  // a size the window has not opened yet
    EXPECT_GT(inkShown(), 100) << "the label went blank after a capture";
  }
  removeLogListener(listener);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SdlBackendTest, TheWindowShowsEachFrameWholeWhileOnlyChangesAreDrawn) {
  // The dummy driver's window has SDL's software renderer, which keeps the window surface and
  // redraws only what changed: after every frame the window must show what a whole redraw of
  // that frame gives, bars included.
  resize(500, 450);  // taller than 4:3: bars above and below
  Scene* s = world.scenes().front();
  Node* canvas = s->createRoot("Canvas");
  canvas->setLocalScale({0.01f, 0.01f, 1});
  canvas->addComponent<Canvas>();
  Node* box = canvas->createChild("box");
  auto* im = box->addComponent<Image>();
  im->width = 150;
  im->height = 150;
  im->color = Color{0, 1, 0, 1};
  auto& screen = world.service<Screen>();
  const int top = (450 - screen.height()) / 2;
  for (int f = 0; f < 12; ++f) {
    SCOPED_TRACE(f);
    box->setPosition({-4.0f + 0.7f * static_cast<float>(f), 0.3f * static_cast<float>(f % 3), 0});
    if (f == 6) resize(500, 480);  // a mode change midway redraws all
    DrawList list;
    list.build(world);
    backend.present(world, list);
    Texture whole;
    ASSERT_TRUE(renderOffscreen(list, screen.width(), screen.height(), whole));
    const int barTop = f >= 6 ? (480 - screen.height()) / 2 : top;
    int wrong = 0;
    for (int y = 0; y < screen.height(); y += 3)
      for (int x = 0; x < screen.width(); x += 3) {
        Color32 want = whole.getPixel32(x, screen.height() - 1 - y), got = windowPixel(x, barTop + y);
        if (std::abs(want.r - got.r) > 2 || std::abs(want.g - got.g) > 2 || std::abs(want.b - got.b) > 2) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(windowPixel(250, barTop / 2), (Color32{0, 0, 0, 255})) << "the bar above the picture";
  }
}

TEST_F(SdlBackendTest, ThePictureFollowsTheWindowWhenNoSizeEventComes) {
  // Without a window manager a mode change (F11) may come with no size event at all: the
  // picture must still follow the window's real size at the next frame, and fill it again
  // after a second change.
  resize(1600, 900);
  auto& screen = world.service<Screen>();
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1600, 900}, std::pair{1000, 900}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    SDL_SetWindowSize(window, w, h);
    SDL_FlushEvent(SDL_WINDOWEVENT);  // the events never reach the game
    ASSERT_TRUE(backend.pumpEvents(world));
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &ow, &oh);
    EXPECT_EQ(ow, w);
    EXPECT_EQ(screen.width(), std::min(w, static_cast<int>(static_cast<float>(h) * 16 / 9)));
    EXPECT_EQ(screen.height(), std::min(h, static_cast<int>(static_cast<float>(w) * 3 / 4)));
    DrawList list;
    list.build(world);
    backend.present(world, list);
    EXPECT_EQ(windowPixel(w / 2, h / 2), (Color32{255, 0, 0, 255})) << "the picture is not in the middle";
  }
}

TEST(SdlRenderer, SoftwareRasterisersAreKnownByTheirOpenGlNames) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
  RendererChoice choice{};
  EXPECT_TRUE(parseRendererChoice("software", choice));
  EXPECT_EQ(choice, RendererChoice::Software);
  EXPECT_TRUE(parseRendererChoice("gpu", choice));
  EXPECT_EQ(choice, RendererChoice::Gpu);
  EXPECT_TRUE(parseRendererChoice("auto", choice));
  EXPECT_EQ(choice, RendererChoice::Automatic);
  EXPECT_FALSE(parseRendererChoice("Software ", choice));
}

TEST_F(SdlBackendTest, KeysFullScreenAndClosingTheWindow) {
  struct Case {
    SDL_Keycode sym;
    Key key;
  };
  const Case cases[] = {{SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back}, {SDLK_1, Key::Digit1},
                        {SDLK_5, Key::Digit5},    {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down}};
  auto& input = world.service<InputState>();
  for (const Case& c : cases) {
    frameWith(keyEvent(true, c.sym));
    EXPECT_TRUE(input.keyDown(c.key)) << SDL_GetKeyName(c.sym);
    frameWith(keyEvent(false, c.sym));
    EXPECT_TRUE(input.keyUp(c.key)) << SDL_GetKeyName(c.sym);
    EXPECT_FALSE(input.key(c.key)) << SDL_GetKeyName(c.sym);
  }
  // F11 goes to the desktop's full screen and back; the picture follows the window's size
  // (the dummy driver keeps the desktop's size after full screen, a real one restores it).
  auto& screen = world.service<Screen>();
  auto expectPictureFitsWindow = [&] {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect > 16.0f / 9) EXPECT_EQ(screen.height(), h);
    else if (aspect < 4.0f / 3) EXPECT_EQ(screen.width(), w);
    else EXPECT_TRUE(screen.width() == w && screen.height() == h) << screen.width() << " x " << screen.height();
  };
  resize(1600, 900);
  frameWith(keyEvent(true, SDLK_F11));
  frameWith(keyEvent(false, SDLK_F11));
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  EXPECT_EQ(screen.height(), desktop.h);
  expectPictureFitsWindow();
  frameWith(keyEvent(true, SDLK_F11));
  frameWith(keyEvent(false, SDLK_F11));
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  expectPictureFitsWindow();

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(backend.pumpEvents(world)) << "closing the window ends the game";
}

}  // namespace
}  // namespace gh
