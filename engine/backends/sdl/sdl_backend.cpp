// Window, frame timing and the input pump.
#include "engine/backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/backends/sdl/offscreen.h"
#include "engine/backends/sdl/real_window_size.h"
#include "engine/backends/sdl/sdl_draw.h"
#include "engine/backends/sdl/sdl_mixer.h"
#include "engine/components/draw_list.h"
#include "engine/components/screen.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace gh {

SdlBackend::SdlBackend() : capturer_(std::make_unique<OffscreenDrawer>()) {}

SdlBackend::~SdlBackend() {
  capturer_.reset();  // its fonts close before SDL goes
  draw_.reset();
  mixer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool parseRendererChoice(const std::string& text, RendererChoice& out) {
  if (text == "auto") out = RendererChoice::Automatic;
  else if (text == "software") out = RendererChoice::Software;
  else if (text == "gpu") out = RendererChoice::Gpu;
  else return false;
  return true;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
  std::string s = glRenderer;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (s.find(name) != std::string::npos) return true;
  return false;
}

namespace {

// The GL_RENDERER string of the OpenGL context the renderer just made current; empty when the
// renderer does not draw with OpenGL.
std::string openGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  if (std::string(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

// SDL's software renderer on the window surface itself: SDL would otherwise upload the
// surface as an OpenGL texture every frame ("framebuffer acceleration"), which on a machine
// without a GPU costs more than the drawing and wakes the software rasteriser's threads.
}  // namespace

SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool SdlBackend::open(const std::string& title, std::string& error, const WindowSettings& settings) {
  openedCounter_ = SDL_GetPerformanceCounter();
  // Touches come as fingers; SDL's mouse events made from touches would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_DisplayMode dm;
  int w = 1280, h = 720;
  if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.w >= 1600 && dm.h >= 1000) {
    w = 1600;
    h = 900;
  }
  if (settings.width > 0 && settings.height > 0) {
    w = settings.width;
    h = settings.height;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  if (settings.renderer != RendererChoice::Software) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    std::string gl = renderer_ ? openGlRendererName(renderer_) : std::string();
    if (settings.renderer == RendererChoice::Automatic && isSoftwareRasteriser(gl)) {
      logInfo("window: OpenGL draws on the processor (" + gl + "); drawing with SDL's software renderer instead");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) renderer_ = createSoftwareRenderer(window_);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  createDrawer();
  mixer_ = std::make_shared<SdlMixer>();
  updateViewport();
  readRefreshRate();
  lastCounter_ = SDL_GetPerformanceCounter();
  busySince_ = lastCounter_;
  return true;
}

void SdlBackend::createDrawer() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  keepsPicture_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  uint32_t format = keepsPicture_ ? SDL_GetWindowPixelFormat(window_) : 0;
  if (format == SDL_PIXELFORMAT_UNKNOWN) format = 0;
  draw_ = std::make_unique<SdlDraw>(renderer_, findDefaultFont(), format);
  redrawAll_ = true;
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "?";
  std::string gl = openGlRendererName(renderer_);
  return gl.empty() ? info.name : std::string(info.name) + " (" + gl + ")";
}

void SdlBackend::readRefreshRate() {
  SDL_DisplayMode dm;
  int display = SDL_GetWindowDisplayIndex(window_);
  double hz = 0;
  // If either lookup fails, hz stays 0.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &dm) == 0) hz = dm.refresh_rate;
  pacer_.setRefreshRate(hz);  // unknown (0) reads as 60 Hz
}

void SdlBackend::paceFrame() {
#if defined(__EMSCRIPTEN__)
  // In a browser the page's animation frames pace the loop; a sleep would only block the page.
  return;
#endif
  if (!paced_) return;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double busy = static_cast<double>(SDL_GetPerformanceCounter() - busySince_) / freq;
  const double sleep = pacer_.afterPresent(busy);
  if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  busySince_ = SDL_GetPerformanceCounter();
  if (pacer_.pacing() != loggedPacing_) {
    loggedPacing_ = pacer_.pacing();
    logInfo(loggedPacing_ ? "window: presenting does not wait for the display; frames paced to " +
                                std::to_string(static_cast<int>(1.0 / pacer_.periodSeconds() + 0.5)) + " Hz"
                          : "window: presenting waits for the display; frames no longer paced");
  }
}

void SdlBackend::updateViewport() {
  int ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return;
  if (ww != outputW_ || wh != outputH_)
    logInfo("window: drawing at " + std::to_string(ww) + " x " + std::to_string(wh) + " pixels");
  outputW_ = ww;
  outputH_ = wh;
  redrawAll_ = true;
  float aspect = static_cast<float>(ww) / static_cast<float>(wh);
  float a = std::clamp(aspect, 4.0f / 3.0f, 16.0f / 9.0f);
  if (aspect > a) {
    vh_ = wh;
    vw_ = static_cast<int>(static_cast<float>(wh) * a);
  } else {
    vw_ = ww;
    vh_ = static_cast<int>(static_cast<float>(ww) / a);
  }
  vx_ = (ww - vw_) / 2;
  vy_ = (wh - vh_) / 2;
}

std::shared_ptr<Mixer> SdlBackend::mixer() { return mixer_; }

// Measures from the previous call, so it belongs once in a frame: a second call would return
// almost nothing and shorten the next step. A pause of 2 s comes back as 0.1.
float SdlBackend::frameSeconds() {
  uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  // A dragged window or a debugger pause must not make the game leap.
  lastReal_ = static_cast<float>(std::clamp(dt, 0.0, 0.1));
  return lastReal_;
}

bool SdlBackend::pumpEvents(World& world) {
  capturer_->releaseWhenUnused();  // once a frame
  auto& input = world.service<InputState>();
  float scaleX = 1, scaleY = 1;
  {
    int ww, wh, ow, oh;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww > 0 && wh > 0) {
      scaleX = static_cast<float>(ow) / static_cast<float>(ww);
      scaleY = static_cast<float>(oh) / static_cast<float>(wh);
    }
  }
  // Window pixels (top-left origin) to game screen pixels (bottom-left origin).
  auto toScreen = [&](float wx, float wy) {
    return Vec2{wx * scaleX - static_cast<float>(vx_), static_cast<float>(vh_) - (wy * scaleY - static_cast<float>(vy_))};
  };
  auto fingerPos = [&](float nx, float ny) {
    int ow, oh;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Vec2{nx * static_cast<float>(ow) - static_cast<float>(vx_),
                static_cast<float>(vh_) - (ny * static_cast<float>(oh) - static_cast<float>(vy_))};
  };
  SDL_Event e;
  bool keepGoing = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: keepGoing = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateViewport();
        // Uncovered, shown again or restored: what the window showed may be gone.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          redrawAll_ = true;
        // A window moved to another display may now refresh at another rate.
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) readRefreshRate();
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.moveMouse(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        if (mouseDown_) input.moveFinger(0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        Vec2 p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        input.moveMouse(p);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          input.pressMouse(b);
          if (b == 0) {
            mouseDown_ = true;
            input.pressFinger(0, p);
          }
        } else {
          input.releaseMouse(b);
          if (b == 0 && mouseDown_) {
            mouseDown_ = false;
            input.releaseFinger(0, p);
          }
        }
        break;
      }
      case SDL_MOUSEWHEEL: input.scrollWheel(e.wheel.preciseY); break;
      case SDL_FINGERDOWN: input.pressFinger(static_cast<int>(e.tfinger.fingerId % 1000) + 1, fingerPos(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERMOTION: input.moveFinger(static_cast<int>(e.tfinger.fingerId % 1000) + 1, fingerPos(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERUP: input.releaseFinger(static_cast<int>(e.tfinger.fingerId % 1000) + 1, fingerPos(e.tfinger.x, e.tfinger.y)); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        SDL_Keycode k = e.key.keysym.sym;
        if (down && k == SDLK_F11) {
          toggleFullscreen();
          break;
        }
        Key key = Key::Count;
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) key = Key::Back;
        else if (k >= SDLK_1 && k <= SDLK_5) key = static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_1));
        else if (k == SDLK_UP) key = Key::Up;
        else if (k == SDLK_DOWN) key = Key::Down;
        if (key == Key::Count) break;
        if (down) input.pressKey(key);
        else input.releaseKey(key);
        break;
      }
      default: break;
    }
  }
  // The drawable follows the real window after every change, whether or not SDL told of it (a
  // desktop without a window manager sends no size event for a mode change).
  checkModeChange();
  syncDrawableSize();
  world.service<Screen>().setSize(vw_, vh_);
  return keepGoing;
}

