// Log sinks and the once-only set.
#include "engine/core/log.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

namespace gh {
namespace {
struct LogState {
  std::vector<std::pair<int, LogListener>> listeners;
  std::unordered_set<std::string> once;
  int nextId = 1;
  bool toStderr = true;
  LogLevel least = LogLevel::Info;
};
// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void log(LogLevel level, std::string_view text) {
  auto& s = state();
  // A string_view need not end in the zero byte that %s relies on, and listeners take a
  // std::string.
  std::string line(text);
  if (s.toStderr && static_cast<int>(level) >= static_cast<int>(s.least)) {
    const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  }
  // A listener must not add or remove listeners during its call: that would invalidate this loop's
  // iterators.
  for (auto& [id, fn] : s.listeners) fn(level, line);
}

void logOnce(std::string_view key, LogLevel level, std::string_view text) {
  // The key is used up even if stderr is muted or filters out this level.
  if (state().once.insert(std::string(key)).second) log(level, text);
}

void resetLogOnce() { state().once.clear(); }

int addLogListener(LogListener listener) {
  auto& s = state();
  s.listeners.emplace_back(s.nextId, std::move(listener));
  // Ids count up from 1 and are not reused, so removing a stale id does nothing.
  return s.nextId++;
}

void removeLogListener(int id) {
  auto& l = state().listeners;
  for (auto it = l.begin(); it != l.end(); ++it)
    if (it->first == id) { l.erase(it); return; }
}

void setLogToStderr(bool on) { state().toStderr = on; }
void setStderrLevel(LogLevel least) { state().least = least; }

}  // namespace gh
