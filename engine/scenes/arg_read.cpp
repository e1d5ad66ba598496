// Reading the argument of a button binding or an animation event.
#include "engine/resources/resources.h"
#include "engine/scenes/readers.h"

namespace gh {

// Tries the JSON forms from plain to structured and stores the first that fits. On false, a
// problem has been added to the report and out is none. A node reference also leaves out as none:
// the path goes to nodePath for the caller to look up.
bool readArgValue(const Json& v, const std::string& where, LoadContext& ctx, LoadReport& report, Value& out,
                  std::string* nodePath, bool* isNode) {
  out = Value{};
  if (v.is_null()) return true;
  if (v.is_boolean()) return out = v.get<bool>(), true;
  int whole = 0;
  // Integers are tried before floats so that 3 stays an int. One that jsonInt refuses goes on to
  // the float test.
  if ((v.is_number_integer() || v.is_number_unsigned()) && jsonInt(v, whole)) return out = whole, true;
  float f = 0;
  if (jsonFloat(v, f)) return out = f, true;
  // Reached only by numbers that both reads refused, which get a more exact message than the
  // general one at the end.
  if (v.is_number()) {
    report.add(where, "expected a number a float can hold, found " + jsonDescribe(v));
    return false;
  }
  if (v.is_string()) return out = v.get<std::string>(), true;
  if (v.is_array() && (v.size() == 2 || v.size() == 3)) {
    Vec3 p;
    if (jsonVec3(v, p)) {
      // [x, y] becomes a two-part value and [x, y, z] a three-part one. An array with unsuitable
      // elements falls through to the general message.
      if (v.size() == 2) out = p.xy();
      else out = p;
      return true;
    }
  }
  // The object must have exactly one key, so {"node": ..., "color": ...} is refused rather than
  // half read.
  if (v.is_object() && v.size() == 1) {
    // A caller that passes no nodePath doesn't accept nodes: the form falls through, and the
    // message then leaves it out.
    if (nodePath && v.contains("node") && v["node"].is_string()) {
      *nodePath = v["node"].get<std::string>();
      if (isNode) *isNode = true;
      return true;
    }
    if (v.contains("color")) {
      Color c;
      if (jsonColor(v["color"], c)) return out = c, true;
      report.add(jsonChild(where, "color"),
                 "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found " + jsonDescribe(v["color"]));
      return false;
    }
    if (v.contains("sprite") && v["sprite"].is_string()) {
      std::string path = v["sprite"].get<std::string>();
      // Without resources in the context, each sprite path is reported as not found.
      SpritePtr s = ctx.resources ? ctx.resources->sprite(path) : nullptr;
      if (s) return out = s, true;
      report.add(jsonChild(where, "sprite"), "resource not found \"" + path + "\"");
      return false;
    }
  }
  report.add(where, std::string("expected none, true/false, a number, a string, [x, y], [x, y, z], ") +
                        (nodePath ? "{\"node\": path}, " : "") + "{\"color\": colour} or {\"sprite\": path}, found " +
                        jsonDescribe(v));
  return false;
}

}  // namespace gh
