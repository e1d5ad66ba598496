// What a scene or prefab file describes, after reading and checking: node trees with their
// components, field values already converted (resources loaded), and node references kept as
// paths until the nodes exist. Scenes and prefabs are built from this, so a prefab file is
// read once and instantiated many times without touching JSON again.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/reflect.h"
#include "engine/core/value.h"

namespace gh {

/// A field set to a value that needs no other node.
struct FieldAssign {
  const FieldInfo* field = nullptr;
  FieldValue value;
};

/// A node (or node list) field, set once every node of the scene exists.
struct RefAssign {
  const FieldInfo* field = nullptr;
  std::vector<std::string> paths;  ///< one for a node field; empty string = none
  bool list = false;
  std::vector<std::string> where;  ///< JSON path of each entry, for problems
};

/// A click (or value change) binding: target node path, method, argument.
struct BindingDesc {
  std::string target;
  std::string method;
  Value arg;
  std::string argNode;  ///< a node argument, as a path resolved with the target
  bool hasArgNode = false;
  std::string where;
};

struct ComponentDesc {
  const ClassInfo* cls = nullptr;
  std::vector<FieldAssign> fields;
  std::vector<RefAssign> refs;
  std::vector<BindingDesc> bindings;  ///< Button "onClick", Toggle "onValueChanged"
  AnimatorControllerPtr controller;   ///< Animator "controller"
  bool hasController = false;
};

struct NodeDesc {
  std::string name = "Node";
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vec3> position, rotation, scale;
  std::vector<ComponentDesc> components;
  std::vector<NodeDesc> children;
  /// A prefab instance: the prefab's root is built here, then this node's name, tag, active
  /// flag and transform override the root's, its components' fields are set on the root's
  /// components of the same class, and its children are added after the prefab's.
  PrefabPtr prefab;
  bool hasName = false;
};

struct SceneDesc {
  std::string file;
  std::vector<NodeDesc> roots;
};

}  // namespace gh
