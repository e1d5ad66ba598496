// Fuzz target: a playtest script's text through the script parser.
#include <cstdint>
#include <string>

#include "engine/playtest/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gh::playtest::Script script;
  std::string error;
  gh::playtest::parseScript("fuzz.play", std::string(reinterpret_cast<const char*>(data), size), script, error);
  return 0;
}
