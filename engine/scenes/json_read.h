// Internal to the scene module's readers (scene, prefab, controller and build-list files):
// JSON parsing with line and column in errors, JSON paths for problems, and readers for the
// small value types. Only the .cpp files that parse include this; no public header does.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scenes/load_report.h"

namespace gh {

/// Objects keep the order of their keys: components are added, and parameters, clips and
/// states listed, in the order the file gives them.
using Json = nlohmann::ordered_json;

/// Reads a whole file; false when it cannot be opened.
bool readTextFile(const std::filesystem::path& file, std::string& out, std::string* error = nullptr);
/// Parses JSON; on a syntax error adds "line L, column C: bad JSON: ..." and returns nothing.
std::optional<Json> parseJson(std::string_view text, LoadReport& report);
/// Reads and parses a whole JSON file; an unreadable file is reported as such.
std::optional<Json> readJsonFile(const std::filesystem::path& file, LoadReport& report);

/// Short description of a value for "expected X, found Y" messages.
std::string jsonDescribe(const Json& v);

/// [x, y] or [x, y, z] (z = 0) -> Vec3; with uniform, a single number n -> (n, n, n).
bool jsonVec3(const Json& v, Vec3& out);
bool jsonVec2(const Json& v, Vec2& out);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with channels 0..1.
bool jsonColor(const Json& v, Color& out);
/// A number that is a whole number (3, or 3.0).
bool jsonInt(const Json& v, int& out);
/// A number a float can hold (finite, at most about 3.4e38 in size); 1e300 is not one.
bool jsonFloat(const Json& v, float& out);
/// Whether v is a number a float can hold, so that v.get<float>() is exact enough and defined.
inline bool jsonIsFloat(const Json& v) {
  float f;
  return jsonFloat(v, f);
}

}  // namespace gh
