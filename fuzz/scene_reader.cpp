// Fuzz target: a scene file's text through the scene reader, with the game's component
// classes registered and its real resources to look sprites up in.
#include <cstdint>
#include <string_view>

#include "engine/scenes/engine_components.h"
#include "engine/scenes/scene_reader.h"
#include "fuzz/fuzz_resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gh::registerEngineComponents();
  gh::fuzz::gameResources();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gh::fuzz::Reading r;
  gh::readSceneText(std::string_view(reinterpret_cast<const char*>(data), size), r.ctx, r.report);
  return 0;
}
