// Self-checks over the sound sources and measurements of rendered files.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

/// Parses and renders every recipe under `dir` and parses its voice manifest; checks that
/// resource paths are usable and distinct regardless of letter case, that nothing clips or
/// is silent, that one-shot sounds start and end quietly and that loops join seamlessly.
/// With `voiced` (the folder the spoken lines were rendered into), also checks every line's
/// WAV: peak at -3 dBFS, speech loudness within 2 dB across the lines, speech within 30 ms of
/// the start, quiet first and last samples; and prints each line's figures.
/// Prints every problem; returns the process exit status (0 when all is well).
int checkSources(const std::string& dir, const std::string& voiced);

/// Prints length, peak, RMS and the loop seam of each WAV file; returns the exit status.
int printStats(const std::vector<std::string>& files);

}  // namespace soundgen
