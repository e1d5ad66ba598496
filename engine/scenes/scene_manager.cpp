// Scene loading and unloading by request, carried out at the end of the frame.
#include "engine/scenes/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/scenes/build_list.h"
#include "engine/scenes/engine_components.h"
#include "engine/scenes/load_context.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/scene_builder.h"
#include "engine/scenes/scene_reader.h"

namespace gh {

// Scene changes are queued and carried out when the world reaches its SceneLoad stage, not in the
// middle of the code that asks for them. loadScene settles the file at once and passes it to
// request; processRequests later takes the whole queue and hands each load to loadFileNow, which
// reads, unloads, builds and then calls the listeners. An unload is looked up only when its turn
// comes. The load context is shared with the prefab loader, so both work with the same resources.
SceneManager::SceneManager(World& world) : world_(world), context_(std::make_shared<LoadContext>()) {
  registerEngineComponents();
  // The hook captures a bare this, so the manager must be alive whenever the world runs the stage.
  world_.addStageHook(Stage::SceneLoad, [this] { processRequests(); });
}

SceneManager::~SceneManager() = default;

void SceneManager::setResources(Resources* resources) {
  context_->resources = resources;
  // Controllers read under the former resources are forgotten, so they do not carry over to the
  // new ones.
  context_->controllers.clear();
  if (resources) installPrefabLoader(*resources, context_);
}

Resources* SceneManager::resources() const { return context_->resources; }

bool SceneManager::setBuildList(const std::filesystem::path& buildListFile) {
  // Set before the list is read, so the folder changes even when reading fails.
  folder_ = buildListFile.parent_path();
  LoadReport report(displayPath(buildListFile));
  bool ok = readBuildList(buildListFile, buildList_, report);
  report.log();
  return ok;
}

void SceneManager::setScenesFolder(const std::filesystem::path& folder) { folder_ = folder; }

// ---------------------------------------------------------------- queries

int SceneManager::buildIndexOf(std::string_view name) const {
  // With a name listed twice, the lower index is found.
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::sceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
  return buildList_[buildIndex];
}

std::filesystem::path SceneManager::fileOf(std::string_view name) const {
  if (name.empty()) return {};
  // The ending is appended, not replaced, so "level1.2" becomes "level1.2.json".
  std::filesystem::path f = folder_ / (std::string(name) + ".json");
  std::error_code ec;
  // The error_code form returns false on a file system error instead of throwing.
  return std::filesystem::is_regular_file(f, ec) ? f : std::filesystem::path();
}

std::string SceneManager::currentSceneName() const {
  Scene* s = world_.activeScene();
  return s ? s->name() : std::string();
}

int SceneManager::currentSceneIndex() const {
  Scene* s = world_.activeScene();
  return s ? s->buildIndex() : -1;
}

bool SceneManager::isLoaded(std::string_view name) const { return world_.findScene(name) != nullptr; }

// ---------------------------------------------------------------- requests

void SceneManager::loadScene(std::string_view name, LoadMode mode) {
  std::filesystem::path file = fileOf(name);
  if (file.empty()) {
    // A scene of the build list whose file is not written yet is part of a game still being
    // built: said plainly, but no fault. A name the build list does not know is one.
    std::string text = "loadScene: no scene \"" + std::string(name) + "\" (no file " +
                       displayPath(folder_ / (std::string(name) + ".json")) + "); nothing is loaded";
    if (buildIndexOf(name) >= 0) logWarning(text);
    else logError(text);
    return;
  }
  // The path is fixed now, so a later change of folder does not affect this request. A scene
  // outside the build list gets index -1.
  request({false, std::string(name), buildIndexOf(name), std::move(file), mode});
}

void SceneManager::loadScene(int buildIndex, LoadMode mode) {
  std::string name = sceneNameAt(buildIndex);
  if (name.empty()) {
    logError("loadScene: no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
             std::to_string(buildList_.size()) + "); nothing is loaded");
    return;
  }
  loadScene(name, mode);
}

void SceneManager::unloadScene(std::string_view name) { request({true, std::string(name), -1, {}, LoadMode::Additive}); }

void SceneManager::request(Request r) {
  // After an additive A, an unload of B and a single C, only C is left; an additive D made next
  // follows it.
  if (!r.unload && r.mode == LoadMode::Single) pending_.clear();
  pending_.push_back(std::move(r));
}

void SceneManager::processRequests() {
  // Comes before the check for an empty queue, since the second release is due even when nothing
  // was requested. A scene unloaded in frame 10 causes a release then and another in frame 11.
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    if (context_->resources) context_->resources->releaseUnused();
  }
  if (pending_.empty()) return;
  // Requests made while these are carried out (by awake, onEnable or a listener) wait for the
  // end of the next frame.
  std::vector<Request> list;
  list.swap(pending_);
  bool sceneWent = false;
  for (Request& r : list) {
    if (r.unload) {
      Scene* s = world_.findScene(r.name);
      if (!s) logWarning("unloadScene: no scene \"" + r.name + "\" is loaded");
      else world_.unloadScene(s);
      sceneWent = sceneWent || s;
      continue;
    }
    // Counts even if the file then proves unreadable; the result is only an extra release.
    sceneWent = sceneWent || r.mode == LoadMode::Single;
    loadFileNow(r.file, r.name, r.buildIndex, r.mode);
  }
  // The pictures of the scenes that went, unless the scenes still here use them too.
  if (sceneWent && context_->resources) context_->resources->releaseUnused();
  releaseNextFrame_ = releaseNextFrame_ || sceneWent;
}

Scene* SceneManager::loadFileNow(const std::filesystem::path& file, std::string name, int buildIndex, LoadMode mode) {
  LoadReport report(displayPath(file));
  // Read before anything is unloaded, so a null result leaves the loaded scenes in place.
  std::shared_ptr<SceneDesc> desc = readSceneFile(file, *context_, report);
  if (!desc) {
    lastProblems_ = report.problems();
    report.log();
    logError("scene \"" + name + "\" not loaded");
    return nullptr;
  }
  if (mode == LoadMode::Single)
    for (Scene* s : world_.scenes()) world_.unloadScene(s);
  Scene* scene = world_.createScene(std::move(name), buildIndex);
  SceneBuilder(world_, report).buildScene(*desc, *scene);
  if (mode == LoadMode::Single) world_.setActiveScene(scene);
  // Taken after the build, because the builder adds to the same report, and before the listeners
  // run, so they can read it.
  lastProblems_ = report.problems();
  report.log();
  // A listener may add or remove listeners.
  auto listeners = listeners_;
  // Walks a copy: a listener removed by an earlier one is still called this time, and one added
  // now first hears of the next load.
  for (auto& [id, fn] : listeners) fn(*scene, mode);
  return scene;
}

// ---------------------------------------------------------------- listeners

int SceneManager::addLoadedListener(LoadedListener fn) {
  // Ids count upwards and are not handed out again on removal, so removing an old id cannot hit a
  // newer listener.
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void SceneManager::removeLoadedListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

}  // namespace gh
