// A scene: a named set of root nodes, loaded as a whole and unloaded as a whole.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace gh {

class Node;
class World;

class Scene {
 public:
  ~Scene();
  const std::string& name() const { return name_; }
  /// Index in the build list; -1 for scenes made in code and for the survivors' scene.
  int buildIndex() const { return buildIndex_; }
  World* world() const { return world_; }
  Node* createRoot(std::string name);
  size_t rootCount() const { return roots_.size(); }
  Node* root(size_t i) const;
  Node* findRoot(const std::string& name) const;
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  bool isPersistent() const { return persistent_; }

 private:
  friend class World;
  friend class Node;
  Scene(World* w, std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex), world_(w) {}
  std::string name_;
  int buildIndex_ = -1;
  World* world_ = nullptr;
  bool persistent_ = false;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace gh