void SdlBackend::toggleFullscreen() {
  if (!fullscreen_) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Back in a window, SDL keeps the fullscreen size as the window's until the window system
  // reports a new one, which it does not when the window never changed: it is told again.
  if (!fullscreen_ && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  modeCheckUntil_ = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() * kModeSettleSeconds;
  updateViewport();
  redrawAll_ = true;
}

void SdlBackend::checkModeChange() {
  if (modeCheckUntil_ == 0) return;
  int realW = 0, realH = 0;
  if (!realWindowSize(window_, realW, realH)) {
    modeCheckUntil_ = 0;  // nothing to ask: SDL's own word is all there is
    return;
  }
  int sdlW = 0, sdlH = 0;
  SDL_GetWindowSize(window_, &sdlW, &sdlH);
  if (realW == sdlW && realH == sdlH) {
    modeCheckUntil_ = 0;  // the window system did what was asked
    return;
  }
  // A window manager takes a moment to carry out the change.
  if (SDL_GetPerformanceCounter() < modeCheckUntil_) return;
  modeCheckUntil_ = 0;
  if (fullscreen_) {
    // Nothing on this desktop makes windows fullscreen (no window manager): the game stays
    // in its window, and F11 keeps trying, harmlessly, each time it is pressed.
    fullscreen_ = false;
    SDL_SetWindowFullscreen(window_, 0);
    logInfo("window: the desktop did not make the window fullscreen; it stays a " + std::to_string(realW) + " x " +
            std::to_string(realH) + " window");
  }
  SDL_SetWindowSize(window_, realW, realH);
  redrawAll_ = true;
}

void SdlBackend::syncDrawableSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(window_, &ww, &wh);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (keepsPicture_ && ww > 0 && wh > 0 && (ow != ww || oh != wh)) {
    // The software renderer draws into the window surface it took at the old size; a new
    // renderer takes the surface of the window as it is now.
    draw_.reset();
    SDL_DestroyRenderer(renderer_);
    renderer_ = createSoftwareRenderer(window_);
    if (!renderer_) {
      logError(std::string("window: cannot draw at the new size: ") + SDL_GetError());
      return;
    }
    createDrawer();
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  }
  if (ow != outputW_ || oh != outputH_) updateViewport();
}

