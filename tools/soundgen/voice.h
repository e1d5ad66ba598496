// Spoken lines: a manifest of voices and lines, spoken by espeak-ng and tidied into WAVs.
//
// When espeak-ng is missing or fails, each line becomes a short soft chime instead and a
// warning is printed: a missing speech synthesiser must never stop the game from building.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

struct Voice {
  std::string name;
  std::string espeakVoice = "en-us";
  int speed = 150;  // words per minute
  int pitch = 50;   // 0..99
  int gap = 0;      // extra pause between words, in 10 ms units
};

struct Line {
  std::string path;  // below "Sounds/", e.g. "Greeting/0"
  std::string voice;
  std::string text;
  int line = 0;
};

struct VoiceManifest {
  std::vector<Voice> voices;
  std::vector<Line> lines;
};

class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses the manifest; throws ManifestError naming the line of the first problem.
VoiceManifest parseVoiceManifest(std::string_view text, const std::string& name);

/// Speaks every line into `outDir`/<path>.wav. `espeak` is the program to run; empty means
/// it was not found. Returns how many lines fell back to the placeholder chime.
int renderVoices(const VoiceManifest& manifest, const std::string& outDir, const std::string& espeak);

/// Whether `path` is usable as a resource path below "Sounds/" (segments of printable
/// characters without slashes, colons, wildcards or surrounding spaces; no ".." segments).
bool validSoundPath(std::string_view path, std::string& why);

}  // namespace soundgen
