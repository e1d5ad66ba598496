// What reading scene, prefab and controller files shares: the resources that fields load
// from, the controllers already read (several nodes and prefabs share one file), and the
// prefab files being read right now (a prefab that contains itself is refused, not followed).
#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace gh {

class Resources;

/// Nodes nested deeper than this in a scene or prefab file are refused (reported, not read):
/// no real scene comes near it, and reading and building are recursive.
inline constexpr int kMaxNodeDepth = 1000;

struct LoadContext {
  Resources* resources = nullptr;
  int nodeDepth = 0;  // levels of "children" above the node being read
  std::unordered_map<std::string, AnimatorControllerPtr> controllers;  // by file
  std::vector<std::string> prefabsBeingRead;                           // files
};

}  // namespace gh
