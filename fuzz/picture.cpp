// Fuzz target: the picture decoder path the game takes for a file from the disk: the bytes
// read from a file, judged by their header, decoded as the format the name says (PNG, JPG,
// SVG or a name without one), within the ceilings or at one exact size as a progress
// picture is. The first byte of the input picks the way; the rest is the file.
//
// With GH_FUZZ_SEEDS set to a folder, the target first writes into it seeds the tree has no
// real file of (a JPG, made by the game's own encoder).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"

namespace {
std::filesystem::path folder() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gh-fuzz-picture-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(tmpl.data()));
  }();
  return dir;
}

void writeSeed(const std::filesystem::path& file, uint8_t way, const std::vector<uint8_t>& bytes) {
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fputc(way, f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gh::setLogToStderr(false);
  if (const char* seeds = std::getenv("GH_FUZZ_SEEDS")) {
    auto t = gh::Texture::create(9, 7);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) t->setPixel32(x, y, {uint8_t(x * 28), uint8_t(y * 36), 90, 255});
    writeSeed(std::filesystem::path(seeds) / "made.jpg", 1, gh::encodeJpg(*t, 80));
    writeSeed(std::filesystem::path(seeds) / "made-progress.png", 4, gh::encodePng(*t));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const names[] = {"p.png", "p.jpg", "p.svg", "p", "0grey.png"};
  const uint8_t way = data[0] % 5;
  const std::filesystem::path file = folder() / names[way];
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  // A progress picture must have its picture's size (here 9 x 7); other pictures stay within
  // a ceiling kept small, so that the fuzzer's time goes to the decoders' code paths.
  gh::PictureLimits limits = way == 4 ? gh::PictureLimits::exactly(9, 7) : gh::PictureLimits{};
  if (way != 4) {
    limits.maxEdge = 1024;
    limits.maxPixels = 256 * 1024;
  }
  gh::PictureResult r = gh::loadPicture(file, way == 2 ? 1.5f : 1.0f, limits);
  if (r && way == 4 && (r.texture->width != 9 || r.texture->height != 7)) std::abort();
  std::filesystem::remove(file);
  return 0;
}
