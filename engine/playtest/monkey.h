// The monkey: random taps, drags, long presses, pinches, wheel turns and back keys, with game
// time passing between them, wandering through every scene the game can reach. It fails on a
// crash (the process dies) and on an engine check: an error written to the log.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gh {
class World;
}

namespace gh::playtest {

struct MonkeyGame {
  World* world = nullptr;
  std::function<void()> frame;
  std::function<bool()> quitRequested;
  /// Starts the game anew (after it quit): a player launching it again.
  std::function<void()> relaunch;
  /// Scenes that can be loaded when the monkey is stuck in one place for long.
  std::vector<std::string> scenes;
};

struct MonkeyResult {
  long events = 0;
  int scenesVisited = 0;
  int failures = 0;
  std::string firstFailure;  ///< "event N (what): log line"
};

/// Runs `events` random events. `game` is asked for afresh after each relaunch.
MonkeyResult runMonkey(const std::function<MonkeyGame()>& game, long events, uint64_t seed);

}  // namespace gh::playtest
