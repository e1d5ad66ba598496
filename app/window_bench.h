// The window benchmark: every scene in a real window, with the renderer a player's machine
// would use, measured for CPU per frame, frames a second and the share of a core taken.
#pragma once

namespace gh::app {

struct Options;

/// Opens a window of the given size, plays each scene of the build list untouched for a
/// moment to settle, then for `seconds`, and prints one line per scene:
///   window-bench: scene "NAME" renderer R frames N fps F cpu_ms_per_frame C cpu_share S
///                 main_ms_per_frame M
/// (cpu_* counts every thread of the process, the GPU driver's included; main_* only the
/// game's own). Returns the exit code (2 when no window can be opened).
int runWindowBench(const Options& options);

}  // namespace gh::app
