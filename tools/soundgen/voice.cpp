// Voice manifest parsing and espeak-ng invocation. espeak-ng writes 22.05 kHz mono WAV; the
// result is trimmed of leading and trailing silence, faded at the edges and peak-normalised,
// so spoken lines sit at the same level as the effects.
#include "voice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "recipe.h"
#include "synth.h"
#include "wav.h"

namespace soundgen {
namespace {

std::string trim(std::string s) {
  auto ws = [](unsigned char c) { return std::isspace(c); };
  while (!s.empty() && ws(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && ws(s[i])) ++i;
  return s.substr(i);
}

/// Single-quotes an argument for the POSIX shell that std::system runs.
std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// Cuts silence off both ends (keeping a little air), fades the edges and normalises.
void tidy(Audio& a) {
  const float threshold = 0.006f;  // about -45 dBFS
  auto& s = a.samples;
  size_t first = 0, last = s.size();
  while (first < s.size() && std::abs(s[first]) < threshold) ++first;
  while (last > first && std::abs(s[last - 1]) < threshold) --last;
  const size_t lead = size_t(a.rate * 0.03), tail = size_t(a.rate * 0.08);
  first = first > lead ? first - lead : 0;
  last = std::min(s.size(), last + tail);
  s = std::vector<float>(s.begin() + long(first), s.begin() + long(last));
  const size_t fade = std::min(s.size() / 2, size_t(a.rate * 0.005));
  for (size_t i = 0; i < fade; ++i) {
    float g = float(i) / float(fade);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  if (peak > 0) {
    const float gain = float(std::pow(10.0, -3.0 / 20.0)) / peak;
    for (float& v : s) v *= gain;
  }
}

Audio placeholderChime() {
  static const char* chime =
      "level peak -12\n"
      "tone sine E6 0.45 perc 0.005 gain 0.5\n"
      "tone sine B6 0.40 perc 0.005 gain 0.35 at 0.1\n";
  return render(parseRecipe(chime, "placeholder chime"));
}

bool speak(const Voice& v, const Line& l, const std::string& espeak, const std::string& out, std::string& why) {
  const std::string wav = out + ".espeak.wav", txt = out + ".espeak.txt";
  {
    std::ofstream t(txt, std::ios::trunc);
    t << l.text << "\n";
    if (!t) {
      why = "cannot write " + txt;
      return false;
    }
  }
  std::string cmd = shellQuote(espeak) + " -v " + shellQuote(v.espeakVoice) + " -s " + std::to_string(v.speed) +
                    " -p " + std::to_string(v.pitch) + " -g " + std::to_string(v.gap) + " -w " + shellQuote(wav) +
                    " -f " + shellQuote(txt) + " >/dev/null";
  int rc = std::system(cmd.c_str());
  std::error_code ec;
  std::filesystem::remove(txt, ec);
  if (rc != 0) {
    why = "espeak-ng failed (system() status " + std::to_string(rc) + ")";
    std::filesystem::remove(wav, ec);
    return false;
  }
  Audio a;
  bool ok = readWav(wav, a, why);
  std::filesystem::remove(wav, ec);
  if (!ok) return false;
  tidy(a);
  if (a.samples.size() < size_t(a.rate / 10)) {
    why = "espeak-ng produced no speech";
    return false;
  }
  writeWav(out, a);
  return true;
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
      std::string opt;
      while (ls >> opt) {
        int val;
        if (!(ls >> val)) fail("'" + opt + "' needs a whole number");
        if (opt == "speed" && val >= 80 && val <= 450) v.speed = val;
        else if (opt == "pitch" && val >= 0 && val <= 99) v.pitch = val;
        else if (opt == "gap" && val >= 0 && val <= 100) v.gap = val;
        else fail("unknown voice option or value out of range: " + opt + " " + std::to_string(val));
      }
      for (const Voice& o : m.voices)
        if (o.name == v.name) fail("voice '" + v.name + "' is defined twice");
      if (v.espeakVoice.find_first_of("'\"`$\\;&|") != std::string::npos) fail("odd characters in voice name");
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

int renderVoices(const VoiceManifest& m, const std::string& outDir, const std::string& espeak) {
  int placeholders = 0;
  for (const Line& l : m.lines) {
    const Voice& v = *std::find_if(m.voices.begin(), m.voices.end(), [&](const Voice& x) { return x.name == l.voice; });
    const std::string out = (std::filesystem::path(outDir) / (l.path + ".wav")).string();
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    std::string why = "espeak-ng was not found when the build was configured";
    if (!espeak.empty() && speak(v, l, espeak, out, why)) continue;
    std::cerr << "soundgen: warning: Sounds/" << l.path << ": " << why << "; wrote a placeholder chime instead\n";
    writeWav(out, placeholderChime());
    ++placeholders;
  }
  return placeholders;
}

}  // namespace soundgen
