// Self-checks over the sound sources and measurements of rendered files.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

/// Parses and renders every recipe under `dir` and parses its voice manifest; checks that
/// resource paths are usable and distinct regardless of letter case, that nothing clips or
/// is silent, that one-shot sounds start and end quietly and that loops join seamlessly.
/// Prints every problem; returns the process exit status (0 when all is well).
int checkSources(const std::string& dir);

/// Prints length, peak, RMS and the loop seam of each WAV file; returns the exit status.
int printStats(const std::vector<std::string>& files);

}  // namespace soundgen
