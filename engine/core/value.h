// Values passed by name: arguments of methods called by message, schedule, tween completion,
// button or animation event, and values of scene-settable fields.
#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace gh {

// Asset types are defined by their own modules; the core only carries pointers to them.
struct Sprite;
struct Texture;
struct AudioClip;
struct Font;
struct Prefab;
using SpritePtr = std::shared_ptr<const Sprite>;
using TexturePtr = std::shared_ptr<Texture>;
using ClipPtr = std::shared_ptr<const AudioClip>;
using FontPtr = std::shared_ptr<const Font>;
using PrefabPtr = std::shared_ptr<const Prefab>;

/// One argument of a call by name: none, bool, int, float, string, 2D/3D vector, colour, node,
/// sprite.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, NodeRef, SpritePtr>;

/// The kinds of a scene-settable field.
enum class FieldType {
  Bool, Int, Float, String, Vec2, Vec3, Color, Node, Sprite, Texture, Clip, Font, Prefab,
  NodeList, SpriteList, ClipList, FloatList, IntList, StringList, Vec3List, ColorList, PrefabList,
};
const char* fieldTypeName(FieldType t);

using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, NodeRef, SpritePtr,
                                TexturePtr, ClipPtr, FontPtr, PrefabPtr, std::vector<NodeRef>, std::vector<SpritePtr>,
                                std::vector<ClipPtr>, std::vector<float>, std::vector<int>, std::vector<std::string>,
                                std::vector<Vec3>, std::vector<Color>, std::vector<PrefabPtr>>;

/// Short text of a value for logs and playtest output.
std::string describeValue(const Value& v);

/// Converting a call argument to the type a method takes. Numbers convert among themselves
/// (int, float, bool; a float only to an int that can hold it, its fraction dropped); a Vec2
/// and a Vec3 convert into each other. Returns false when the value cannot stand for that type.
bool convertValue(const Value& v, bool& out);
bool convertValue(const Value& v, int& out);
bool convertValue(const Value& v, float& out);
bool convertValue(const Value& v, std::string& out);
bool convertValue(const Value& v, Vec2& out);
bool convertValue(const Value& v, Vec3& out);
bool convertValue(const Value& v, Color& out);
bool convertValue(const Value& v, NodeRef& out);
bool convertValue(const Value& v, Node*& out);
bool convertValue(const Value& v, SpritePtr& out);

}  // namespace gh
