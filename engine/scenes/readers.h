// Internal to the scene module: the JSON readers that turn file contents into descriptions.
// Each reads what it can and adds a problem, with its JSON path, for everything it cannot.
#pragma once
#include <string>

#include "engine/scenes/json_read.h"
#include "engine/scenes/load_context.h"
#include "engine/scenes/scene_desc.h"

namespace gh {

/// A node object (name, tag, active, transform, components, children, prefab).
void readNode(const Json& v, const std::string& where, NodeDesc& out, LoadContext& ctx, LoadReport& report);

/// The body of one component: its fields and the special keys of some classes.
void readComponentBody(const Json& body, const std::string& where, ComponentDesc& out, LoadContext& ctx,
                       LoadReport& report);

/// The argument of a binding or an animation event: none (null), true/false, a number (whole
/// numbers give int, others float), a string, [x, y] (Vec2), [x, y, z] (Vec3),
/// {"color": colour}, {"sprite": path} and, where nodePath is given, {"node": path}.
bool readArgValue(const Json& v, const std::string& where, LoadContext& ctx, LoadReport& report, Value& out,
                  std::string* nodePath = nullptr, bool* isNode = nullptr);

/// A controller given inline (an object) or by resource path (a string naming a .json file).
AnimatorControllerPtr readControllerValue(const Json& v, const std::string& where, LoadContext& ctx, LoadReport& report);

/// A controller object; `name` is used in log lines about its parameters.
AnimatorControllerPtr readController(const Json& v, const std::string& where, const std::string& name,
                                     LoadContext& ctx, LoadReport& report);

}  // namespace gh
