// Fuzz target: an animator controller file through the controller reader.
#include <cstdint>
#include <string_view>

#include "engine/scenes/readers.h"
#include "fuzz/fuzz_resources.h"

// Reading the shared resources here keeps their one-time load out of the first input's run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gh::fuzz::gameResources();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gh::fuzz::Reading r;
  std::optional<gh::Json> doc = gh::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), r.report);
  // Text that fails to parse stops here; only a parsed document reaches the controller reader.
  if (doc) gh::readController(*doc, "", "fuzz", r.ctx, r.report);
  return 0;
}
