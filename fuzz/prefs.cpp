// Fuzz target: a prefs.json on the disk read by the preferences store, then every key read
// back as both types and the store changed once (in memory: the store is read-only here, so
// no input costs a disk write).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace {
std::filesystem::path folder() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gh-fuzz-prefs-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(tmpl.data()));
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gh::setLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = folder() / gh::FilePreferences::kFileName;
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  gh::resetLogOnce();
  gh::FilePreferences prefs(folder());
  prefs.setReadOnly(true);
  for (const auto& [key, value] : prefs.values()) {
    (void)prefs.getInt(key, 7);
    (void)prefs.getString(key, "x");
  }
  (void)prefs.getString("lck");
  prefs.setInt("isStringsInstanstiated", 1);
  return 0;
}
