// The desktop backend: a resizable SDL window (F11 toggles fullscreen) showing the game's
// design area fitted to it, sound through SDL_mixer, and the input pump.
//
// The picture keeps an aspect ratio between 4:3 and 16:9: inside that range it fills the
// window (the camera keeps its 10.8 units of height, so a 4:3 window cuts the sides);
// outside it, black bars pad the window.
// Input: the mouse is the primary pointer and finger 0; touch-screen fingers get their own
// ids (from 1); Escape and the Android back key are the back key; digits 1–5; Up/Down are the
// vertical axis; the wheel turns notches.
// Frames: where presenting does not wait for the display (no vsync), the loop is paced to the
// display's refresh rate (60 Hz when unknown), so the window never spins a core.
#pragma once
#include <memory>
#include <string>

#include <vector>

#include "engine/backends/sdl/frame_pacer.h"
#include "engine/backends/sdl/sdl_draw.h"
#include "engine/host/backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace gh {

class OffscreenDrawer;
class SdlDraw;
class SdlMixer;

/// Which SDL renderer the window draws with. Automatic takes the GPU's, unless OpenGL turns out
/// to be a software rasteriser (llvmpipe, softpipe, swrast): then SDL's own software renderer,
/// which costs a fraction of the processor time for the same picture.
enum class RendererChoice { Automatic, Software, Gpu };
/// "auto", "software" or "gpu"; false for anything else.
bool parseRendererChoice(const std::string& text, RendererChoice& out);

struct WindowSettings {
  int width = 0, height = 0;  // 0: 1600 x 900 on a big enough desktop, else 1280 x 720
  RendererChoice renderer = RendererChoice::Automatic;
};

/// SDL's software renderer drawing straight into the window's surface (no OpenGL texture of
/// it in between).
SDL_Renderer* createSoftwareRenderer(SDL_Window* window);
/// Whether an OpenGL renderer string names a software rasteriser.
bool isSoftwareRasteriser(const std::string& glRenderer);

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  /// Opens the window; false (with the reason) when there is no display.
  bool open(const std::string& title, std::string& error, const WindowSettings& settings = {});
  /// The SDL renderer's name ("software", "opengl", ...), for logs and the window benchmark.
  std::string rendererName() const;
  /// What the window shows now, as the player sees it (rows bottom up). Only on a renderer that
  /// keeps its picture (SDL's software renderer); false elsewhere.
  bool readWindow(Texture& out);
  /// Pictures drawn and presented so far (frames in which nothing changed present none).
  long picturesDrawn() const { return picturesDrawn_; }
  /// Whether a slow machine may leave every other picture undrawn (on by default). Tests that
  /// compare each frame with the window turn it off: under load the timing would skip frames.
  void setHalfRateWhenSlow(bool on) { halfRateWhenSlow_ = on; }
  /// Whether present() waits for the display's next refresh where presenting does not (on by
  /// default). A check that steps the game on a fixed clock runs it as fast as it draws.
  void setPaced(bool on) { paced_ = on; }
  /// Where the game's picture lies in the window, in the window's pixels (y down): the rest
  /// is the black of the letterbox.
  TargetRect viewport() const { return {vx_, vy_, vw_, vh_}; }
  /// The next picture is drawn whole, as after an expose.
  void redrawWholeNext() { redrawAll_ = true; }

  bool pumpEvents(World& world) override;
  float frameSeconds() override;
  float realSeconds() override { return lastReal_; }
  void present(World& world, const DrawList& list) override;
  bool capture(const DrawList& list, int widthPx, int heightPx, Texture& out) override;
  bool prepareCapture(const DrawList& list, int widthPx, int heightPx) override;
  bool takePreparedCapture(int widthPx, int heightPx, Texture& out) override;
  std::shared_ptr<Mixer> mixer() override;
  bool headless() const override { return false; }

 private:
  void updateViewport();
  void readRefreshRate();
  void paceFrame();
  void createDrawer();
  void syncDrawableSize();
  /// F11: fullscreen on the window's display, or back to the window it was.
  void toggleFullscreen();
  /// After a mode change: once the window system has had its moment, a change it did not
  /// carry out is undone, so SDL's idea of the window (and so the drawable) is the real one.
  void checkModeChange();
  static constexpr double kModeSettleSeconds = 0.5;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDraw> draw_;
  // The snapshots' drawer, kept between captures with its uploaded pictures.
  std::unique_ptr<OffscreenDrawer> capturer_;
  std::shared_ptr<SdlMixer> mixer_;
  int vx_ = 0, vy_ = 0, vw_ = 1920, vh_ = 1080;  // the game's viewport inside the window
  uint64_t lastCounter_ = 0;
  uint64_t openedCounter_ = 0;  // when open() began, for the start-up time
  bool firstPictureShown_ = false;
  float lastReal_ = 1.0f / 60;
  FramePacer pacer_;
  uint64_t busySince_ = 0;  // when the current frame's work began (the last pacing sleep ended)
  bool loggedPacing_ = false;
  bool fullscreen_ = false;
  int windowedW_ = 0, windowedH_ = 0;  // the window's size before it went fullscreen
  uint64_t modeCheckUntil_ = 0;        // performance counter; 0: no mode change to check
  // SDL's software renderer on the window surface: the surface keeps the last picture, so a
  // frame redraws only what changed and sends only those rectangles to the display.
  bool keepsPicture_ = false;
  // The next picture is drawn whole: the first one, after an expose, a resize, a mode change.
  bool redrawAll_ = true;
  int outputW_ = 0, outputH_ = 0;  // the drawable size the viewport was fitted to
  std::vector<TargetRect> drawnRects_;
  long picturesDrawn_ = 0;
  // SDL's software renderer on a slow machine: while drawing a picture takes longer than
  // kSlowDrawSeconds on average, every other frame is left undrawn (the game still steps at
  // the display's rate; the picture follows at half of it) instead of the whole game slowing.
  double drawSeconds_ = 0;  // running average of the drawn frames' drawing
  bool skippedLast_ = false;
  bool halfRateWhenSlow_ = true;
  bool paced_ = true;
  bool mouseDown_ = false;
};

}  // namespace gh

namespace gh {
/// The per-user data folder SDL names for the application (XDG on Linux); empty when SDL
/// cannot name one.
std::string userDataFolder(const std::string& org, const std::string& app);
/// Whether a display can be opened (a window system is there).
bool displayAvailable();
}  // namespace gh
