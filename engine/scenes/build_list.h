// The build list (assets/scenes/build.json): the scene names in build-index order,
//   {"scenes": ["Main Menu", "Selection", "Bed Room", ...]}
// Scene i of the list has build index i; its file is "<name>.json" beside the list.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scenes/load_report.h"

namespace gh {

/// Reads the list; false (with problems in the report) when it cannot be used at all.
bool readBuildList(const std::filesystem::path& file, std::vector<std::string>& names, LoadReport& report);

}  // namespace gh
