#include "app/web_probe.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/host.h"
#include "engine/platform/prefs.h"
#include "engine/playtest/runner.h"
#include "engine/playtest/script.h"
#include "game/state/game_state.h"

namespace gh::app {
namespace {

Host* probeHost = nullptr;
std::string probeAnswer;

playtest::Environment probeEnvironment(Host& host) {
  playtest::Environment env;
  env.world = &host.world();
  env.prefs = &host.prefs();
  env.dataDir = host.config().dataDir;
  env.readGlobal = [](const std::string& expr, std::string& value) { return game::readGlobal(expr, value); };
  env.quitRequested = [&host] { return host.quitRequested(); };
  return env;
}

}  // namespace

void setWebProbeHost(Host* host) { probeHost = host; }

}  // namespace gh::app

using gh::app::probeAnswer;
using gh::app::probeHost;

extern "C" {

// "X Y" in game screen pixels (origin bottom left), or "error: why".
EMSCRIPTEN_KEEPALIVE const char* gh_web_point(const char* selectorText) {
  using namespace gh::playtest;
  probeAnswer.clear();
  std::vector<std::string> words;
  Selector sel;
  std::string error;
  // Split as the words after a verb: a selector may start with '#', which at the start of a
  // line would begin a comment.
  size_t i = 1;
  if (!probeHost) error = "the game has not started";
  else if (!splitWords(std::string("tap ") + selectorText, words) || words.size() < 2) error = "no selector";
  else if (parseSelector(words, i, sel, error)) {
    Runner runner(gh::app::probeEnvironment(*probeHost));
    gh::Vec2 p;
    if (runner.screenPoint(sel, p, error)) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.1f %.1f", p.x, p.y);
      return (probeAnswer = buf).c_str();
    }
  }
  return (probeAnswer = "error: " + error).c_str();
}

// "ok" when the check (the words after `expect` in a playtest) holds, else what was found.
EMSCRIPTEN_KEEPALIVE const char* gh_web_check(const char* checkText) {
  using namespace gh::playtest;
  std::vector<std::string> words;
  Check check;
  std::string why;
  if (!probeHost) why = "the game has not started";
  else if (!splitWords(std::string("expect ") + checkText, words) || words.size() < 2) why = "no check";
  else if (parseCheck(words, 1, check, why)) {
    Runner runner(gh::app::probeEnvironment(*probeHost));
    if (runner.evaluate(check, why, true)) return (probeAnswer = "ok").c_str();
  }
  return (probeAnswer = "no: " + why).c_str();
}
}

#else
namespace gh::app {
void setWebProbeHost(Host*) {}
}  // namespace gh::app
#endif
