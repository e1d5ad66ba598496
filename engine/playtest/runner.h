// Playtest scripts: running them against a live world. The runner drives the game the way a
// player would — through the input system, at the screen points of nodes — advances game
// time in 1/60 s frames, and checks what the game shows, plays and stores.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"
#include "engine/playtest/script.h"

namespace gh {
class World;
class Node;
class Preferences;
class RecordingMixer;
}  // namespace gh

namespace gh::playtest {

/// What the runner needs from the program around the world.
struct Environment {
  World* world = nullptr;
  /// Advances one frame of 1/60 s (input, the world's frame, adverts ...).
  std::function<void()> frame;
  RecordingMixer* mixer = nullptr;
  Preferences* prefs = nullptr;
  std::filesystem::path dataDir;
  /// `expect global FIELD VALUE`: the game state's field as text; false when unknown.
  std::function<bool(const std::string& expr, std::string& value)> readGlobal;
  /// `screenshot FILE`: the screen now.
  std::function<bool(Texture& out)> screenshot;
  /// True once the game asked to quit (the script then ends; later lines fail).
  std::function<bool()> quitRequested;
};

class Runner {
 public:
  explicit Runner(Environment env);
  ~Runner();
  /// Runs the whole script. On the first failing line, error is "FILE:LINE: reason".
  bool run(const Script& script, std::string& error);
  /// Finds the node a selector names now; nullptr with the reason when there is none.
  Node* resolve(const Selector& sel, std::string& why);
  /// The screen point (pixels of the game's screen, origin bottom left) a tap on the node
  /// would go to; false with the reason when the node or its camera is not there.
  bool screenPoint(const Selector& sel, Vec2& out, std::string& why);
  /// Evaluates a check now; `why` tells what was expected and found.
  bool evaluate(const Check& check, std::string& why, bool missingIsFalse);

  /// The runner's state, shared by the files that make up the runner (runner_impl.h); named
  /// here only so that their helper functions can take it.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

/// Reads and runs a script file; prints the failure as FILE:LINE: reason (and, unless quiet,
/// "FILE: passed"). Returns the exit code.
int runScriptFile(const std::filesystem::path& file, Environment env, bool quiet = false);

}  // namespace gh::playtest
