// Fuzz target: an animator controller file through the controller reader.
#include <cstdint>
#include <string_view>

#include "engine/resources/resources.h"
#include "engine/scenes/load_context.h"
#include "engine/scenes/load_report.h"
#include "engine/scenes/readers.h"

namespace {
gh::Resources& resources() {
  static gh::Resources r({std::filesystem::path(GH_SOURCE_ROOT) / "assets" / "resources"});
  return r;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  resources();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gh::LoadContext ctx;
  ctx.resources = &resources();
  gh::LoadReport report("fuzz.json");
  std::optional<gh::Json> doc = gh::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), report);
  if (doc) gh::readController(*doc, "", "fuzz", ctx, report);
  return 0;
}
