// Rendering a parsed recipe into samples: oscillators, noise, filters, envelopes, the loop
// wrap-around, echo and the final loudness normalisation.
#pragma once
#include "recipe.h"
#include "wav.h"

namespace soundgen {

/// Renders the recipe. A looping recipe is exactly `length` long and its last sample runs
/// into its first: everything that sounds past the end is folded back onto the start.
Audio render(const Recipe& recipe);

struct Stats {
  double seconds = 0;
  double peakDb = -200;  // dBFS of the largest sample
  double rmsDb = -200;   // dBFS of the whole file
  double loudDb = -200;  // RMS of the loudest 100 ms, dBFS: how loud a short sound seems
  double seamJump = 0;   // how far the first sample is from where the last two point (loops)
  double seamTypical = 0;  // the same measure, typical over the whole file
};
Stats measure(const Audio& audio);

}  // namespace soundgen
