// PNG encode + decode of a texture, as the pixel-art scene saves and reloads a player's
// progress picture.
#include <benchmark/benchmark.h>

#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"

namespace {

void BM_PngRoundTrip(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // A painted-looking picture: flat areas with edges, plus transparency, so compression has
  // realistic work (neither all one colour nor noise).
  auto tex = gh::Texture::create(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      tex->setPixel32(x, y, {static_cast<uint8_t>((x / 16) * 40), static_cast<uint8_t>((y / 16) * 40),
                             static_cast<uint8_t>(((x + y) / 32) * 60), static_cast<uint8_t>((x * y) % 7 ? 255 : 0)});
  for (auto _ : state) {
    std::vector<uint8_t> png = gh::encodePng(*tex);
    gh::PictureResult back = gh::decodePicture(png, gh::PictureFormat::Png);
    if (!back) state.SkipWithError(back.error.c_str());
    benchmark::DoNotOptimize(back.texture);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * n);
}
BENCHMARK(BM_PngRoundTrip)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
