// Fuzz target: a scene file's text through the scene reader, with the game's component
// classes registered and its real resources to look sprites up in.
#include <cstdint>
#include <string_view>

#include "engine/resources/resources.h"
#include "engine/scenes/engine_components.h"
#include "engine/scenes/load_context.h"
#include "engine/scenes/load_report.h"
#include "engine/scenes/scene_reader.h"

namespace {
gh::Resources& resources() {
  static gh::Resources r({std::filesystem::path(GH_SOURCE_ROOT) / "assets" / "resources"});
  return r;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gh::registerEngineComponents();
  resources();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gh::LoadContext ctx;
  ctx.resources = &resources();
  gh::LoadReport report("fuzz.json");
  gh::readSceneText(std::string_view(reinterpret_cast<const char*>(data), size), ctx, report);
  return 0;
}
