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

#include "engine/backends/sdl/frame_pacer.h"
#include "engine/host/backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace gh {

class SdlDraw;
class SdlMixer;

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  /// Opens the window; false (with the reason) when there is no display.
  bool open(const std::string& title, std::string& error);

  bool pumpEvents(World& world) override;
  float frameSeconds() override;
  float realSeconds() override { return lastReal_; }
  void present(World& world, const DrawList& list) override;
  bool capture(const DrawList& list, int widthPx, int heightPx, Texture& out) override;
  std::shared_ptr<Mixer> mixer() override;
  bool headless() const override { return false; }
  void showMessage(const std::string& title, const std::string& text) override;

 private:
  void updateViewport();
  void readRefreshRate();
  void paceFrame();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDraw> draw_;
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
