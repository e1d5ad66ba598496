// The sound recipe: a parsed text file describing one sound as a list of timed events.
//
// A recipe is plain text, one statement per line (see tools/README.md for the language).
// Parsing turns `notes` and `pattern` lines into ordinary events up front, so the renderer
// only ever sees single tones, glides and noise bursts placed on a time line.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

enum class Source { Sine, Square, Triangle, Saw, Pluck, White, Pink, Brown };
enum class EnvShape { Gate, Perc };
enum class FilterType { Lowpass, Highpass, Bandpass };

struct Filter {
  FilterType type = FilterType::Lowpass;
  double from = 1000;  // cutoff (or centre) at the start of the event, Hz
  double to = 1000;    // cutoff at the end; equal to `from` when it does not move
  double q = 0.707;
};

/// One sound on the time line. Frequencies glide exponentially from f0 to f1 over `dur`.
struct Event {
  Source source = Source::Sine;
  double f0 = 440, f1 = 440;
  double at = 0, dur = 0.1, gain = 1;
  EnvShape env = EnvShape::Gate;
  double attack = 0.002, release = 0.01;
  std::vector<Filter> filters;
  double vibratoRate = 0, vibratoSemis = 0;
  double tremoloRate = 0, tremoloDepth = 0;
  double fmRatio = 0, fmIndex = 0;
  double unisonCents = 0;
  bool cycle = false;  // fills a whole loop seamlessly (continuous beds such as running water)
  int repeat = 1;
  double every = 0, jitter = 0, spread = 0, fade = 1, rise = 0;
  int line = 0;
};

/// How the finished sound is scaled: its peak, its overall RMS, or the RMS of its loudest
/// 100 ms (which is how loud a short effect seems). RMS and loud never push the peak above
/// -3 dBFS.
enum class LevelMode { Peak, Rms, Loud };

struct Recipe {
  std::string name;  // for messages: the recipe's file name
  int rate = 44100;
  double tempo = 0;    // beats per minute; 0 until a `tempo` line
  double length = -1;  // seconds; -1 = until the last event ends
  bool loop = false;
  LevelMode level = LevelMode::Loud;
  double levelDb = -14;
  unsigned seed = 1;
  double echoDelay = 0, echoFeedback = 0, echoMix = 0;
  std::vector<Event> events;
};

/// A recipe that does not parse: the message names the file and line.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses recipe text; `name` is used in error messages. Throws RecipeError.
Recipe parseRecipe(std::string_view text, const std::string& name);

/// Frequency of a note name ("A4" = 440, "C#5", "Bb3"); returns false if `token` is not one.
bool noteFrequency(std::string_view token, double& hz);

}  // namespace soundgen
