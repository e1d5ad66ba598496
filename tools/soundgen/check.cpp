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

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// Problems in one rendered sound; empty when it is fine.
std::vector<std::string> judge(const Recipe& r, const Audio& a) {
  std::vector<std::string> bad;
  for (float v : a.samples)
    if (!std::isfinite(v)) {
      bad.push_back("renders non-finite samples");
      return bad;
    }
  Stats s = measure(a);
  if (s.peakDb > -0.9) bad.push_back("peaks at " + std::to_string(s.peakDb) + " dBFS (clips)");
  if (s.peakDb < -40) bad.push_back("is practically silent");
  if (r.loop) {
    if (s.seamJump > 4 * s.seamTypical + 1e-4)
      bad.push_back("loop seam jumps (" + std::to_string(s.seamJump) + " against a typical " +
                    std::to_string(s.seamTypical) + ")");
  } else {
    if (std::abs(a.samples.front()) > 0.05) bad.push_back("starts with a click");
    if (std::abs(a.samples.back()) > 0.001) bad.push_back("does not end quietly");
  }
  return bad;
}

}  // namespace

int checkSources(const std::string& dir) {
  int problems = 0;
  auto report = [&](const std::string& what, const std::string& msg) {
    std::cerr << what << ": " << msg << "\n";
    ++problems;
  };
  if (!fs::is_directory(dir)) {
    std::cerr << "soundgen --check: " << dir << " is not a folder\n";
    return 1;
  }
  std::map<std::string, std::string> seen;  // lower-case resource path -> where it comes from
  auto claim = [&](const std::string& path, const std::string& source) {
    auto [it, fresh] = seen.emplace(lower(path), source);
    if (!fresh) report(source, "Sounds/" + path + " is also made by " + it->second + " (paths ignore letter case)");
  };

  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());

  int recipes = 0, lines = 0;
  const fs::path manifest = fs::path(dir) / "voice.txt";
  for (const fs::path& f : files) {
    if (f == manifest) continue;
    const std::string rel = fs::relative(f, dir).replace_extension().generic_string();
    const std::string name = fs::relative(f, dir).generic_string();
    std::string why;
    if (!validSoundPath(rel, why)) {
      report(name, why);
      continue;
    }
    claim(rel, name);
    try {
      Recipe r = parseRecipe(readText(f), name);
      for (const std::string& b : judge(r, render(r))) report(name, b);
      ++recipes;
    } catch (const RecipeError& e) {
      std::cerr << e.what() << "\n";
      ++problems;
    }
  }
  if (fs::exists(manifest)) {
    try {
      VoiceManifest m = parseVoiceManifest(readText(manifest), "voice.txt");
      for (const Line& l : m.lines) claim(l.path, "voice.txt:" + std::to_string(l.line));
      lines = int(m.lines.size());
    } catch (const ManifestError& e) {
      std::cerr << e.what() << "\n";
      ++problems;
    }
  }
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
    if (!readWav(f, a, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      status = 1;
      continue;
    }
    Stats s = measure(a);
    double seam = s.seamTypical > 0 ? s.seamJump / s.seamTypical : 0;
    std::printf("%-50s %7.2f %8.2f %8.2f %8.2f %9.5f %9.5f %6.2f\n", f.c_str(), s.seconds, s.peakDb, s.rmsDb, s.loudDb,
                a.samples.empty() ? 0.0 : a.samples.front(), a.samples.empty() ? 0.0 : a.samples.back(), seam);
  }
  return status;
}

}  // namespace soundgen
