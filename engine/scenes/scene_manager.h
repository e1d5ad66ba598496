// The scene manager: loads scene files by name or build index, replacing the loaded scenes or
// adding to them, and unloads them by name.
//
// Requests take effect at the end of the frame (the SceneLoad stage), in the order they were
// made; a replacing load drops the requests made before it in the same frame, since it would
// undo them. A replacing load unloads every loaded scene (the survivors' scene stays: nodes
// marked with Node::setSurvivesSceneLoad live on) and makes the new scene the active one; an
// additive load leaves the active scene as it is. Loading builds the whole scene inside
// World::beginLoad()/endLoad(), so awake and onEnable run once every node exists with its
// fields set; start follows in the next frame, as for any new behaviour. Listeners hear of
// each scene once it is built, after those hooks.
//
// A name that is neither in the build list nor a file in the scenes folder, a build index out
// of range and an unreadable file are logged and load nothing: the scenes already loaded stay.
// A file with problems is built as far as it goes, and every problem is logged.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace gh {

class Resources;
class Scene;
struct LoadContext;

enum class LoadMode { Single, Additive };

class SceneManager : public WorldService {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;

  /// Resources that scene fields load from; installs the prefab loader on them.
  void setResources(Resources* resources);
  Resources* resources() const;
  /// Reads the build list (see build_list.h); scene files lie in its folder. False (logged)
  /// when it cannot be read.
  bool setBuildList(const std::filesystem::path& buildListFile);
  /// The folder of scene files, for a setup without a build list (every scene index -1).
  void setScenesFolder(const std::filesystem::path& folder);

  // --- requests (carried out at the end of the frame) ---
  void loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  void loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  void unloadScene(std::string_view name);
  bool hasPendingRequests() const { return !pending_.empty(); }
  /// Carries out the pending requests now (the SceneLoad stage calls it every frame).
  void processRequests();

  // --- queries ---
  /// The active scene: the last one loaded replacing the others (empty / -1 when none).
  std::string currentSceneName() const;
  int currentSceneIndex() const;
  bool isLoaded(std::string_view name) const;
  int buildIndexOf(std::string_view name) const;
  /// Name at a build index; empty when out of range.
  std::string sceneNameAt(int buildIndex) const;
  const std::vector<std::string>& buildList() const { return buildList_; }
  /// The scene file a name stands for; empty when there is none.
  std::filesystem::path fileOf(std::string_view name) const;

  // --- listeners ---
  using LoadedListener = std::function<void(Scene& scene, LoadMode mode)>;
  int addLoadedListener(LoadedListener fn);
  void removeLoadedListener(int id);

  /// Problems of the last scene file loaded, each "file: /json/path: message".
  const std::vector<std::string>& lastProblems() const { return lastProblems_; }

  /// Loads a scene file now, outside the frame (tools, benchmarks); the new scene or nullptr.
  Scene* loadFileNow(const std::filesystem::path& file, std::string name, int buildIndex, LoadMode mode);

  /// Shared with the prefab loader: resources, controllers already read.
  const std::shared_ptr<LoadContext>& context() const { return context_; }

 private:
  struct Request {
    bool unload = false;
    std::string name;
    int buildIndex = -1;
    std::filesystem::path file;
    LoadMode mode = LoadMode::Single;
  };
  void request(Request r);

  World& world_;
  std::shared_ptr<LoadContext> context_;
  std::filesystem::path folder_;
  std::vector<std::string> buildList_;
  std::vector<Request> pending_;
  /// Set when a scene went: the next frame lets go of the pictures again, once the lists drawn
  /// from the old scene in its last frame (which hold its textures) have been rebuilt.
  bool releaseNextFrame_ = false;
  std::vector<std::string> lastProblems_;
  std::vector<std::pair<int, LoadedListener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace gh
