// The frame loop both colour-by-number frame benchmarks time: one world step and one draw list
// per iteration, with the number of draw commands and of number labels drawn as counters.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/components/draw_list.h"
#include "engine/core/world.h"
#include "game/pixelart/number_labels.h"

namespace gh::bench {

/// Times frames of `world` whose number labels hang under `labelsNode`; `commandsCounter` names
/// the counter that reports the draw list's size.
inline void timePixelArtFrames(benchmark::State& state, World& world, Node* labelsNode,
                               const char* commandsCounter) {
  DrawList list;
  auto* labels = labelsNode->getComponent<game::NumberLabels>();
  for (auto _ : state) {
    world.step(1.0f / 60);
    list.build(world);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters[commandsCounter] = static_cast<double>(list.size());
  state.counters["labels"] = static_cast<double>(labels->lastDrawn);
}

}  // namespace gh::bench
