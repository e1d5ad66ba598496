// Prefabs: node trees kept as templates in JSON files (resource paths such as
// "Prefabs/Sound Manager"), instantiated as many times as the game needs.
//
// A prefab file holds one node object, in the scene file format (see assets/scenes/README.md).
// Resources::prefab(path) reads it through the loader that installPrefabLoader puts in place;
// instantiate() then builds a copy of its nodes, behaviours and fields. As in a scene load,
// awake and onEnable of the copy's behaviours run once the whole copy exists with its fields
// and node references set.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenes/scene_desc.h"

namespace gh {

class Node;
class Resources;
class Scene;
struct LoadContext;

struct Prefab {
  std::string path;  ///< resource path it was loaded by
  std::string file;  ///< the file, as named in problems
  NodeDesc root;
  /// Problems found when the file was read (they were logged then).
  std::vector<std::string> problems;
};

/// A copy of the prefab's nodes as the last child of parent (local transform as in the file).
/// Null when prefab or parent is null.
Node* instantiate(const PrefabPtr& prefab, Node* parent);
/// A copy as a new root node of scene.
Node* instantiate(const PrefabPtr& prefab, Scene& scene);

/// Makes resources read prefab files with this module's reader. The context (shared with the
/// scene loader) caches animator controllers and guards against prefabs that contain
/// themselves.
void installPrefabLoader(Resources& resources, std::shared_ptr<LoadContext> context);

}  // namespace gh