void SdlBackend::present(World&, const DrawList& list) {
  constexpr double kSlowDrawSeconds = 0.012;
  if (halfRateWhenSlow_ && keepsPicture_ && !redrawAll_ && !skippedLast_ && drawSeconds_ > kSlowDrawSeconds) {
    skippedLast_ = true;
    paceFrame();
    return;
  }
  skippedLast_ = false;
  const uint64_t drawStart = SDL_GetPerformanceCounter();
  const bool changed = draw_->prepare(list, vx_, vy_, vw_, vh_);
  bool drewAll = false;
  if (redrawAll_ || !keepsPicture_) {
    if (changed || redrawAll_) {
      drewAll = true;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      draw_->drawAll();
      SDL_RenderPresent(renderer_);
      redrawAll_ = false;
    }
  } else if (changed) {
    // Only the changed rectangles are drawn, and only they go to the display.
    drawnRects_.clear();
    draw_->drawChanged(&drawnRects_);
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    rects.reserve(drawnRects_.size());
    for (const TargetRect& r : drawnRects_) rects.push_back({r.x, r.y, r.w, r.h});
    if (!rects.empty() && SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
      SDL_RenderPresent(renderer_);
  }
  if (changed || drewAll) {
    ++picturesDrawn_;
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - drawStart) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    drawSeconds_ += 0.1 * (took - drawSeconds_);
  }
  paceFrame();
  if (!firstPictureShown_ && list.size() > 0) {
    // One line per run: how long the start took, and what draws (a software renderer is slow).
    firstPictureShown_ = true;
    double ms = static_cast<double>(SDL_GetPerformanceCounter() - openedCounter_) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    logInfo("window: first picture shown " + std::to_string(static_cast<int>(ms)) + " ms after opening (renderer " +
            (info.name ? info.name : "?") + ", " + std::to_string(vw_) + " x " + std::to_string(vh_) + " pixels)");
  }
}

bool SdlBackend::readWindow(Texture& out) {
  int w = 0, h = 0;
  if (!keepsPicture_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  std::vector<Color32> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0) return false;
  out = Texture(w, h);
  for (int y = 0; y < h; ++y)
    std::copy_n(&rows[static_cast<size_t>(y) * w], w, &out.pixels[static_cast<size_t>(h - 1 - y) * w]);
  for (auto& p : out.pixels) p.a = 255;
  return true;
}

bool SdlBackend::capture(const DrawList& list, int w, int h, Texture& out) { return capturer_->render(list, w, h, out); }
bool SdlBackend::prepareCapture(const DrawList& list, int w, int h) {
  return capturer_->prepare(list, w, h, OffscreenDrawer::kTexelsPerFrame);
}
bool SdlBackend::takePreparedCapture(int w, int h, Texture& out) { return capturer_->takePrepared(w, h, out); }

}  // namespace gh

namespace gh {

std::string userDataFolder(const std::string& org, const std::string& app) {
  char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (!p) return {};
  // SDL allocated the path, so it is copied before being freed.
  std::string out = p;
  SDL_free(p);
  return out;
}

bool displayAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = SDL_GetNumVideoDisplays() > 0;
  // SDL counts subsystem starts, so this undoes only the probe's own and leaves an open window's
  // video running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

}  // namespace gh
