// Conversions between call arguments and the parameter types of methods called by name.
#include "engine/core/value.h"

#include <cstdio>

#include "engine/core/node.h"

namespace gh {

// Names field types, prints call arguments and converts them to the parameter types of methods
// called by name. Each convertValue overload tries the alternatives it accepts, or returns false
// and leaves out untouched. Numbers and flags convert among themselves, as do the two vector
// types, while strings and colours must match exactly. An empty value stands for a null node or
// sprite.
const char* fieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::Bool: return "bool";
    case FieldType::Int: return "int";
    case FieldType::Float: return "float";
    case FieldType::String: return "string";
    case FieldType::Vec2: return "vec2";
    case FieldType::Vec3: return "vec3";
    case FieldType::Color: return "color";
    case FieldType::Node: return "node";
    case FieldType::Sprite: return "sprite";
    case FieldType::Texture: return "texture";
    case FieldType::Clip: return "clip";
    case FieldType::Font: return "font";
    case FieldType::Prefab: return "prefab";
    case FieldType::NodeList: return "node list";
    case FieldType::SpriteList: return "sprite list";
    case FieldType::ClipList: return "clip list";
    case FieldType::FloatList: return "float list";
    case FieldType::IntList: return "int list";
    case FieldType::StringList: return "string list";
    case FieldType::Vec3List: return "vec3 list";
    case FieldType::ColorList: return "color list";
    case FieldType::PrefabList: return "prefab list";
  }
  return "?";
}

std::string describeValue(const Value& v) {
  char buf[128];
  // The case numbers are positions in the Value variant, so a change to the order of its
  // alternatives must be repeated here.
  switch (v.index()) {
    case 0: return "none";
    case 1: return std::get<bool>(v) ? "true" : "false";
    case 2: return std::to_string(std::get<int>(v));
    case 3: std::snprintf(buf, sizeof buf, "%g", std::get<float>(v)); return buf;
    case 4: return "\"" + std::get<std::string>(v) + "\"";
    case 5: { auto p = std::get<Vec2>(v); std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y); return buf; }
    case 6: { auto p = std::get<Vec3>(v); std::snprintf(buf, sizeof buf, "(%g, %g, %g)", p.x, p.y, p.z); return buf; }
    case 7: { auto c = std::get<Color>(v); std::snprintf(buf, sizeof buf, "rgba(%g, %g, %g, %g)", c.r, c.g, c.b, c.a); return buf; }
    // The handle is resolved before use, so a node that is already gone prints as null.
    case 8: { Node* n = std::get<NodeRef>(v).get(); return n ? "node " + n->name() : "null node"; }
    case 9: return std::get<SpritePtr>(v) ? "sprite" : "null sprite";
  }
  // Reached when the variant is valueless after an exception, since index() is then variant_npos.
  return "?";
}

bool convertValue(const Value& v, bool& out) {
  if (auto p = std::get_if<bool>(&v)) { out = *p; return true; }
  if (auto p = std::get_if<int>(&v)) { out = *p != 0; return true; }
  // Any non-zero number counts as true, so 0.5f does, and so does NaN.
  if (auto p = std::get_if<float>(&v)) { out = *p != 0; return true; }
  return false;
}
bool convertValue(const Value& v, int& out) {
  if (auto p = std::get_if<int>(&v)) { out = *p; return true; }
  if (auto p = std::get_if<float>(&v)) {
    // Only a number an int can hold: 1e10 or NaN does not fit (converting it is undefined).
    if (!(*p >= -2147483648.0f && *p < 2147483648.0f)) return false;
    // The lowest int passes the check, but 2147483648 is one past the highest and does not. The
    // cast truncates toward zero: 2.9f gives 2 and -2.9f gives -2.
    out = static_cast<int>(*p);
    return true;
  }
  if (auto p = std::get_if<bool>(&v)) { out = *p ? 1 : 0; return true; }
  return false;
}
bool convertValue(const Value& v, float& out) {
  if (auto p = std::get_if<float>(&v)) { out = *p; return true; }
  // Large ints may be rounded: 16777217 becomes 16777216, as a float has 24 bits of precision.
  if (auto p = std::get_if<int>(&v)) { out = static_cast<float>(*p); return true; }
  if (auto p = std::get_if<bool>(&v)) { out = *p ? 1.f : 0.f; return true; }
  return false;
}
bool convertValue(const Value& v, std::string& out) {
  if (auto p = std::get_if<std::string>(&v)) { out = *p; return true; }
  return false;
}
bool convertValue(const Value& v, Vec2& out) {
  if (auto p = std::get_if<Vec2>(&v)) { out = *p; return true; }
  if (auto p = std::get_if<Vec3>(&v)) { out = p->xy(); return true; }
  return false;
}
bool convertValue(const Value& v, Vec3& out) {
  if (auto p = std::get_if<Vec3>(&v)) { out = *p; return true; }
  if (auto p = std::get_if<Vec2>(&v)) { out = Vec3(*p); return true; }
  return false;
}
bool convertValue(const Value& v, Color& out) {
  if (auto p = std::get_if<Color>(&v)) { out = *p; return true; }
  return false;
}
bool convertValue(const Value& v, NodeRef& out) {
  if (auto p = std::get_if<NodeRef>(&v)) { out = *p; return true; }
  if (std::holds_alternative<std::monostate>(v)) { out = NodeRef(); return true; }
  return false;
}
bool convertValue(const Value& v, Node*& out) {
  NodeRef r;
  // True does not promise a node: an empty value, or a handle whose node is gone, succeeds with
  // out set to null.
  if (!convertValue(v, r)) return false;
  out = r.get();
  return true;
}
bool convertValue(const Value& v, SpritePtr& out) {
  // Copying the shared pointer keeps the sprite alive for as long as out holds it.
  if (auto p = std::get_if<SpritePtr>(&v)) { out = *p; return true; }
  if (std::holds_alternative<std::monostate>(v)) { out = nullptr; return true; }
  return false;
}

}  // namespace gh
