// The window benchmark: every scene in a real window, with the renderer a player's machine
// would use, measured for CPU per frame, frames a second and the share of a core taken.
#pragma once

namespace gh::app {

struct Options;

/// Opens a window of the given size, plays each scene of the build list untouched for a
/// moment to settle, then for `seconds`, and prints one line per scene:
///   window-bench: scene "NAME" renderer R frames N fps F pictures_per_s P cpu_ms_per_frame C
///                 cpu_share S main_ms_per_frame M
/// (fps: game frames a second; pictures_per_s: pictures drawn, fewer when nothing changed or
/// when a slow machine draws every other frame; cpu_* counts every thread of the process, the
/// GPU driver's included; main_* only the game's own). Returns the exit code (2 when no window can be opened).
int runWindowBench(const Options& options);

}  // namespace gh::app
