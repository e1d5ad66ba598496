// soundgen: renders the game's sounds from text recipes and speaks its voice lines.
//
//   soundgen RECIPE.txt OUT.wav                         render one recipe
//   soundgen --voices voice.txt OUTDIR [--festival PROG] [--espeak PROG] [--jobs N]
//                                                       speak every line of the manifest
//   soundgen --check DIR [--voiced OUTDIR]              parse and render-check all sources
//   soundgen --stats FILE.wav...                        print peak, RMS and loop seam
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "recipe.h"
#include "synth.h"
#include "voice.h"
#include "wav.h"

namespace {

int usage() {
  std::cerr << "usage: soundgen RECIPE.txt OUT.wav\n"
               "       soundgen --voices MANIFEST OUTDIR [--festival TEXT2WAVE] [--espeak PROGRAM] [--jobs N]\n"
               "       soundgen --check DIR [--voiced OUTDIR]\n"
               "       soundgen --stats FILE.wav...\n";
  return 2;
}

bool readText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  try {
    if (args[0] == "--check") {
      if (args.size() == 4 && args[2] == "--voiced") return soundgen::checkSources(args[1], args[3]);
      if (args.size() != 2) return usage();
      return soundgen::checkSources(args[1], "");
    }
    if (args[0] == "--stats") {
      if (args.size() < 2) return usage();
      return soundgen::printStats({args.begin() + 1, args.end()});
    }
    if (args[0] == "--voices") {
      if (args.size() < 3 || args.size() % 2 == 0) return usage();
      soundgen::Speakers speakers;
      int jobs = 2;
      for (size_t i = 3; i + 1 < args.size(); i += 2) {
        if (args[i] == "--festival") speakers.festival = args[i + 1];
        else if (args[i] == "--espeak") speakers.espeak = args[i + 1];
        else if (args[i] == "--jobs") jobs = std::clamp(std::atoi(args[i + 1].c_str()), 1, 16);
        else return usage();
      }
      std::string text;
      if (!readText(args[1], text)) {
        std::cerr << "soundgen: cannot read " << args[1] << "\n";
        return 1;
      }
      soundgen::renderVoices(soundgen::parseVoiceManifest(text, args[1]), args[2], speakers, jobs);
      return 0;
    }
    if (args.size() != 2 || args[0].rfind("--", 0) == 0) return usage();
    std::string text;
    if (!readText(args[0], text)) {
      std::cerr << "soundgen: cannot read " << args[0] << "\n";
      return 1;
    }
    soundgen::writeWav(args[1], soundgen::render(soundgen::parseRecipe(text, args[0])));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return 1;
  }
}
