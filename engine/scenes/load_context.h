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

struct LoadContext {
  Resources* resources = nullptr;
  std::unordered_map<std::string, AnimatorControllerPtr> controllers;  // by file
  std::vector<std::string> prefabsBeingRead;                           // files
};

}  // namespace gh
