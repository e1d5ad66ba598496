// Window, frame timing and the input pump.
#include "engine/backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/backends/sdl/offscreen.h"
#include "engine/backends/sdl/sdl_draw.h"
#include "engine/backends/sdl/sdl_mixer.h"
#include "engine/components/draw_list.h"
#include "engine/components/screen.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace gh {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
  draw_.reset();
  mixer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlBackend::open(const std::string& title, std::string& error) {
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
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  draw_ = std::make_unique<SdlDraw>(renderer_, findDefaultFont());
  mixer_ = std::make_shared<SdlMixer>();
  updateViewport();
  readRefreshRate();
  lastCounter_ = SDL_GetPerformanceCounter();
  busySince_ = lastCounter_;
  return true;
}

void SdlBackend::readRefreshRate() {
  SDL_DisplayMode dm;
  int display = SDL_GetWindowDisplayIndex(window_);
  double hz = 0;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &dm) == 0) hz = dm.refresh_rate;
  pacer_.setRefreshRate(hz);  // unknown (0) reads as 60 Hz
}

void SdlBackend::paceFrame() {
#if defined(__EMSCRIPTEN__)
  // In a browser the page's animation frames pace the loop; a sleep would only block the page.
  return;
#endif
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

float SdlBackend::frameSeconds() {
  uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  // A dragged window or a debugger pause must not make the game leap.
  lastReal_ = static_cast<float>(std::clamp(dt, 0.0, 0.1));
  return lastReal_;
}

bool SdlBackend::pumpEvents(World& world) {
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
          fullscreen_ = !fullscreen_;
          SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          updateViewport();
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
  world.service<Screen>().setSize(vw_, vh_);
  return keepGoing;
}

void SdlBackend::present(World&, const DrawList& list) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect vp{vx_, vy_, vw_, vh_};
  SDL_RenderSetClipRect(renderer_, &vp);
  draw_->draw(list, vx_, vy_, vw_, vh_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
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

bool SdlBackend::capture(const DrawList& list, int w, int h, Texture& out) { return renderOffscreen(list, w, h, out); }

}  // namespace gh

namespace gh {

std::string userDataFolder(const std::string& org, const std::string& app) {
  char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (!p) return {};
  std::string out = p;
  SDL_free(p);
  return out;
}

bool displayAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

}  // namespace gh
