// `soundgen --check` and `soundgen --stats`.
#include "check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "recipe.h"
#include "synth.h"
#include "voice.h"
#include "wav.h"

namespace soundgen {
namespace fs = std::filesystem;

namespace {

// An unreadable file comes back as empty text. For a recipe that then surfaces as parseRecipe's
// "makes no sound" error.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The cast matters because tolower is undefined for negative values, which a plain char above 127
// may have.
std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// Problems in one rendered sound; empty when it is fine.
std::vector<std::string> judge(const Recipe& r, const Audio& a) {
  // Collects all the findings instead of stopping at the first, so one run shows everything to
  // repair in a sound.
  std::vector<std::string> bad;
  // This has to come before the level checks: comparisons with NaN are false, so a broken sound
  // could pass them all. One report is enough, hence the early return.
  for (float v : a.samples)
    if (!std::isfinite(v)) {
      bad.push_back("renders non-finite samples");
      return bad;
    }
  Stats s = measure(a);
  // A recipe may ask for a level of at most -1 dB, so the limit leaves 0.1 dB for rounding.
  if (s.peakDb > -0.9) bad.push_back("peaks at " + std::to_string(s.peakDb) + " dBFS (clips)");
  if (s.peakDb < -40) bad.push_back("is practically silent");
  if (r.loop) {
    // The jump from the last sample to the first is judged against the sound's own typical step. A
    // typical step of 0.01 allows 0.0401; the small constant keeps nearly silent loops, whose
    // typical step is close to zero, from failing on rounding.
    if (s.seamJump > 4 * s.seamTypical + 1e-4)
      bad.push_back("loop seam jumps (" + std::to_string(s.seamJump) + " against a typical " +
                    std::to_string(s.seamTypical) + ")");
  } else {
    // One-shot sounds are not held to the seam test, but they must begin and end near zero, more
    // strictly at the end.
    if (std::abs(a.samples.front()) > 0.05) bad.push_back("starts with a click");
    if (std::abs(a.samples.back()) > 0.001) bad.push_back("does not end quietly");
  }
  return bad;
}

/// The typical pitch of voiced speech, in Hz: the median over 40 ms frames of the strongest
/// autocorrelation lag between 70 and 600 Hz, counting only clearly periodic, loud frames.
double medianPitch(const Audio& a) {
  // At 22050 Hz a frame is 882 samples, frames overlap by half, and lags run from 36 to 315
  // samples.
  const size_t n = size_t(a.rate * 0.04), hop = n / 2;
  const size_t minLag = size_t(a.rate / 600), maxLag = size_t(a.rate / 70);
  std::vector<double> pitches;
  // The furthest sample read is start + n - 1 + maxLag, so this bound keeps every lag inside the
  // buffer. A sound too short for one frame plus the longest lag yields no pitch.
  for (size_t start = 0; start + n + maxLag < a.samples.size(); start += hop) {
    const float* x = a.samples.data() + start;
    double energy = 0;
    for (size_t i = 0; i < n; ++i) energy += double(x[i]) * x[i];
    if (energy / double(n) < 1e-3) continue;  // quieter than -30 dBFS
    double best = 0;
    size_t bestLag = 0;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
      // Dividing by the energy of both windows keeps r between -1 and 1 whatever the loudness, so
      // one threshold suits quiet and loud frames. The 1e-12 avoids dividing by zero on silence.
      double c = 0, e2 = 0;
      for (size_t i = 0; i < n; ++i) c += double(x[i]) * x[i + lag], e2 += double(x[i + lag]) * x[i + lag];
      const double r = c / std::sqrt(energy * e2 + 1e-12);
      // The strict comparison keeps the shorter lag on a tie. A steady 150 Hz voice at 22050 Hz
      // matches at lag 147 and again at 294, and the second would read as an octave too low.
      if (r > best) best = r, bestLag = lag;
    }
    // Frames below 0.6, such as hiss and consonants, are dropped so that they do not pull the
    // median about.
    if (best > 0.6) pitches.push_back(double(a.rate) / double(bestLag));
  }
  if (pitches.empty()) return 0;
  // Only the middle element has to be in place, so a full sort is not needed. With an even count
  // this takes the upper of the two middle values; with no voiced frame the result is 0.
  std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
  return pitches[pitches.size() / 2];
}

/// The level and timing checks of the rendered spoken lines; returns the number of problems.
int checkVoiced(const VoiceManifest& m, const std::string& dir) {
  int problems = 0;
  struct Figures {
    std::string path;
    double loud, peak, onset, seconds, pitch;
  };
  // Only lines whose file could be read get in, so a missing WAV counts as one problem and does
  // not distort the loudness comparison.
  std::vector<Figures> all;
  std::printf("%-28s %8s %8s %9s %8s %9s\n", "spoken line", "loud dB", "peak dB", "onset ms", "seconds", "pitch Hz");
  for (const Line& l : m.lines) {
    const std::string file = (fs::path(dir) / (l.path + ".wav")).string();
    Audio a;
    std::string why;
    // `why` stays empty when the file reads well but holds no samples. Leaving here also
    // guarantees that front() and back() below have a sample to return.
    if (!readWav(file, a, why) || a.samples.empty()) {
      std::cerr << "voice.txt:" << l.line << ": Sounds/" << l.path << ": " << (why.empty() ? "empty" : why) << "\n";
      ++problems;
      continue;
    }
    Stats s = measure(a);
    size_t onset = 0;
    while (onset < a.samples.size() && std::abs(a.samples[onset]) < 0.01f) ++onset;  // -40 dBFS
    Figures f{l.path, speechLoudnessDb(a.samples, a.rate), s.peakDb, 1000.0 * double(onset) / a.rate, s.seconds,
              medianPitch(a)};
    std::printf("%-28s %8.2f %8.2f %9.1f %8.2f %9.0f\n", f.path.c_str(), f.loud, f.peak, f.onset, f.seconds, f.pitch);
    // A line can fail several of the checks below, and each failure counts as its own problem.
    auto bad = [&](const std::string& msg) {
      std::cerr << "voice.txt:" << l.line << ": Sounds/" << l.path << " " << msg << "\n";
      ++problems;
    };
    // Accepts peaks from -3.25 to -2.75 dBFS.
    if (std::abs(f.peak + 3.0) > 0.25) bad("peaks at " + std::to_string(f.peak) + " dBFS, not -3");
    if (f.onset > 30.0) bad("starts speaking " + std::to_string(f.onset) + " ms in (more than 30 ms)");
    if (std::abs(a.samples.front()) > 0.05) bad("starts with a click");
    if (std::abs(a.samples.back()) > 0.001) bad("does not end quietly");
    all.push_back(f);
  }
  if (!all.empty()) {
    // The spread is a property of the whole set: it adds a single problem and names the quietest
    // and loudest lines, the likely ones to look at.
    auto [lo, hi] = std::minmax_element(all.begin(), all.end(),
                                        [](const Figures& a, const Figures& b) { return a.loud < b.loud; });
    std::printf("speech loudness from %.2f (%s) to %.2f dBFS (%s): %.2f dB apart\n", lo->loud, lo->path.c_str(),
                hi->loud, hi->path.c_str(), hi->loud - lo->loud);
    if (hi->loud - lo->loud > 2.0) {
      std::cerr << "voice.txt: spoken lines differ in loudness by " << hi->loud - lo->loud << " dB (at most 2)\n";
      ++problems;
    }
  }
  return problems;
}

}  // namespace

