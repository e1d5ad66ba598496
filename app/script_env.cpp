/*
 * Wires a playtest environment to a running host through pointers and lambdas that refer back to
 * it, so the host must outlive the environment.
 */
#include "app/script_env.h"

#include "app/host.h"
#include "engine/audio/recording_mixer.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/platform/prefs.h"
#include "game/state/game_state.h"

namespace gh::app {

playtest::Environment scriptEnvironment(Host& host) {
  playtest::Environment env;
  env.world = &host.world();
  env.frame = [&host] { host.frame(false); };
  // The cast is unchecked, so the host must really run on a HeadlessBackend.
  env.mixer = static_cast<HeadlessBackend&>(host.backend()).recorder().get();
  env.prefs = &host.prefs();
  env.dataDir = host.config().dataDir;
  env.readGlobal = [](const std::string& expr, std::string& value) { return game::readGlobal(expr, value); };
  env.screenshot = [&host](Texture& out) { return host.screenshot(out); };
  env.quitRequested = [&host] { return host.quitRequested(); };
  return env;
}

}  // namespace gh::app
