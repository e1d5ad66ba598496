// soundgen: renders the game's sounds from text recipes and speaks its voice lines.
//
//   soundgen RECIPE.txt OUT.wav                         render one recipe
//   soundgen --voices voice.txt OUTDIR [--espeak PROG]  speak every line of the manifest
//   soundgen --check DIR                                parse and render-check all sources
//   soundgen --stats FILE.wav...                        print peak, RMS and loop seam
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
               "       soundgen --voices MANIFEST OUTDIR [--espeak PROGRAM]\n"
               "       soundgen --check DIR\n"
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
      if (args.size() != 2) return usage();
      return soundgen::checkSources(args[1]);
    }
    if (args[0] == "--stats") {
      if (args.size() < 2) return usage();
      return soundgen::printStats({args.begin() + 1, args.end()});
    }
    if (args[0] == "--voices") {
      std::string espeak;
      if (args.size() == 5 && args[3] == "--espeak") espeak = args[4];
      else if (args.size() != 3) return usage();
      std::string text;
      if (!readText(args[1], text)) {
        std::cerr << "soundgen: cannot read " << args[1] << "\n";
        return 1;
      }
      soundgen::renderVoices(soundgen::parseVoiceManifest(text, args[1]), args[2], espeak);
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
