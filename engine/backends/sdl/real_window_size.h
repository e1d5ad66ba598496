// The size of a window as the window system has it, not as SDL believes it: SDL takes a mode
// change (fullscreen and back) as done once asked, and a desktop without a window manager
// never does it.
#pragma once

struct SDL_Window;

namespace gh {

/// The window's real size in pixels; false where it cannot be asked (not an X11 window).
bool realWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace gh
