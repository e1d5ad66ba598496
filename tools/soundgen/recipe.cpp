// Recipe parser: text lines to a Recipe. Every error names the file and line, so a typo in
// one recipe is found by `soundgen --check` before anyone has to listen for it.
#include "recipe.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace soundgen {
namespace {

// State for one recipe. `recipe` and `defs` build up over the whole text, while `tok` and `pos`
// are refilled by parseRecipe for each line before it calls statement. Times and notes are
// converted as they are read, so a setting such as tempo affects only the lines after it.
struct Parser {
  Recipe recipe;
  // Holds finished events that are copied on use, so redefining a name leaves events already added
  // as they were.
  std::map<std::string, Event> defs;
  int line = 0;
  std::vector<std::string> tok;
  size_t pos = 0;

  // Reports the line being parsed. Because it does not return, callers can use a value after a
  // failed check without another branch.
  [[noreturn]] void fail(const std::string& msg) const {
    throw RecipeError(recipe.name + ":" + std::to_string(line) + ": " + msg);
  }
  bool more() const { return pos < tok.size(); }
  // Valid only after more() has returned true.
  const std::string& peek() const { return tok[pos]; }
  std::string next(const char* what) {
    if (!more()) fail(std::string("missing ") + what);
    return tok[pos++];
  }

  // from_chars refuses a leading '+', so it is stripped first. The whole text must be consumed, so
  // "3x" fails, and the finite check turns away "inf" and "nan", which from_chars accepts.
  static bool toDouble(std::string_view s, double& v) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
  }
  double number(const char* what) {
    std::string s = next(what);
    double v;
    if (!toDouble(s, v)) fail(std::string("expected a number for ") + what + ", got '" + s + "'");
    return v;
  }
  double positive(const char* what) {
    double v = number(what);
    if (v <= 0) fail(std::string(what) + " must be greater than zero");
    return v;
  }
  /// A time: seconds ("0.25"), milliseconds ("30ms") or beats ("2b", needs a tempo).
  double time(const char* what) {
    std::string s = next(what);
    double scale = 1;
    std::string_view body = s;
    // "ms" has to be tested before "s", or "30ms" would be cut to "30m" and rejected.
    if (body.size() > 2 && body.substr(body.size() - 2) == "ms") {
      body.remove_suffix(2);
      scale = 0.001;
    } else if (body.size() > 1 && body.back() == 'b') {
      body.remove_suffix(1);
      // At tempo 120 a beat is 0.5 s, so "2b" gives 1 second. Without a tempo the scale would
      // divide by zero.
      if (recipe.tempo <= 0) fail("a time in beats ('" + s + "') needs a tempo line before it");
      scale = 60.0 / recipe.tempo;
    } else if (body.size() > 1 && body.back() == 's') {
      body.remove_suffix(1);
    }
    double v;
    // Zero is allowed here; callers that need a real length check for it themselves.
    if (!toDouble(body, v) || v < 0) fail(std::string("expected a time for ") + what + ", got '" + s + "'");
    return v * scale;
  }
  double frequency(const char* what) {
    std::string s = next(what);
    double v;
    // Note names start with a letter and numbers do not, so trying the note first cannot misread a
    // number.
    if (noteFrequency(s, v)) return v;
    if (!toDouble(s, v) || v <= 0) fail(std::string("expected a frequency or note for ") + what + ", got '" + s + "'");
    return v;
  }

  static bool oscillator(const std::string& s, Source& out) {
    static const std::map<std::string, Source> names = {{"sine", Source::Sine}, {"square", Source::Square},
                                                        {"triangle", Source::Triangle}, {"saw", Source::Saw},
                                                        {"pluck", Source::Pluck}};
    // `out` is left alone when the name is unknown, and so is noiseColour's.
    auto it = names.find(s);
    if (it == names.end()) return false;
    out = it->second;
    return true;
  }
  static bool noiseColour(const std::string& s, Source& out) {
    static const std::map<std::string, Source> names = {
        {"white", Source::White}, {"pink", Source::Pink}, {"brown", Source::Brown}};
    auto it = names.find(s);
    if (it == names.end()) return false;
    out = it->second;
    return true;
  }

