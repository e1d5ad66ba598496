// Frame cost with many tweening nodes: a tree of 100 parents, each with children, every node
// pulsing its scale (ping-pong, easeInOutSine, 1 s a leg) and carrying a behaviour that reads
// its world position each update. The goal is one whole frame (World::step at 60 Hz) for 10,000
// such nodes within 0.5 ms.
//
// BM_FrameTweeningNodes   the whole frame
// BM_FrameNodesNoTweens   the same tree and behaviours without tweens (the core's share)
// BM_TweenStage           the tween stage alone, on the tweening tree
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

using namespace gh;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kParents = 100;

// A little per-frame work of the kind game behaviours do: read the node's world position.
class Drifter : public Behaviour {
  GH_CLASS(Drifter, Behaviour)
 public:
  float sum = 0;
  void update() override { sum += node()->position().x * 0.001f + 1; }
};

struct Tree {
  World world;
  std::vector<Node*> nodes;

  Tree(int total, bool tweens) {
    Scene* s = world.createScene("bench");
    const int perParent = total / kParents;  // the parent and its children
    for (int p = 0; p < kParents; ++p) {
      Node* parent = s->createRoot("parent");
      parent->setLocalPosition({static_cast<float>(p % 10), static_cast<float>(p / 10), 0});
      nodes.push_back(parent);
      for (int c = 1; c < perParent; ++c) {
        Node* child = parent->createChild("child");
        child->setLocalPosition({0.01f * static_cast<float>(c), 0, 0});
        nodes.push_back(child);
      }
    }
    for (Node* n : nodes) {
      n->addComponent<Drifter>();
      if (tweens)
        tween::scaleTo(n, {{"scale", Vec3::one() * 1.1f}, {"time", 1}, {"easetype", "easeInOutSine"},
                           {"looptype", "pingPong"}});
    }
    // Let everything start (behaviours, tweens) before timing.
    for (int i = 0; i < 3; ++i) world.step(kFrame);
  }
};

void BM_FrameTweeningNodes(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)), true);
  for (auto _ : state) tree.world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.nodes.size()));
  state.counters["nodes"] = static_cast<double>(tree.nodes.size());
  state.counters["tweens"] = static_cast<double>(tree.world.service<TweenSystem>().liveCount());
}
BENCHMARK(BM_FrameTweeningNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameNodesNoTweens(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)), false);
  for (auto _ : state) tree.world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.nodes.size()));
}
BENCHMARK(BM_FrameNodesNoTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenStage(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)), true);
  TweenSystem& tweens = tree.world.service<TweenSystem>();
  for (auto _ : state) tweens.step();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tweens.liveCount()));
}
BENCHMARK(BM_TweenStage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
