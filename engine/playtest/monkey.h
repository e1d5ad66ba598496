// The monkey: a busy child at the screen. Mostly it drags things that can be dragged (the
// tool, waste, frocks, pieces) to places where something may be dropped or brushed, scrubbing
// about a little once there; it taps live buttons, now and then pokes at random, long-presses,
// pinches, turns the wheel, and rarely presses back. Game time passes between events. It fails
// on a crash (the process dies) and on an engine check: an error written to the log.
//
// A run is a function of its seed and event count alone, so a failure is replayed by running
// the same seed again on a fresh data folder.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace gh {
class SceneManager;
class World;
}

namespace gh::playtest {

struct MonkeyGame {
  World* world = nullptr;
  std::function<void()> frame;
  std::function<bool()> quitRequested;
  /// Scenes that can be loaded when the monkey is stuck in one place for long.
  std::vector<std::string> scenes;
  /// Method names worth reporting when reached, e.g. a room's decoration and completion.
  std::vector<std::string> milestones;
  /// Methods of buttons that leave the scene (home, back): tapped only now and then, so that
  /// a room gets played rather than left.
  std::vector<std::string> leaving;
  /// Called after each event with its number (1, 2, ...), e.g. to take measurements.
  std::function<void(long event)> afterEvent;
  /// Screen points a child aims at now that the engine cannot see (in colour by number: the
  /// cells of the picked number). When there are some, most events tap one of them.
  std::function<std::vector<Vec2>()> targets;
  /// The most frames of game time between two events (at least 2): a shorter pause plays
  /// more events in as many frames, and grabs things again while they still move.
  int longestPause = 45;
};

/// What the monkey saw of one scene.
struct MonkeySceneStats {
  long frames = 0;
  long visits = 0;
  /// Methods called by name while the scene was on top, each counted once, in the order
  /// they were first reached: the last one is the deepest step of the scene's chain.
  std::vector<std::string> steps;
  std::vector<std::string> milestones;  ///< the milestones reached, in order
};

struct MonkeyResult {
  long events = 0;
  int scenesVisited = 0;
  int relaunches = 0;
  int failures = 0;
  std::string firstFailure;  ///< "event N (what): log line"
  /// The events just before the first failure, oldest first (what replays it: the seed).
  std::vector<std::string> trace;
  std::map<std::string, MonkeySceneStats> scenes;
};

/// Runs `events` events. `game` is asked for afresh after each relaunch (the game quit).
MonkeyResult runMonkey(const std::function<MonkeyGame()>& game, long events, uint64_t seed);

/// The scene the player is looking at: an added scene on top (the pixel-art picture) wins
/// over the current one. `scenes` lists the names that may be added.
std::string sceneOnTop(const SceneManager& scenes, const std::vector<std::string>& names);

/// The per-scene report lines ("monkey: scene ...").
std::vector<std::string> monkeyReport(const MonkeyResult& result);

}  // namespace gh::playtest