  /// Line-level settings that shape how a notes/pattern line expands.
  struct LineOpts {
    // A note sounds for 90% of its length by default, which leaves a small gap before the next
    // one.
    double legato = 0.9;
    double transpose = 0;
    // Zero means not given; patternLine refuses it, since all its steps would fall at the same
    // moment.
    double every = 0;
  };

  Filter filter(FilterType type) {
    Filter f;
    f.type = type;
    // Equal ends mean a filter that stays put; the optional "to FREQ" below makes it move.
    f.from = f.to = frequency("filter frequency");
    if (type == FilterType::Bandpass) f.q = positive("bandpass Q");
    if (more() && peek() == "to") {
      ++pos;
      f.to = frequency("filter end frequency");
    }
    return f;
  }

  /// Options after an event's fixed arguments, up to the end of the line or a ':'.
  void options(Event& e, LineOpts& lo) {
    // Stops at ':' without consuming it. Notes and patterns then require it, while the other
    // callers reject it.
    while (more() && peek() != ":") {
      std::string o = next("option");
      if (o == "at") e.at = time("at");
      else if (o == "gain") e.gain = number("gain");
      else if (o == "dur") e.dur = time("dur");
      else if (o == "env") { e.env = EnvShape::Gate; e.attack = time("attack"); e.release = time("release"); }
      else if (o == "perc") { e.env = EnvShape::Perc; e.attack = time("attack"); e.release = 0; }
      else if (o == "lowpass") e.filters.push_back(filter(FilterType::Lowpass));
      else if (o == "highpass") e.filters.push_back(filter(FilterType::Highpass));
      else if (o == "bandpass") e.filters.push_back(filter(FilterType::Bandpass));
      else if (o == "vibrato") { e.vibratoRate = positive("vibrato rate"); e.vibratoSemis = number("vibrato depth"); }
      else if (o == "tremolo") {
        e.tremoloRate = positive("tremolo rate");
        e.tremoloDepth = number("tremolo depth");
        if (e.tremoloDepth < 0 || e.tremoloDepth > 1) fail("tremolo depth must be between 0 and 1");
      }
      else if (o == "fm") { e.fmRatio = positive("fm ratio"); e.fmIndex = number("fm index"); }
      else if (o == "unison") e.unisonCents = number("unison cents");
      else if (o == "repeat") {
        // Checked as a double before the conversion, so a huge count is refused instead of
        // overflowing the int.
        double n = positive("repeat count");
        if (n != std::floor(n) || n > 10000) fail("repeat count must be a whole number up to 10000");
        e.repeat = int(n);
        e.every = time("repeat step");
      }
      else if (o == "jitter") e.jitter = time("jitter");
      else if (o == "spread") e.spread = number("spread");
      else if (o == "fade") e.fade = number("fade");
      else if (o == "rise") e.rise = number("rise");
      else if (o == "transpose") lo.transpose = number("transpose");
      else if (o == "legato") lo.legato = positive("legato");
      else if (o == "every") lo.every = time("every");
      else fail("unknown option '" + o + "'");
    }
    // Tested after the loop, so the final value counts, including one inherited from a def.
    // Pattern accents multiply later, so a stored gain can reach 4 * 1.35 = 5.4.
    if (e.gain < 0 || e.gain > 4) fail("gain must be between 0 and 4");
  }

  /// The event named by the current tokens: tone/sweep/noise with arguments, or a def name.
  /// `bare` allows a lone waveform name (as in `notes triangle ...`), whose pitch and length
  /// the notes fill in.
  /// An event's duration, or the word "cycle": the event then lasts the whole loop.
  void duration(Event& e) {
    if (more() && peek() == "cycle") {
      ++pos;
      e.cycle = true;
      e.dur = 1;  // the renderer stretches it to the loop's length
      return;
    }
    // time accepts zero, so an event of no length has to be refused separately.
    e.dur = time("duration");
    if (e.dur <= 0) fail("duration must be greater than zero");
  }

