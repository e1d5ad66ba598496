// Reading whole scene and prefab files.
#include "engine/scenes/readers.h"
#include "engine/scenes/scene_reader.h"

#include <memory>
#include <vector>

#include "engine/resources/resources.h"

namespace gh {

namespace {

// Every string of the document, walked with a list of its own (a file nested past any depth
// the stack would take is still only reported, never a crash).
void collectStrings(const Json& doc, std::vector<std::string>& out) {
  std::vector<const Json*> open{&doc};
  while (!open.empty()) {
    const Json* j = open.back();
    open.pop_back();
    if (j->is_string()) out.push_back(j->get<std::string>());
    else if (j->is_array() || j->is_object())
      for (const Json& v : *j) open.push_back(&v);
  }
}

// The pictures the scene names, read on a few threads at once before its nodes are made (a
// menu of seventy pictures would otherwise decode them one after the other).
void readPicturesAhead(const Json& doc, LoadContext& ctx) {
  if (!ctx.resources) return;
  std::vector<std::string> strings;
  collectStrings(doc, strings);
  std::shared_ptr<PictureBatch> batch = ctx.resources->batchOf(strings);
  batch->readAll(Resources::loadingThreads());
  ctx.resources->adopt(*batch);
}

}  // namespace

std::shared_ptr<SceneDesc> readSceneText(std::string_view text, LoadContext& ctx, LoadReport& report) {
  std::optional<Json> doc = parseJson(text, report);
  if (!doc) return nullptr;
  readPicturesAhead(*doc, ctx);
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
  // Normalised so that one file has one key: "a/../b.json" and "b.json" both give "b.json".
  std::string key = file.lexically_normal().string();
  // Stays on the list only while readNode runs, so a prefab read from inside it finds its
  // enclosing prefabs there, outermost first.
  ctx.prefabsBeingRead.push_back(key);
  readNode(*doc, "", p->root, ctx, report);
  ctx.prefabsBeingRead.pop_back();
  return p;
}

}  // namespace gh
