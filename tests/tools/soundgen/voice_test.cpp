// Spoken lines: the manifest's voice options, the levelling every line goes through, the pitch
// shift, starting programs without a shell and the fallback when no synthesiser works.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include <unistd.h>

#include "process.h"
#include "synth.h"
#include "voice.h"
#include "wav.h"

namespace soundgen {
namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

// Puts each option on at least one voice and in varying order. The third voice carries no options,
// so it pins the defaults: an empty Festival voice and a shift of 0.
TEST(VoiceManifest, ReadsFestivalOptions) {
  VoiceManifest m = parseVoiceManifest(
      "voice princess en-us+f3 speed 150 pitch 72 festival cmu_us_slt_arctic_hts shift 4 tempo 0.95\n"
      "voice monster en-us+m3 gap 2 festival kal_diphone shift -3 growl 0.5\n"
      "voice plain en-us\n"
      "say Greeting/0 | princess | Well done!\n",
      "voice.txt");
  ASSERT_EQ(m.voices.size(), 3u);
  EXPECT_EQ(m.voices[0].festivalVoice, "cmu_us_slt_arctic_hts");
  EXPECT_DOUBLE_EQ(m.voices[0].shift, 4);
  EXPECT_DOUBLE_EQ(m.voices[0].tempo, 0.95);
  EXPECT_EQ(m.voices[0].speed, 150);
  EXPECT_DOUBLE_EQ(m.voices[1].shift, -3);
  EXPECT_DOUBLE_EQ(m.voices[1].growl, 0.5);
  EXPECT_EQ(m.voices[1].gap, 2);
  EXPECT_TRUE(m.voices[2].festivalVoice.empty());
  EXPECT_DOUBLE_EQ(m.voices[2].shift, 0);
}

// Each entry breaks one rule: unsafe characters in a name, a number out of range, trailing letters
// after a number, a missing value or an unknown option.
TEST(VoiceManifest, RejectsBadVoiceLinesNamingTheLine) {
  // Names end up in a Festival expression or on espeak-ng's command line: only plain ones pass.
  const char* bad[] = {
      "voice v en-us festival (system \"rm\")",
      "voice v en-us festival slt;x",
      "voice v --path=/tmp",
      "voice v en-us shift 13",
      "voice v en-us tempo 0",
      "voice v en-us growl 1.5",
      "voice v en-us speed 150x",
      "voice v en-us speed",
      "voice v en-us loudness 3",
  };
  for (const char* line : bad) {
    try {
      parseVoiceManifest(std::string("# voices\n") + line + "\n", "voice.txt");
      // ADD_FAILURE records the failure without leaving the loop, so one run lists all the lines
      // that were wrongly accepted.
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ManifestError& e) {
      EXPECT_NE(std::string(e.what()).find("voice.txt:2:"), std::string::npos) << e.what();
    }
  }
}

/// Speech-like test sound: syllables of a 150 Hz buzz with harmonics, after `silence` seconds.
Audio syllables(float level, double silence, bool sharpClick) {
  Audio a;
  a.rate = 22050;
  // The fixed seed repeats the same noise on every run, which keeps the measured levels steady
  // against the tolerances.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> noise(-1, 1);
  // At 22050 Hz a silence of 0.4 s gives 8820 leading zero samples, followed by 26460 samples of
  // sound.
  const size_t lead = size_t(silence * a.rate), n = lead + size_t(1.2 * a.rate);
  a.samples.assign(n, 0.0f);
  for (size_t i = lead; i < n; ++i) {
    const double t = double(i - lead) / a.rate;
    // The squared sine falls to zero at each multiple of 0.3 s, so syllables fade in and out
    // instead of starting with a step.
    const double env = std::pow(std::sin(kPi * t / 0.3), 2);  // four 0.3 s syllables
    double v = 0;
    // The 12 cosines line up once per 1/150 s and then sum to 12/6 = 2. With the 0.4 factor and
    // the noise below, the speech stays within 0.85 of `level`.
    for (int h = 1; h <= 12; ++h) v += std::cos(2 * kPi * 150 * h * t) / 6;  // a glottal-like pulse train
    a.samples[i] = float(level * env * (0.4 * v + 0.05 * noise(rng)));
  }
  // Half a second in, this sample is set to three times `level`, while the speech stays under 0.85
  // of it. Scaling by the peak alone would leave such a line much quieter than the others.
  if (sharpClick) a.samples[lead + a.rate / 2] = level * 3;  // one peak far above the speech
  return a;
}

TEST(LevelSpeech, EveryLineEndsAtTheSharedLevelAndTiming) {
  struct Case {
    const char* what;
    float level;
    double silence;
    bool click;
  };
  const Case cases[] = {
      {"quiet", 0.02f, 0.0, false},
      {"loud", 0.9f, 0.0, false},
      {"late start", 0.3f, 0.4, false},
      {"one sharp peak", 0.2f, 0.1, true},
  };
  // Both start beyond the expected readings, so the first case replaces them.
  double lowest = 0, highest = -200;
  for (const Case& c : cases) {
    Audio a = syllables(c.level, c.silence, c.click);
    levelSpeech(a);
    ASSERT_FALSE(a.samples.empty()) << c.what;
    Stats s = measure(a);
    EXPECT_NEAR(s.peakDb, -3.0, 0.1) << c.what;
    // The onset is the first sample reaching 0.01, which is -40 dBFS. The "late start" case begins
    // with 0.4 s of silence and can meet the 0.03 s limit below only if levelSpeech trims it.
    size_t onset = 0;
    while (std::abs(a.samples[onset]) < 0.01f) ++onset;
    EXPECT_LE(double(onset) / a.rate, 0.03) << c.what;
    // The edge limits here and below, like the onset limit and the 2 dB spread, are the ones
    // checkVoiced applies to rendered files, so keep them in step.
    EXPECT_LT(std::abs(a.samples.front()), 0.05f) << c.what;
    EXPECT_LT(std::abs(a.samples.back()), 0.001f) << c.what;
    const double loud = speechLoudnessDb(a.samples, a.rate);
    lowest = std::min(lowest, loud);
    highest = std::max(highest, loud);
  }
  EXPECT_LE(highest - lowest, 2.0);
}

// The shift works like a change of playback speed: 12 semitones give k = 2, so 16000 samples at
// 200 Hz become about 8000 at 400 Hz. At -5, k is about 0.749, giving about 21357 samples near 150
// Hz.
TEST(ShiftPitch, AnOctaveUpDoublesTheFrequencyAndHalvesTheLength) {
  for (double semis : {12.0, -5.0}) {
    Audio a;
    a.rate = 16000;
    for (int i = 0; i < a.rate; ++i) a.samples.push_back(float(0.5 * std::sin(2 * kPi * 200 * i / a.rate)));
    shiftPitch(a, semis);
    const double k = std::pow(2.0, semis / 12);
    EXPECT_NEAR(double(a.samples.size()), a.rate / k, 2) << semis;
    // For the octave the window is 4000 samples, or 0.25 s, and holds about 100 crossings. One
    // crossing more or less moves the result by 4 Hz, which is where the tolerance below comes
    // from.
    int crossings = 0;  // upward zero crossings in the middle half, away from the edges
    const size_t from = a.samples.size() / 4, to = 3 * a.samples.size() / 4;
    for (size_t i = from; i < to; ++i) crossings += a.samples[i - 1] < 0 && a.samples[i] >= 0;
    const double hz = crossings / (double(to - from) / a.rate);
    EXPECT_NEAR(hz, 200 * k, 4) << semis;
    EXPECT_NEAR(measure(a).peakDb, 20 * std::log10(0.5), 0.3) << semis;  // no ringing or loss
  }
}

TEST(RunProgram, PassesArgumentsVerbatimWithoutAShell) {
  std::string why;
  // A shell would expand $(...) and split at ';' and spaces; the program must see the text as is.
  const std::string tricky = "a b;$(echo x)'\"";
  // The script reports through its exit status because runProgram discards stdout. It checks that
  // exactly one argument arrived and that its length is that of `tricky`, 15 characters.
  const std::string sameText = "[ \"$#\" = 1 ] && [ \"${#1}\" = " + std::to_string(tricky.size()) + " ]";
  // After `-c` and the script, "sh" fills $0, so `tricky` becomes $1.
  EXPECT_TRUE(runProgram({"/bin/sh", "-c", sameText, "sh", tricky}, "", why)) << why;
  EXPECT_FALSE(runProgram({"/bin/sh", "-c", "exit 3"}, "", why));
  EXPECT_NE(why.find("status 3"), std::string::npos) << why;
  // This expects the failed start to come back from the spawn call itself, not as an exit status
  // of a child.
  EXPECT_FALSE(runProgram({"/nonexistent/text2wave"}, "", why));
  EXPECT_NE(why.find("cannot start"), std::string::npos) << why;
}

TEST(RenderVoices, WithoutAWorkingSynthesiserEveryLineBecomesAChime) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("soundgen-test-" + std::to_string(::getpid()));
  VoiceManifest m = parseVoiceManifest(
      "voice princess en-us festival cmu_us_slt_arctic_hts\n"
      "say Conversation/1 | princess | Hello\n"
      "say Greeting/0 | princess | Well done!\n",
      "voice.txt");
  // Both paths contain a slash, so PATH is not searched and a synthesiser installed on the machine
  // cannot be picked up.
  Speakers broken{"/nonexistent/text2wave", "/nonexistent/espeak-ng"};
  testing::internal::CaptureStderr();
  // The expected result of 2 matches the two lines that end as chimes; the last argument is the
  // number of jobs.
  EXPECT_EQ(renderVoices(m, dir.string(), broken, 2), 2);
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("speaking it with espeak-ng instead"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("placeholder chime"), std::string::npos) << warnings;
  // The chimes must meet the same -3 dB peak as speech, so a fallback line does not stand out by
  // its peak.
  for (const char* p : {"Conversation/1.wav", "Greeting/0.wav"}) {
    Audio a;
    std::string why;
    ASSERT_TRUE(readWav((dir / p).string(), a, why)) << why;
    EXPECT_NEAR(measure(a).peakDb, -3.0, 0.1) << p;
  }
  // Nothing of the attempts is left beside the lines.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) {
      EXPECT_EQ(e.path().extension(), ".wav") << e.path();
    }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace soundgen
