// Prefab instances and the prefab loader that resources use.
#include "engine/scenes/prefab.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/scenes/engine_components.h"
#include "engine/scenes/load_context.h"
#include "engine/scenes/scene_builder.h"
#include "engine/scenes/scene_reader.h"

namespace gh {

namespace {
// Builds live copies of prefabs already read, and gives Resources the function that reads them.
// Both instantiate overloads turn away a null prefab and meet in build, which gets either a parent
// or a scene, with the other null. Problems of reading are logged by the loader; those of building
// get a fresh report at each copy.
Node* build(const PrefabPtr& prefab, World& world, Node* parent, Scene* scene) {
  LoadReport report(prefab->file);
  Node* n = SceneBuilder(world, report).buildPrefab(prefab, parent, scene);
  // The same broken reference would be reported at every instance: once is enough.
  for (const std::string& p : report.problems()) logOnce("prefab:" + p, LogLevel::Error, p);
  return n;
}
}  // namespace

Node* instantiate(const PrefabPtr& prefab, Node* parent) {
  if (!prefab || !parent) return nullptr;
  return build(prefab, *parent->world(), parent, nullptr);
}

Node* instantiate(const PrefabPtr& prefab, Scene& scene) {
  if (!prefab) return nullptr;
  return build(prefab, *scene.world(), nullptr, &scene);
}

void installPrefabLoader(Resources& resources, std::shared_ptr<LoadContext> context) {
  registerEngineComponents();
  if (!context->resources) context->resources = &resources;
  // The lambda holds the shared_ptr by value, so the context lives as long as the loader. Nested
  // prefab loads thus share one prefabsBeingRead list.
  resources.setPrefabLoader([context](const std::filesystem::path& file, std::string_view path) -> PrefabPtr {
    LoadReport report(displayPath(file));
    std::shared_ptr<Prefab> p = readPrefabFile(file, std::string(path), *context, report);
    if (p) p->problems = report.problems();
    // Outside the if, so a file that gives no prefab still has its reasons logged.
    report.log();
    return p;
  });
}

}  // namespace gh