int checkSources(const std::string& dir, const std::string& voiced) {
  int problems = 0;
  auto report = [&](const std::string& what, const std::string& msg) {
    std::cerr << what << ": " << msg << "\n";
    ++problems;
  };
  if (!fs::is_directory(dir)) {
    std::cerr << "soundgen --check: " << dir << " is not a folder\n";
    return 1;
  }
  // Recipes and spoken lines share this map because both end up as files under Sounds/.
  std::map<std::string, std::string> seen;  // lower-case resource path -> where it comes from
  auto claim = [&](const std::string& path, const std::string& source) {
    // emplace keeps the first entry, so later claimants are all reported against the first. A
    // recipe Greeting/0.txt and a spoken line greeting/0 collide here.
    auto [it, fresh] = seen.emplace(lower(path), source);
    if (!fresh) report(source, "Sounds/" + path + " is also made by " + it->second + " (paths ignore letter case)");
  };

  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  // Directory order is unspecified. Sorting keeps the output stable and decides which of two
  // colliding recipes is blamed.
  std::sort(files.begin(), files.end());

  int recipes = 0, lines = 0;
  const fs::path manifest = fs::path(dir) / "voice.txt";
  for (const fs::path& f : files) {
    // Only the voice.txt at the top of the folder is the manifest; one in a subfolder is treated
    // as a recipe.
    if (f == manifest) continue;
    // For ui/Click.txt, `rel` is ui/Click, the resource path, and `name` keeps the extension for
    // messages.
    const std::string rel = fs::relative(f, dir).replace_extension().generic_string();
    const std::string name = fs::relative(f, dir).generic_string();
    std::string why;
    if (!validSoundPath(rel, why)) {
      report(name, why);
      continue;
    }
    // Claimed before parsing, so a recipe with a syntax error still takes part in the collision
    // check.
    claim(rel, name);
    try {
      Recipe r = parseRecipe(readText(f), name);
      for (const std::string& b : judge(r, render(r))) report(name, b);
      ++recipes;
    } catch (const RecipeError& e) {
      // The exception text already starts with the file name, so going through `report` would
      // print it twice.
      std::cerr << e.what() << "\n";
      ++problems;
    }
  }
  // A folder without a manifest is accepted and counts 0 spoken lines.
  if (fs::exists(manifest)) {
    try {
      VoiceManifest m = parseVoiceManifest(readText(manifest), "voice.txt");
      for (const Line& l : m.lines) claim(l.path, "voice.txt:" + std::to_string(l.line));
      lines = int(m.lines.size());
      // checkVoiced has already printed its findings, so only the count is added. A manifest that
      // fails to parse skips this step.
      if (!voiced.empty()) problems += checkVoiced(m, voiced);
    } catch (const ManifestError& e) {
      std::cerr << e.what() << "\n";
      ++problems;
    }
  }
  // The status is 1 however many problems there are; returning the count could wrap to 0 at 256.
  if (problems) {
    std::cerr << "soundgen --check: " << problems << " problem(s)\n";
    return 1;
  }
  std::cout << "soundgen --check: " << recipes << " recipes and " << lines << " spoken lines are fine\n";
  return 0;
}

int printStats(const std::vector<std::string>& files) {
  int status = 0;
  std::printf("%-50s %7s %8s %8s %8s %9s %9s %6s\n", "file", "seconds", "peak dB", "rms dB", "loud dB", "first", "last",
              "seam");
  for (const std::string& f : files) {
    Audio a;
    std::string why;
    // An unreadable file sets the exit status but does not stop the rest from being printed.
    if (!readWav(f, a, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      status = 1;
      continue;
    }
    Stats s = measure(a);
    // The same ratio judge limits to about 4 for loops. It shows 0 when the typical step is zero,
    // to avoid a division by zero.
    double seam = s.seamTypical > 0 ? s.seamJump / s.seamTypical : 0;
    std::printf("%-50s %7.2f %8.2f %8.2f %8.2f %9.5f %9.5f %6.2f\n", f.c_str(), s.seconds, s.peakDb, s.rmsDb, s.loudDb,
                a.samples.empty() ? 0.0 : a.samples.front(), a.samples.empty() ? 0.0 : a.samples.back(), seam);
  }
  return status;
}

}  // namespace soundgen