  // Built-in words are tried first, then defs, then lone waveforms. A def named "sine" therefore
  // wins over the waveform in a notes line.
  Event instrument(bool bare) {
    std::string k = next("sound");
    Event e;
    e.line = line;
    if (k == "tone" || k == "sweep") {
      std::string w = next("waveform");
      if (!oscillator(w, e.source)) fail("unknown waveform '" + w + "' (sine, square, triangle, saw, pluck)");
      e.f0 = frequency("frequency");
      // A tone gets equal start and end frequencies, so the ratio notesLine takes from it is 1 and
      // its notes stay level.
      e.f1 = k == "sweep" ? frequency("end frequency") : e.f0;
      duration(e);
      if (e.cycle && k == "sweep") fail("a sweep cannot cycle (it would not end where it starts)");
    } else if (k == "noise") {
      std::string c = next("noise colour");
      if (!noiseColour(c, e.source)) fail("unknown noise colour '" + c + "' (white, pink, brown)");
      duration(e);
    } else if (auto it = defs.find(k); it != defs.end()) {
      // The copy also brings the line number of the def, so it is set again to make later errors
      // point at the place of use.
      e = it->second;
      e.line = line;
    } else if (bare && oscillator(k, e.source)) {
      // A lone waveform has no env option yet, so it starts with a 5 ms attack and 50 ms release;
      // options read afterwards can replace them.
      e.attack = 0.005;
      e.release = 0.05;
    } else {
      fail("unknown statement or instrument '" + k + "'");
    }
    return e;
  }

  // Twelve semitones double both frequencies and -12 halves them, so a sweep keeps its interval.
  static void transpose(Event& e, double semis) {
    double r = std::pow(2.0, semis / 12.0);
    e.f0 *= r;
    e.f1 *= r;
  }

  void notesLine() {
    Event tmpl = instrument(true);
    LineOpts lo;
    options(tmpl, lo);
    // options stops only at ':' or the end of the line, so this fails when the colon is missing.
    if (!more() || next(":") != ":") fail("notes need ':' before the note list");
    if (recipe.tempo <= 0) fail("notes need a tempo line before them");
    const double spb = 60.0 / recipe.tempo;
    // `cursor` counts beats from the start of the line. `beats` carries over from note to note: in
    // "C4/2 D4 E4/0.5", D4 also lasts 2 beats. Before any length is given it is 1.
    double cursor = 0, beats = 1;
    while (more()) {
      std::string t = next("note");
      // Bar lines are for the reader and take no time.
      if (t == "|") continue;
      std::string pitch = t;
      if (auto slash = t.find('/'); slash != std::string::npos) {
        pitch = t.substr(0, slash);
        if (!toDouble(std::string_view(t).substr(slash + 1), beats) || beats <= 0)
          fail("bad note length in '" + t + "'");
      }
      // A rest adds no event but still moves the cursor below, and its length carries over too.
      if (pitch != "r") {
        std::stringstream chord(pitch);
        std::string one;
        // "C4+E4+G4" becomes three events with the same start and length.
        while (std::getline(chord, one, '+')) {
          double hz;
          if (!noteFrequency(one, hz)) fail("'" + one + "' is not a note (like C4, F#5, Bb3) or r");
          Event e = tmpl;
          // Keeps the sweep of the instrument: one defined from 400 to 200 Hz plays A4 from 440
          // down to 220.
          double ratio = tmpl.f1 / tmpl.f0;
          e.f0 = hz;
          e.f1 = hz * ratio;
          transpose(e, lo.transpose);
          // The template's "at" shifts the whole line. At tempo 120, a C4/2 lasts 2 * 0.5 * 0.9 =
          // 0.9 s with the default legato.
          e.at = tmpl.at + cursor * spb;
          e.dur = beats * spb * lo.legato;
          recipe.events.push_back(e);
        }
      }
      // Moves by the full note length, so legato changes how long notes sound but not when the
      // next one starts.
      cursor += beats;
    }
  }

