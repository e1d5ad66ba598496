// The engine's log: every line goes to stderr (unless muted) and to any listeners, which
// playtests and tests use to check what was written.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace gh {

enum class LogLevel { Info, Warning, Error };

/// Writes one line.
void log(LogLevel level, std::string_view text);
inline void logInfo(std::string_view t) { log(LogLevel::Info, t); }
inline void logWarning(std::string_view t) { log(LogLevel::Warning, t); }
inline void logError(std::string_view t) { log(LogLevel::Error, t); }
/// Writes the line only the first time this key is seen in the process (or since resetLogOnce).
void logOnce(std::string_view key, LogLevel level, std::string_view text);
void resetLogOnce();

/// Start of the warning written when a call by name finds nothing: no such method, no such
/// routine, or no receiver for a node message (tween completions, scheduled calls and button
/// clicks all arrive that way). Game tests and playtests treat such a line as a failure.
inline constexpr std::string_view kNameNotFound = "name not found: ";
inline bool isNameNotFound(std::string_view line) { return line.substr(0, kNameNotFound.size()) == kNameNotFound; }

using LogListener = std::function<void(LogLevel, const std::string&)>;
/// Adds a listener; returns an id for removeLogListener.
int addLogListener(LogListener listener);
void removeLogListener(int id);
/// When false, lines are not printed to stderr (listeners still get them).
void setLogToStderr(bool on);
/// The least level printed to stderr (Info by default; the program prints only warnings and
/// errors unless asked to be verbose). Listeners get every line whatever it is.
void setStderrLevel(LogLevel least);

}  // namespace gh
