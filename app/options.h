// The command line of the glimmerhall program.
#pragma once
#include <cstdint>
#include <string>

#include "engine/backends/sdl/sdl_backend.h"

namespace gh::app {

struct Options {
  bool headless = false;
  std::string dataDir;      // empty: the per-user folder SDL names for the game
  uint64_t seed = 1;
  std::string script;       // --script FILE
  long monkeyEvents = -1;   // --monkey EVENTS
  std::string scene;        // --scene NAME (monkey start scene)
  bool bench = false;
  int benchFrames = 600;    // --frames N (per scene)
  std::string ads = "house";  // house | offline
  std::string demoDir;      // --demo DIR: headless tour writing a screenshot per scene
  bool windowBench = false;     // --window-bench
  double windowBenchSeconds = 5;  // --seconds S (per scene)
  int windowWidth = 1600, windowHeight = 900;  // --window-size WxH of the window benchmark
  std::string windowShots;  // --window-shots DIR: the window's picture after each scene
  long windowCheckEvents = -1;  // --window-check EVENTS: the monkey in a window, drawing checked
  long checkFrom = 0;           // --check-from FRAME: the first frame the window check compares
  int checkEvery = 1;           // --check-every K: frames between the window check's comparisons
  std::string checkOut = "window-check";  // --check-out DIR: the pictures of each mismatch
  int checkPause = 45;          // --check-pause N: most frames between the monkey's events
  bool checkExact = false;
  bool checkHistory = false;    // --check-history: say whether a mismatch comes from what the drawer keeps      // --check-exact: compare with the exact drawing, not the fast one
  // --renderer, else GLIMMERHALL_RENDERER, else automatic (software without a real GPU)
  RendererChoice renderer = RendererChoice::Automatic;
  bool verbose = false;     // --verbose: every log line on stderr, not only warnings and errors
  bool help = false;
};

/// Parses argv. Returns false with a message for a bad command line.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();

}  // namespace gh::app
