// Voice manifest parsing and the speech programs. Festival's text2wave or espeak-ng write a WAV
// (16 to 32 kHz mono); soundgen shifts its pitch, adds the growl where a voice asks for it and
// levels it, so all spoken lines sound equally loud and sit with the effects.
#include "voice.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "recipe.h"
#include "process.h"
#include "synth.h"
#include "wav.h"

namespace soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string trim(std::string s) {
  auto ws = [](unsigned char c) { return std::isspace(c); };
  while (!s.empty() && ws(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && ws(s[i])) ++i;
  return s.substr(i);
}

float dbToGain(double db) { return float(std::pow(10.0, db / 20.0)); }

float peakOf(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

Audio placeholderChime() {
  static const char* chime =
      "level peak -3\n"
      "tone sine E6 0.45 perc 0.005 gain 0.5\n"
      "tone sine B6 0.40 perc 0.005 gain 0.35 at 0.1\n";
  return render(parseRecipe(chime, "placeholder chime"));
}

/// The first line of a program's error log, for the warning.
std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (!trim(line).empty()) return trim(line);
  return "";
}

/// Runs one speech program that writes `wav`, then reads it back. The program's complaint,
/// if any, goes into `why`.
bool runSpeaker(const std::vector<std::string>& argv, const std::string& wav, const std::string& name, Audio& a,
                std::string& why) {
  const std::string log = wav + ".log";
  std::error_code ec;
  std::filesystem::remove(wav, ec);
  bool ran = runProgram(argv, log, why);
  std::string complaint = firstLine(log);
  std::filesystem::remove(log, ec);
  // text2wave reports an unknown voice on stderr and still exits with 0: no file means failure.
  bool ok = ran && std::filesystem::exists(wav) && readWav(wav, a, why);
  std::filesystem::remove(wav, ec);
  if (!ok) {
    if (ran) why = name + " made no sound";
    if (!complaint.empty()) why += " (" + complaint + ")";
    return false;
  }
  return true;
}

/// A number as Festival reads it and messages show it.
std::string formatted(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

bool speakFestival(const Voice& v, const std::string& text2wave, const std::string& txt, const std::string& wav,
                   Audio& a, std::string& why) {
  // The pitch shift reads the sound faster by 2^(shift/12), which also speeds it up: Festival
  // speaks that much slower, so the line keeps the tempo the voice asks for. HTS voices take
  // their rate as an engine parameter, the others as a duration stretch.
  const double k = std::pow(2.0, v.shift / 12.0);
  const double rate = v.tempo / k;
  std::vector<std::string> argv = {
      text2wave,
      "-eval",
      "(voice_" + v.festivalVoice + ")",
      "-eval",
      "(Parameter.set 'Duration_Stretch " + formatted(1.0 / rate) + ")",
      "-eval",
      "(if (symbol-bound? 'hts_engine_params) (set! hts_engine_params (append hts_engine_params (list (list \"-r\" " +
          formatted(rate) + ")))))",
      "-o",
      wav,
      txt};
  if (!runSpeaker(argv, wav, "Festival", a, why)) return false;
  shiftPitch(a, v.shift);
  return true;
}

bool speakEspeak(const Voice& v, const std::string& espeak, const std::string& txt, const std::string& wav, Audio& a,
                 std::string& why) {
  std::vector<std::string> argv = {espeak,
                                   "-v",
                                   v.espeakVoice,
                                   "-s",
                                   std::to_string(v.speed),
                                   "-p",
                                   std::to_string(v.pitch),
                                   "-g",
                                   std::to_string(v.gap),
                                   "-w",
                                   wav,
                                   "-f",
                                   txt};
  return runSpeaker(argv, wav, "espeak-ng", a, why);
}

/// Speaks one line into `out`: Festival first when the voice has one, then espeak-ng, then
/// the chime. Returns the warnings to print (empty when the first choice worked) and whether
/// the chime was used.
bool speakLine(const Voice& v, const Line& l, const Speakers& sp, const std::string& out, std::string& warnings) {
  const std::string txt = out + ".txt", wav = out + ".speech.wav";
  {
    std::ofstream t(txt, std::ios::trunc);
    t << l.text << "\n";
    if (!t) {
      warnings += "soundgen: warning: Sounds/" + l.path + ": cannot write " + txt + "\n";
    }
  }
  Audio a;
  std::string why;
  bool spoken = false;
  if (!v.festivalVoice.empty()) {
    if (sp.festival.empty()) why = "Festival (text2wave) was not found when the build was configured";
    else spoken = speakFestival(v, sp.festival, txt, wav, a, why);
    if (!spoken)
      warnings += "soundgen: warning: Sounds/" + l.path + ": " + why + "; speaking it with espeak-ng instead\n";
  }
  if (!spoken) {
    if (sp.espeak.empty()) why = "espeak-ng was not found when the build was configured";
    else spoken = speakEspeak(v, sp.espeak, txt, wav, a, why);
  }
  std::error_code ec;
  std::filesystem::remove(txt, ec);
  if (spoken) {
    if (v.growl > 0) addGrowl(a, v.growl);
    levelSpeech(a);
    if (a.samples.size() < size_t(a.rate / 10)) {
      spoken = false;
      why = "the speech program produced no speech";
    }
  }
  if (!spoken) {
    warnings += "soundgen: warning: Sounds/" + l.path + ": " + why + "; wrote a placeholder chime instead\n";
    a = placeholderChime();
  }
  writeWav(out, a);
  return !spoken;
}

}  // namespace

bool validSoundPath(std::string_view path, std::string& why) {
  if (path.empty()) {
    why = "empty path";
    return false;
  }
  std::stringstream ss{std::string(path)};
  std::string seg;
  size_t count = 0;
  while (std::getline(ss, seg, '/')) {
    ++count;
    if (seg.empty() || seg == "." || seg == "..") {
      why = "empty or relative segment in '" + std::string(path) + "'";
      return false;
    }
    if (seg.front() == ' ' || seg.back() == ' ') {
      why = "segment with surrounding spaces in '" + std::string(path) + "'";
      return false;
    }
    for (unsigned char c : seg)
      if (c < 32 || std::string_view("\\:*?\"<>|").find(char(c)) != std::string_view::npos) {
        why = "unusable character in '" + std::string(path) + "'";
        return false;
      }
  }
  if (path.back() == '/' || count == 0) {
    why = "path ends with '/'";
    return false;
  }
  return true;
}

VoiceManifest parseVoiceManifest(std::string_view text, const std::string& name) {
  VoiceManifest m;
  std::stringstream in{std::string(text)};
  std::string raw;
  int n = 0;
  auto fail = [&](const std::string& msg) { throw ManifestError(name + ":" + std::to_string(n) + ": " + msg); };
  while (std::getline(in, raw)) {
    ++n;
    std::string s = trim(raw);
    if (s.empty() || s[0] == '#') continue;
    std::stringstream ls(s);
    std::string kw;
    ls >> kw;
    if (kw == "voice") {
      Voice v;
      if (!(ls >> v.name >> v.espeakVoice)) fail("voice needs a name and an espeak-ng voice");
      if (v.espeakVoice.front() == '-') fail("espeak-ng voice names do not start with '-'");
      std::string opt, val;
      while (ls >> opt) {
        if (!(ls >> val)) fail("'" + opt + "' needs a value");
        // A number from lo to hi; a whole one (digits only) where `whole` asks for it.
        auto number = [&](double lo, double hi, bool whole) {
          size_t used = 0;
          double x = 0;
          try {
            x = std::stod(val, &used);
          } catch (const std::exception&) {
            used = 0;
          }
          if (whole && val.find_first_not_of("-0123456789") != std::string::npos) used = 0;
          if (used != val.size() || !(x >= lo && x <= hi))
            fail("'" + opt + "' needs a " + (whole ? "whole " : "") + "number from " + formatted(lo) + " to " +
                 formatted(hi));
          return x;
        };
        if (opt == "speed") v.speed = int(number(80, 450, true));
        else if (opt == "pitch") v.pitch = int(number(0, 99, true));
        else if (opt == "gap") v.gap = int(number(0, 100, true));
        else if (opt == "shift") v.shift = number(-12, 12, false);
        else if (opt == "tempo") v.tempo = number(0.5, 2, false);
        else if (opt == "growl") v.growl = number(0, 1, false);
        else if (opt == "festival") {
          // The name becomes part of a Festival expression: letters, digits and '_' only.
          bool plain = std::all_of(val.begin(), val.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
          if (!plain) fail("festival voice names have only letters, digits and '_'");
          v.festivalVoice = val;
        } else fail("unknown voice option '" + opt + "'");
      }
      for (const Voice& o : m.voices)
        if (o.name == v.name) fail("voice '" + v.name + "' is defined twice");
      m.voices.push_back(v);
    } else if (kw == "say") {
      std::string rest = s.substr(3);
      size_t a = rest.find('|'), b = a == std::string::npos ? a : rest.find('|', a + 1);
      if (b == std::string::npos) fail("say needs 'PATH | VOICE | TEXT'");
      Line l;
      l.path = trim(rest.substr(0, a));
      l.voice = trim(rest.substr(a + 1, b - a - 1));
      l.text = trim(rest.substr(b + 1));
      l.line = n;
      std::string why;
      if (!validSoundPath(l.path, why)) fail(why);
      if (l.text.empty()) fail("say needs a text");
      bool known = std::any_of(m.voices.begin(), m.voices.end(), [&](const Voice& v) { return v.name == l.voice; });
      if (!known) fail("unknown voice '" + l.voice + "' (define it with a voice line first)");
      m.lines.push_back(l);
    } else {
      fail("expected 'voice' or 'say', got '" + kw + "'");
    }
  }
  return m;
}

int renderVoices(const VoiceManifest& m, const std::string& outDir, const Speakers& speakers, int jobs) {
  // Each line is its own program run; a few at a time keep the build short.
  std::atomic<size_t> next{0};
  std::atomic<int> placeholders{0};
  std::mutex printing;
  auto work = [&] {
    for (size_t i = next++; i < m.lines.size(); i = next++) {
      const Line& l = m.lines[i];
      const Voice& v =
          *std::find_if(m.voices.begin(), m.voices.end(), [&](const Voice& x) { return x.name == l.voice; });
      const std::string out = (std::filesystem::path(outDir) / (l.path + ".wav")).string();
      std::string warnings;
      try {
        std::filesystem::create_directories(std::filesystem::path(out).parent_path());
        if (speakLine(v, l, speakers, out, warnings)) ++placeholders;
      } catch (const std::exception& e) {
        warnings += "soundgen: Sounds/" + l.path + ": " + e.what() + "\n";
        ++placeholders;
      }
      std::lock_guard<std::mutex> lock(printing);
      std::cerr << warnings;
    }
  };
  std::vector<std::thread> pool;
  for (int j = 1; j < std::max(1, jobs); ++j) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return placeholders;
}

double speechLoudnessDb(const std::vector<float>& s, int rate) {
  // Frames quieter than -50 dBFS or 30 dB under the loudest frame are pauses.
  const size_t frame = std::max<size_t>(1, size_t(rate * 0.02));
  std::vector<double> power;
  for (size_t i = 0; i + frame <= s.size(); i += frame) {
    double sq = 0;
    for (size_t j = i; j < i + frame; ++j) sq += double(s[j]) * s[j];
    power.push_back(sq / double(frame));
  }
  if (power.empty()) return -200;
  const double loudest = *std::max_element(power.begin(), power.end());
  const double gate = std::max(1e-5, loudest * 1e-3);
  double sum = 0;
  int n = 0;
  for (double p : power)
    if (p >= gate) sum += p, ++n;
  return n ? 10 * std::log10(sum / n) : -200;
}

namespace {

/// Smooth peak limiter to `ceiling`: the gain each sample needs, its minimum over +-2 ms, an
/// average over 2 ms (never above what any sample in reach needs) and a 60 ms recovery.
void limitPeaks(std::vector<float>& s, int rate, float ceiling) {
  const size_t n = s.size(), reach = std::max<size_t>(1, size_t(rate * 0.002));
  std::vector<float> need(n);
  for (size_t i = 0; i < n; ++i) need[i] = std::abs(s[i]) > ceiling ? ceiling / std::abs(s[i]) : 1.0f;
  std::vector<float> low(n);
  {
    // Running minimum over [i - reach, i + reach] with a monotonic queue.
    std::vector<size_t> q;
    size_t head = 0, j = 0;
    for (size_t i = 0; i < n; ++i) {
      for (; j < n && j <= i + reach; ++j) {
        while (q.size() > head && need[q.back()] >= need[j]) q.pop_back();
        q.push_back(j);
      }
      while (q[head] + reach < i) ++head;
      low[i] = need[q[head]];
    }
  }
  const size_t half = reach / 2;
  std::vector<double> prefix(n + 1, 0);
  for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + low[i];
  const double recover = 1.0 - std::exp(-1.0 / (rate * 0.06));
  double g = 1;
  for (size_t i = 0; i < n; ++i) {
    const size_t lo = i > half ? i - half : 0, hi = std::min(n, i + half + 1);
    const double avg = (prefix[hi] - prefix[lo]) / double(hi - lo);
    g = std::min(avg, g + (1.0 - g) * recover);
    s[i] = float(s[i] * g);
  }
}

}  // namespace

void levelSpeech(Audio& a) {
  auto& s = a.samples;
  if (s.empty()) return;
  // The gain that puts the speech at -16 dBFS once its peaks are limited to -3 dBFS: limiting
  // takes a little loudness off the lines with the sharpest peaks, so a few rounds find each
  // line's own gain. -16 leaves 13 dB for the peaks, which every voice's speech needs (a line
  // with flatter peaks ends up a little louder).
  const double target = -16.0;
  const float ceiling = dbToGain(-3.0);
  const std::vector<float> original = s;
  double gainDb = target - speechLoudnessDb(s, a.rate);
  if (gainDb > 150) gainDb = 0;  // silence: nothing to level
  for (int round = 0; round < 5; ++round) {
    s = original;
    const float gain = dbToGain(gainDb);
    for (float& v : s) v *= gain;
    limitPeaks(s, a.rate, ceiling);
    if (const float peak = peakOf(s); peak > 0)
      for (float& v : s) v *= ceiling / peak;
    const double loud = speechLoudnessDb(s, a.rate);
    if (loud < -150 || std::abs(loud - target) < 0.05) break;
    gainDb += target - loud;
  }
  // Trim: speech starts 10 ms in and keeps 80 ms of air after its last sound.
  const float threshold = 0.01f;  // -40 dBFS
  size_t first = 0, last = s.size();
  while (first < s.size() && std::abs(s[first]) <= threshold) ++first;
  while (last > first && std::abs(s[last - 1]) <= threshold) --last;
  const size_t lead = size_t(a.rate * 0.01), tail = size_t(a.rate * 0.08);
  first = first > lead ? first - lead : 0;
  last = std::min(s.size(), last + tail);
  s = std::vector<float>(s.begin() + long(first), s.begin() + long(last));
  const size_t fade = std::min(s.size() / 2, size_t(a.rate * 0.005));
  for (size_t i = 0; i < fade; ++i) {
    const float f = float(i) / float(fade);
    s[i] *= f;
    s[s.size() - 1 - i] *= f;
  }
}

void shiftPitch(Audio& a, double semitones) {
  if (semitones == 0 || a.samples.empty()) return;
  const double step = std::pow(2.0, semitones / 12.0);
  // Reading faster than one sample per sample folds high partials back: lower the cutoff.
  const double cutoff = std::min(1.0, 1.0 / step) * 0.95;
  const int taps = 16;
  const std::vector<float>& in = a.samples;
  const long size = long(in.size());
  std::vector<float> out(size_t(double(in.size()) / step));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * step;
    const long c = long(std::floor(t));
    double sum = 0;
    for (long k = c - taps + 1; k <= c + taps; ++k) {
      if (k < 0 || k >= size) continue;
      const double x = t - double(k);
      const double w = 0.5 + 0.5 * std::cos(kPi * x / taps);  // Hann window
      const double arg = kPi * x * cutoff;
      sum += in[size_t(k)] * (std::abs(arg) < 1e-9 ? cutoff : cutoff * std::sin(arg) / arg) * w;
    }
    out[i] = float(sum);
  }
  a.samples = std::move(out);
}

void addGrowl(Audio& a, double amount) {
  if (amount <= 0 || a.samples.empty()) return;
  std::vector<float> dry = a.samples;
  // The saturation below works on a known level: speech peaks at half scale going in.
  if (const float peak = peakOf(dry); peak > 0)
    for (float& v : dry) v *= 0.5f / peak;
  const double r = a.rate;
  for (size_t i = 0; i < dry.size(); ++i) {
    const double t = double(i) / r;
    // Chorus: a copy 14 ms late, swaying by 3 ms at 0.8 Hz, read with linear interpolation.
    const double delay = (0.014 + 0.003 * std::sin(2 * kPi * 0.8 * t)) * r;
    const double pos = double(i) - delay;
    double wet = 0;
    if (pos >= 0) {
      const size_t p = size_t(pos);
      const double f = pos - double(p);
      wet = dry[p] * (1 - f) + (p + 1 < dry.size() ? dry[p + 1] : 0.0f) * f;
    }
    // Purr: the loudness rolls at about 30 Hz, a little unevenly, like a cat's growl.
    const double purr = 1 - amount * 0.3 * (0.5 + 0.5 * std::sin(2 * kPi * (29 * t + 0.3 * std::sin(2 * kPi * 3 * t))));
    double v = (dry[i] + amount * 0.4 * wet) * purr;
    // Gentle saturation adds a little grit to the loud parts only.
    const double drive = 1 + 2 * amount;
    v = std::tanh(v * drive) / drive;
    a.samples[i] = float(v);
  }
}

}  // namespace soundgen
