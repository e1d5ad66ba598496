// The built-in tours of the game: the benchmark (frame costs per scene) and the demo (a
// screenshot of each scene), both over a headless host.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

namespace gh::app {

class Host;

/// Where the bench tour finds the scripts it plays: GLIMMERHALL_PLAYTESTS, else the source
/// tree's tests/playtests.
std::filesystem::path playtestsDir();

struct BenchSetup {
  /// A fresh headless game on the given data folder (not started).
  std::function<std::unique_ptr<Host>(const std::filesystem::path& dataDir)> makeHost;
  /// Frames for each scene that no script reached (tapping its buttons).
  int framesPerScene = 600;
};

/// Plays every playtest script, each on a fresh data folder, and prints the CPU cost of a
/// frame per scene (frames with a scene load are counted as that scene's load), the load
/// times, the cold start to the first frame and the peak memory. Scenes the scripts never
/// reach are toured with button taps. Returns the exit code (a failing script is reported,
/// the tour goes on).
int runBench(const BenchSetup& setup);
/// Writes a screenshot of each scene into dir; returns the exit code.
int runDemo(Host& host, const std::filesystem::path& dir);

}  // namespace gh::app
