// JSON helpers shared by the scene module's readers.
#include "engine/scenes/json_read.h"

#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/file_read.h"

namespace gh {

// On failure out keeps what it held, since the text is moved in only after the whole read has
// succeeded.
bool readTextFile(const std::filesystem::path& file, std::string& out, std::string* error) {
  std::optional<std::string> text = readRegularFile(file, kMaxDataFileBytes, error);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// Each empty result has already added its problem to the report, so callers can return without
// adding one. parse_error derives from exception, so its handler must stay first or syntax errors
// would lose their line and column.
std::optional<Json> parseJson(std::string_view text, LoadReport& report) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // e.byte counts from 1 and points at the character that broke the parse.
    size_t end = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // nlohmann prefixes "[json.exception.parse_error.101] parse error at line 1, column 2: ";
    // keep only the reason, the position is ours.
    size_t colon = what.find(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
    report.addPlain("line " + std::to_string(line) + ", column " + std::to_string(column) + ": bad JSON: " + what);
    return std::nullopt;
  } catch (const Json::exception& e) {
    // A number too large for any type ("1e309") is reported without a position.
    std::string what = e.what();
    // These messages carry no position, only the bracketed exception id, so the cut comes after "]
    // " here.
    size_t close = what.find("] ");
    if (close != std::string::npos) what = what.substr(close + 2);
    report.addPlain("bad JSON: " + what);
    return std::nullopt;
  }
}

std::string jsonDescribe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "number " + v.dump();
    case Json::value_t::number_float: return "number " + v.dump();
    case Json::value_t::string: {
      std::string s = v.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 40) + "...";
      return "string \"" + s + "\"";
    }
    case Json::value_t::array: return "an array of " + std::to_string(v.size());
    case Json::value_t::object: return "an object";
    default: return "something else";
  }
}

bool jsonFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // The range is checked while the value is still a double, because converting one beyond float's
  // range is undefined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(d);
  return true;
}

// n numbers a float can hold, from an array of exactly that many.
static bool jsonFloats(const Json& v, size_t n, float* out) {
  if (!v.is_array() || v.size() != n) return false;
  // A bad element stops the loop with the earlier ones already written, so callers read into a
  // local array and set their own result only on success.
  for (size_t i = 0; i < n; ++i)
    if (!jsonFloat(v[i], out[i])) return false;
  return true;
}

bool jsonVec3(const Json& v, Vec3& out) {
  float f[3] = {0, 0, 0};
  // An array of two leaves f[2] at 0, so [1, 2] becomes (1, 2, 0). Anything else must be an array
  // of exactly three.
  if (!jsonFloats(v, v.is_array() && v.size() == 2 ? 2 : 3, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool jsonVec2(const Json& v, Vec2& out) {
  float f[2];
  if (!jsonFloats(v, 2, f)) return false;
  out = {f[0], f[1]};
  return true;
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool jsonColor(const Json& v, Color& out) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // The length counts the '#'. Testing it first also keeps s[0] from being read on an empty
    // string.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // i steps over digit pairs and k over channels: "#FF8000" gives 1, 128/255 (about 0.502) and
    // 0, and alpha keeps its 1 because only nine characters reach ch[3].
    for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
      int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  float f[4] = {0, 0, 0, 1};
  if (!jsonFloats(v, v.is_array() && v.size() == 3 ? 3 : 4, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool jsonInt(const Json& v, int& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // Whole numbers within int only; 1e12 or 2.5 is no int field's value.
  if (std::floor(d) != d || d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) return false;
  // Defined only because the range was tested above; 3.0 arrives here as 3.
  out = static_cast<int>(d);
  return true;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, LoadReport& report) {
  std::string text, why;
  if (!readTextFile(file, text, &why)) {
    report.addPlain("cannot read the file (" + why + ")");
    return std::nullopt;
  }
  return parseJson(text, report);
}

}  // namespace gh
