// Reading scene, prefab and animator controller files into descriptions. Nothing is built
// here: SceneBuilder (scene_builder.h) turns descriptions into nodes. Every problem goes into
// the report with its JSON path; what can be understood is kept.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/scenes/load_report.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/scene_desc.h"

namespace gh {

struct LoadContext;

/// A scene file: {"nodes": [node, ...]}. Null when the file cannot be read or is not JSON.
std::shared_ptr<SceneDesc> readSceneFile(const std::filesystem::path& file, LoadContext& ctx, LoadReport& report);
/// The same from text already in memory.
std::shared_ptr<SceneDesc> readSceneText(std::string_view text, LoadContext& ctx, LoadReport& report);

/// A prefab file: one node object. Null when the file cannot be read or is not JSON.
std::shared_ptr<Prefab> readPrefabFile(const std::filesystem::path& file, std::string resourcePath, LoadContext& ctx,
                                       LoadReport& report);

/// An animator controller file (see assets/scenes/README.md). Null when unreadable. The name
/// (the file's stem when empty) appears in log lines about its parameters.
AnimatorControllerPtr readControllerFile(const std::filesystem::path& file, LoadContext& ctx, LoadReport& report,
                                         const std::string& name = {});

}  // namespace gh
