// What the reader targets share: the game's real resources, read once for a target's whole
// run (readers look sprites and controllers up in them as the game does), and a fresh load
// context and report for each input.
#pragma once
#include <filesystem>

#include "engine/resources/resources.h"
#include "engine/scenes/load_context.h"
#include "engine/scenes/load_report.h"

namespace gh::fuzz {

inline Resources& gameResources() {
  static Resources r({std::filesystem::path(GH_SOURCE_ROOT) / "assets" / "resources"});
  return r;
}

/// One input's reading: the context with the resources, and the report its problems go to.
struct Reading {
  LoadContext ctx;
  LoadReport report{"fuzz.json"};
  Reading() { ctx.resources = &gameResources(); }
};

}  // namespace gh::fuzz