  void patternLine() {
    Event tmpl = instrument(false);
    LineOpts lo;
    options(tmpl, lo);
    if (!more() || next(":") != ":") fail("a pattern needs ':' before its steps");
    if (lo.every <= 0) fail("a pattern needs 'every STEP'");
    // Done once on the template, since steps share its pitch. Notes transpose one by one because
    // each brings its own pitch.
    transpose(tmpl, lo.transpose);
    double cursor = 0;
    while (more()) {
      // Steps may be split into groups by spaces; the cursor runs on across them.
      for (char c : next("steps")) {
        // Zero marks characters that make no sound. With "every 0.25", "x.X" plays at 0 and 0.5 s,
        // the second hit at 1.35 times the gain.
        double accent = c == 'x' ? 1.0 : c == 'X' ? 1.35 : c == 'o' ? 0.5 : 0.0;
        if (accent > 0) {
          Event e = tmpl;
          e.at = tmpl.at + cursor * lo.every;
          e.gain *= accent;
          recipe.events.push_back(e);
        } else if (c != '.' && c != '-' && c != '|') {
          fail(std::string("unknown pattern step '") + c + "' (x, X, o, . or -)");
        }
        // Rests take up a step, bar lines do not.
        if (c != '|') cursor += 1;
      }
    }
  }

  void statement() {
    // The reference stays valid while `pos` advances, because `tok` does not change during a
    // statement.
    const std::string& k = peek();
    if (k == "rate") {
      ++pos;
      double r = number("rate");
      if (r != 22050 && r != 44100 && r != 48000) fail("rate must be 22050, 44100 or 48000");
      recipe.rate = int(r);
    } else if (k == "tempo") {
      ++pos;
      recipe.tempo = positive("tempo");
    } else if (k == "length") {
      ++pos;
      // A length in beats needs its tempo line first, as with any other time.
      recipe.length = time("length");
      if (recipe.length <= 0) fail("length must be greater than zero");
    } else if (k == "loop") {
      ++pos;
      recipe.loop = true;
    } else if (k == "seed") {
      ++pos;
      recipe.seed = unsigned(number("seed"));
    } else if (k == "level") {
      ++pos;
      std::string m = next("level mode");
      if (m == "peak") recipe.level = LevelMode::Peak;
      else if (m == "rms") recipe.level = LevelMode::Rms;
      else if (m == "loud") recipe.level = LevelMode::Loud;
      else fail("level is 'peak DB', 'rms DB' or 'loud DB'");
      recipe.levelDb = number("level in dB");
      // The bounds agree with the -0.9 and -40 dB limits in the source check, so a peak level
      // accepted here can pass there.
      if (recipe.levelDb > -1 || recipe.levelDb < -40) fail("level must be between -40 and -1 dB");
    } else if (k == "echo") {
      ++pos;
      recipe.echoDelay = time("echo delay");
      recipe.echoFeedback = number("echo feedback");
      recipe.echoMix = number("echo mix");
      if (recipe.echoDelay <= 0 || recipe.echoFeedback < 0 || recipe.echoFeedback >= 0.95 || recipe.echoMix < 0 ||
          recipe.echoMix > 1)
        fail("echo needs a delay > 0, feedback in [0, 0.95) and mix in [0, 1]");
    } else if (k == "def") {
      ++pos;
      std::string name = next("instrument name");
      // These words are matched before `defs` is searched, so an instrument with such a name could
      // not be reached.
      if (name == "tone" || name == "sweep" || name == "noise" || name == "notes" || name == "pattern")
        fail("'" + name + "' is a keyword");
      Event e = instrument(false);
      LineOpts lo;
      options(e, lo);
      if (more()) fail("unexpected ':' in a def");
      // The transposition becomes part of the stored pitch, so one given at the place of use adds
      // to it: 12 and 12 make two octaves. In notes the written pitch replaces the stored one, and
      // only the sweep ratio survives.
      transpose(e, lo.transpose);
      defs[name] = e;
    } else if (k == "notes") {
      ++pos;
      notesLine();
    } else if (k == "pattern") {
      ++pos;
      patternLine();
    } else {
      // Anything else must be a sound played by itself. A lone waveform is refused here, as
      // nothing would give it a pitch.
      Event e = instrument(false);
      LineOpts lo;
      options(e, lo);
      if (more()) fail("unexpected ':'");
      transpose(e, lo.transpose);
      recipe.events.push_back(e);
    }
    // Catches leftovers after a complete statement, such as the last word of "tempo 120 bpm".
    if (more()) fail("unexpected '" + peek() + "'");
  }
};

}  // namespace

