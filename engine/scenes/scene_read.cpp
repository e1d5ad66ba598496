// Reading whole scene and prefab files.
#include "engine/scenes/readers.h"
#include "engine/scenes/scene_reader.h"

namespace gh {

std::shared_ptr<SceneDesc> readSceneText(std::string_view text, LoadContext& ctx, LoadReport& report) {
  std::optional<Json> doc = parseJson(text, report);
  if (!doc) return nullptr;
  auto desc = std::make_shared<SceneDesc>();
  desc->file = report.file();
  if (!doc->is_object()) {
    report.add("", "expected a scene object {\"nodes\": [...]}, found " + jsonDescribe(*doc));
    return desc;
  }
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const std::string& key = it.key();
    std::string w = jsonChild("", key);
    if (key == "nodes") {
      const Json& nodes = it.value();
      if (!nodes.is_array()) {
        report.add(w, "expected an array of nodes, found " + jsonDescribe(nodes));
        continue;
      }
      desc->roots.resize(nodes.size());
      for (size_t i = 0; i < nodes.size(); ++i) readNode(nodes[i], jsonChild(w, i), desc->roots[i], ctx, report);
    } else if (key == "comment") {
      // free text for whoever edits the file
    } else {
      report.add(w, "unknown key \"" + key + "\" in a scene (nodes, comment)");
    }
  }
  return desc;
}

std::shared_ptr<SceneDesc> readSceneFile(const std::filesystem::path& file, LoadContext& ctx, LoadReport& report) {
  std::string text, why;
  if (!readTextFile(file, text, &why)) {
    report.addPlain("cannot read the file (" + why + ")");
    return nullptr;
  }
  return readSceneText(text, ctx, report);
}

std::shared_ptr<Prefab> readPrefabFile(const std::filesystem::path& file, std::string resourcePath, LoadContext& ctx,
                                       LoadReport& report) {
  std::optional<Json> doc = readJsonFile(file, report);
  if (!doc) return nullptr;
  auto p = std::make_shared<Prefab>();
  p->path = std::move(resourcePath);
  p->file = report.file();
  std::string key = file.lexically_normal().string();
  ctx.prefabsBeingRead.push_back(key);
  readNode(*doc, "", p->root, ctx, report);
  ctx.prefabsBeingRead.pop_back();
  return p;
}

}  // namespace gh
