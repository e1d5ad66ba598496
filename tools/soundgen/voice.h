// Spoken lines: a manifest of voices and lines, spoken by Festival (or espeak-ng) and tidied
// into WAVs at one level.
//
// A voice names a Festival voice and an espeak-ng voice. Festival speaks when it is there and
// the voice is installed; otherwise espeak-ng speaks, with a warning; when both are missing or
// fail, each line becomes a short soft chime and a warning is printed: a missing speech
// synthesiser must never stop the game from building.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "wav.h"

namespace soundgen {

struct Voice {
  std::string name;
  std::string espeakVoice = "en-us";
  int speed = 150;  // words per minute
  int pitch = 50;   // 0..99
  int gap = 0;      // extra pause between words, in 10 ms units
  std::string festivalVoice;  // e.g. "cmu_us_slt_arctic_hts"; empty: espeak-ng only
  double shift = 0;  // Festival: semitones up (or down), formants moving with the pitch
  double tempo = 1;  // Festival: speaking rate, 1 = the voice's own
  double growl = 0;  // 0..1: a soft, purring growl with a little chorus (both engines)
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

/// The speech programs found when the build was configured; empty when missing.
struct Speakers {
  std::string festival;  // text2wave
  std::string espeak;    // espeak-ng
};

/// Speaks every line into `outDir`/<path>.wav, `jobs` lines at a time. Returns how many
/// lines fell back to the placeholder chime.
int renderVoices(const VoiceManifest& manifest, const std::string& outDir, const Speakers& speakers, int jobs = 2);

/// Loudness of speech: the power of the 20 ms frames that are not pauses, in dBFS.
double speechLoudnessDb(const std::vector<float>& samples, int rate);

/// Brings a spoken line to the level every line shares: speech loudness at -16 dBFS, peaks
/// limited smoothly to -3 dBFS, silence trimmed (speech starts 10 ms in), faded edges.
void levelSpeech(Audio& audio);

/// Raises (or lowers) pitch and formants by `semitones`, keeping the sample rate: the sound
/// is read faster (or slower) through a windowed-sinc interpolator.
void shiftPitch(Audio& audio, double semitones);

/// Adds the monster's soft growl: a slow purr in the loudness, a slightly detuned copy
/// (chorus) and gentle saturation, scaled by `amount` (0..1).
void addGrowl(Audio& audio, double amount);

/// Whether `path` is usable as a resource path below "Sounds/" (segments of printable
/// characters without slashes, colons, wildcards or surrounding spaces; no ".." segments).
bool validSoundPath(std::string_view path, std::string& why);

}  // namespace soundgen
