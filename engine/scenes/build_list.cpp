// Reading the build list.
#include "engine/scenes/build_list.h"

#include <algorithm>

#include "engine/scenes/json_read.h"

namespace gh {

// Returns false only when the file can't be read or has no "scenes" array. Problems with single
// entries or extra keys go to the report and still give true, so callers that want a faultless
// list must look there too.
bool readBuildList(const std::filesystem::path& file, std::vector<std::string>& names, LoadReport& report) {
  names.clear();
  std::optional<Json> doc = readJsonFile(file, report);
  if (!doc) return false;
  // The key is tested before [] is used, since [] on a non-const object would add it.
  if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    report.add("", "expected {\"scenes\": [names in build order]}");
    return false;
  }
  const Json& list = (*doc)["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string w = jsonChild("/scenes", i);
    if (!list[i].is_string() || list[i].get<std::string>().empty()) {
      // The entry keeps its index so that the scenes after it keep theirs.
      report.add(w, "expected a scene name, found " + jsonDescribe(list[i]));
      names.emplace_back();
      continue;
    }
    std::string n = list[i].get<std::string>();
    // A repeated name is reported but kept, so later scenes keep their build index: in [A, A, B],
    // B is still 2.
    if (std::find(names.begin(), names.end(), n) != names.end()) report.add(w, "scene \"" + n + "\" is listed twice");
    names.push_back(std::move(n));
  }
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "scenes" && it.key() != "comment")
      report.add(jsonChild("", it.key()), "unknown key \"" + it.key() + "\" in a build list (scenes, comment)");
  return true;
}

}  // namespace gh
