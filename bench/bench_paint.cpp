// Wall painting on a 1024 x 1024 texture: one painted frame as the living room's paint
// controller does it — the ray from the camera through the tool's tip to the wall quad, the
// reference pixels copied under the tip (and counted), and the changed square made ready for
// upload as the SDL drawer does (rows turned top-down). The stroke moves across the wall, a few
// pixels a frame, as a finger does. The goal is at most 1 ms a frame.
//
// BM_PaintStrokeFrame      the whole painted frame
// BM_WholeTextureUpload    for comparison: what uploading the whole texture each frame would cost
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/components/camera.h"
#include "engine/components/mesh_renderer.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/texture.h"
#include "engine/physics/raycast.h"
#include "game/rooms/livingroom/paint_controller.h"

namespace {

using namespace gh;

constexpr int kSize = 1024;

struct Wall {
  World world;
  Scene* scene = world.createScene("wall");
  MeshRenderer* painted = nullptr;
  game::PaintController* paint = nullptr;

  Wall() {
    Node* cam = scene->createRoot("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();
    Node* wall = scene->createRoot("Wall");
    painted = wall->addComponent<MeshRenderer>();
    painted->size = {9, 9};
    painted->mainTexture = Texture::create(kSize, kSize);
    Node* ref = scene->createRoot("Reference");
    auto* reference = ref->addComponent<MeshRenderer>();
    reference->setEnabled(false);
    reference->mainTexture = Texture::create(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        reference->mainTexture->setPixel32(x, y, {static_cast<uint8_t>(200 + x % 40), static_cast<uint8_t>(150 + y % 60), 180, 255});
    Node* pc = scene->createRoot("Paint Controller");
    paint = pc->addComponent<game::PaintController>();
    paint->texMR = CompRef<MeshRenderer>(NodeRef(wall));
    paint->referenceTexMR = CompRef<MeshRenderer>(NodeRef(ref));
    paint->tex = painted->mainTexture;
    paint->referenceTex = reference->mainTexture;
    paint->totalPixel = 1e12f;  // the pass never ends here
  }
};

void BM_PaintStrokeFrame(benchmark::State& state) {
  Wall w;
  Camera* cam = mainCamera(w.world);
  std::vector<Color32> staging;
  uint64_t uploaded = w.painted->mainTexture->version;
  float x = -4;
  for (auto _ : state) {
    x += 0.02f;  // about 2 texels a frame
    if (x > 4) x = -4;
    Vec2 screen = cam->worldToScreen({x, 0.3f * x, 0}).xy();
    RaycastHit hit;
    if (!raycastScreenPoint(w.world, screen, hit)) state.SkipWithError("the ray missed the wall");
    Texture& tex = *w.paint->tex;
    w.paint->Paint(static_cast<int>(hit.textureCoord.x * kSize), static_cast<int>(hit.textureCoord.y * kSize));
    PixelRect changed;
    if (!tex.changedSince(uploaded, changed)) state.SkipWithError("a whole upload was asked for");
    copyRegionTopDown(tex, changed, staging);
    uploaded = tex.version;
    benchmark::DoNotOptimize(staging.data());
  }
}
BENCHMARK(BM_PaintStrokeFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeTextureUpload(benchmark::State& state) {
  auto tex = Texture::create(kSize, kSize, {10, 20, 30, 255});
  std::vector<Color32> staging;
  for (auto _ : state) {
    copyRegionTopDown(*tex, {0, 0, kSize, kSize}, staging);
    benchmark::DoNotOptimize(staging.data());
  }
}
BENCHMARK(BM_WholeTextureUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
