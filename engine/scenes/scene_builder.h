// Building nodes from descriptions: a whole scene, or one prefab instance.
//
// The build runs inside World::beginLoad()/endLoad(): first every node, component and plain
// field; then node references and button bindings, once every node they could name exists
// (prefab instances included); then awake and onEnable of the new behaviours, in creation
// order. References that name no node, and bindings to methods no behaviour of the target
// has, are problems of the report (with the JSON path of the reference).
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/scenes/load_report.h"
#include "engine/scenes/node_path.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/scene_desc.h"

namespace gh {

class Component;
class Node;
class Scene;
class World;

class SceneBuilder {
 public:
  SceneBuilder(World& world, LoadReport& report) : world_(world), report_(report) {}

  /// Builds the description's root nodes into scene.
  void buildScene(const SceneDesc& desc, Scene& scene);
  /// Builds a prefab instance as the last child of parent, or as a new root of scene when
  /// parent is null.
  Node* buildPrefab(const PrefabPtr& prefab, Node* parent, Scene* scene);

 private:
  struct Pending {
    Component* component = nullptr;
    const RefAssign* ref = nullptr;
    const BindingDesc* binding = nullptr;
    Node* owner = nullptr;
    size_t scope = 0;
    const std::string* file = nullptr;
  };

  void buildNode(const NodeDesc& d, Node* n, size_t scope, const std::string& file);
  void applyTransform(const NodeDesc& d, Node* n);
  void addComponent(const ComponentDesc& cd, Node* n, size_t scope, const std::string& file, bool reuseExisting);
  void resolve();
  void resolveRef(const Pending& p);
  void resolveBinding(const Pending& p);
  size_t newScope(PathRoots roots);

  World& world_;
  LoadReport& report_;
  std::deque<PathRoots> scopes_;
  std::vector<Pending> pending_;
};

}  // namespace gh