// Accepts a letter in either case, an optional # or b, and an octave from 0 to 9. `hz` is written
// only on success, so callers may go on to try the text as a number.
bool noteFrequency(std::string_view t, double& hz) {
  if (t.size() < 2) return false;
  // Semitones above C, indexed from A, because octave numbers change at C and not at A.
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char l = t[0];
  if (l >= 'a' && l <= 'g') l = char(l - 'a' + 'A');
  if (l < 'A' || l > 'G') return false;
  int semi = base[l - 'A'];
  size_t i = 1;
  // A 'b' counts as a flat only when something follows it. "C#" with no octave is turned away by
  // the size check below.
  if (t[i] == '#') { semi++; i++; }
  else if (t[i] == 'b' && i + 1 < t.size()) { semi--; i++; }
  if (i >= t.size()) return false;
  int octave = 0;
  auto [p, ec] = std::from_chars(t.data() + i, t.data() + t.size(), octave);
  // from_chars reads a minus sign, so negative octaves need their own test, and trailing text such
  // as "C4x" fails.
  if (ec != std::errc() || p != t.data() + t.size() || octave < 0 || octave > 9) return false;
  // C4 is 60 and A4 is 69, the 440 Hz reference. Bb3 gives 4 * 12 + 10 = 58, about 233 Hz; B#3
  // gives 60, the same as C4.
  int midi = (octave + 1) * 12 + semi;
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// Parses line by line, then makes the checks that need the whole recipe. The first error throws,
// so one call reports one problem.
Recipe parseRecipe(std::string_view text, const std::string& name) {
  Parser p;
  p.recipe.name = name;
  std::stringstream in{std::string(text)};
  std::string raw;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the numbers in errors match an editor's.
    p.line++;
    p.tok.clear();
    p.pos = 0;
    std::stringstream ls(raw);
    std::string t;
    while (ls >> t) {
      // Only a '#' at the start of a word opens a comment, so the sharp in F#5 survives.
      if (t[0] == '#') break;
      p.tok.push_back(t);
    }
    if (!p.tok.empty()) p.statement();
  }
  Recipe& r = p.recipe;
  // These wait until the end because loop, length and rate may come after the sounds they apply
  // to.
  if (r.events.empty()) throw RecipeError(name + ": the recipe makes no sound");
  if (r.loop && r.length <= 0) throw RecipeError(name + ": a loop needs a length");
  for (const Event& e : r.events) {
    if (e.cycle && !r.loop)
      throw RecipeError(name + ":" + std::to_string(e.line) + ": 'cycle' only makes sense in a loop");
    // Takes the highest pitch that spread and rise could reach over the repeats. A 3000 Hz event
    // with rise 1 and 24 repeats counts as 12000 Hz, which is refused at rate 22050 (limit 9922.5)
    // but fits at 44100 (19845).
    if (e.f0 * std::pow(2.0, (std::abs(e.spread) + std::abs(e.rise) * e.repeat) / 12.0) > r.rate * 0.45 ||
        e.f1 > r.rate * 0.45)
      throw RecipeError(name + ":" + std::to_string(e.line) + ": frequency above what the sample rate can carry");
  }
  return r;
}

}  // namespace soundgen
