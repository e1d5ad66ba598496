// The built-in tours of the game: the benchmark (frame costs per scene) and the demo (a
// screenshot of each scene), both over a headless host.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

namespace gh::app {

class Host;

/// Prints the bench lines of every scene; returns the exit code.
int runBench(Host& host, int framesPerScene);
/// Writes a screenshot of each scene into dir; returns the exit code.
int runDemo(Host& host, const std::filesystem::path& dir);

}  // namespace gh::app
