// What a playtest script needs from a running game: its world, frames, recorder, preferences,
// data folder, game state and screen. Shared by --script and the bench tour.
#pragma once
#include "engine/playtest/runner.h"

namespace gh::app {

class Host;

/// The environment of a script run on a headless host (frames without drawing).
playtest::Environment scriptEnvironment(Host& host);

}  // namespace gh::app
