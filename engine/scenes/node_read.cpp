// Reading node objects: identity, transform, components (by class name), children and prefab
// instances.
#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/scenes/prefab.h"
#include "engine/scenes/readers.h"

namespace gh {

namespace {

// Fills a NodeDesc tree from JSON; no live node is made here. readNode goes through the keys of
// one node, hands the prefab, transform and components to their helpers, and calls itself for the
// children. A value of the wrong kind is reported at its JSON path and reading goes on with the
// next key. The shared LoadContext carries the nesting depth and the list of prefab files in
// progress through the recursion.
void readTransform(const Json& v, const std::string& where, NodeDesc& out, LoadReport& report) {
  if (!v.is_object()) {
    report.add(where, "expected {\"position\", \"rotation\", \"scale\"}, found " + jsonDescribe(v));
    return;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    const Json& val = it.value();
    std::string w = jsonChild(where, key);
    Vec3 p;
    if (key == "position") {
      if (jsonVec3(val, p)) out.position = p;
      else report.add(w, "expected [x, y, z] or [x, y], found " + jsonDescribe(val));
    } else if (key == "rotation") {
      // One number turns about z, the only axis most 2D nodes turn about.
      if (jsonIsFloat(val)) out.rotation = Vec3{0, 0, val.get<float>()};
      else if (jsonVec3(val, p)) out.rotation = p;
      else report.add(w, "expected [x, y, z] degrees or one number (about z), found " + jsonDescribe(val));
    } else if (key == "scale") {
      // The single number is tried first and scales all three axes: 2 gives (2, 2, 2).
      if (jsonIsFloat(val)) {
        float s = val.get<float>();
        out.scale = Vec3{s, s, s};
      } else if (jsonVec3(val, p)) {
        // jsonVec3 fills a missing z with 0, which as a scale would flatten the node: [2, 3]
        // arrives as (2, 3, 0) and leaves as (2, 3, 1). The test is on the array's length, so an
        // explicit [2, 3, 0] keeps its 0.
        if (val.size() == 2) p.z = 1;  // [x, y] keeps z at 1
        out.scale = p;
      } else {
        report.add(w, "expected [x, y, z], [x, y] or one number, found " + jsonDescribe(val));
      }
    } else {
      report.add(w, "unknown key \"" + key + "\" in a transform (position, rotation, scale)");
    }
  }
}

void readOneComponent(const std::string& className, const Json& body, const std::string& where, NodeDesc& out,
                      LoadContext& ctx, LoadReport& report) {
  // Finds only classes registered by now, so registerEngineComponents has to run before files are
  // read.
  const ClassInfo* cls = findClass(className);
  if (!cls) {
    report.add(where, "unknown component class \"" + className + "\"");
    return;
  }
  if (!cls->factory) {
    report.add(where, "component class \"" + className + "\" cannot be created (it is abstract)");
    return;
  }
  ComponentDesc cd;
  cd.cls = cls;
  readComponentBody(body, where, cd, ctx, report);
  // The component is added even when its body had problems; those are in the report, and the node
  // still gets the component with the fields that could be read.
  out.components.push_back(std::move(cd));
}

void readComponents(const Json& v, const std::string& where, NodeDesc& out, LoadContext& ctx, LoadReport& report) {
  if (v.is_object()) {
    out.components.reserve(v.size());
    for (auto it = v.begin(); it != v.end(); ++it)
      readOneComponent(it.key(), it.value(), jsonChild(where, it.key()), out, ctx, report);
    return;
  }
  if (v.is_array()) {
    // The array form allows two components of one class on a node.
    out.components.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      std::string w = jsonChild(where, i);
      const Json& c = v[i];
      // The order matters: contains must come before [], because looking up a missing key in a
      // const Json is undefined. A bad element is skipped and the ones after it are still read.
      if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
        report.add(w, "expected {\"class\": name, fields...}, found " + jsonDescribe(c));
        continue;
      }
      // The whole element is passed as the body, so readComponentBody also sees the "class" key
      // among the fields.
      readOneComponent(c["class"].get<std::string>(), c, w, out, ctx, report);
    }
    return;
  }
  report.add(where, "expected an object {\"Class\": {fields}} or an array, found " + jsonDescribe(v));
}

PrefabPtr readPrefabRef(const Json& v, const std::string& where, LoadContext& ctx, LoadReport& report) {
  if (!v.is_string()) {
    report.add(where, "expected a prefab resource path, found " + jsonDescribe(v));
    return nullptr;
  }
  std::string path = v.get<std::string>();
  if (!ctx.resources) {
    report.add(where, "no resources to load \"" + path + "\" from");
    return nullptr;
  }
  std::filesystem::path file = ctx.resources->resolve(path, {".json"});
  if (!file.empty()) {
    // Normalising makes "a/../b.json" and "b.json" compare equal; the entries of prefabsBeingRead
    // must have the same form for the match to work.
    std::string key = file.lexically_normal().string();
    // This has to come before the prefab call below, which may read the file and so come back
    // here. If a.json and b.json are both in progress, a reference from b back to a stops at this
    // point instead of recursing without end.
    if (std::find(ctx.prefabsBeingRead.begin(), ctx.prefabsBeingRead.end(), key) != ctx.prefabsBeingRead.end()) {
      report.add(where, "prefab \"" + path + "\" contains itself");
      return nullptr;
    }
  }
  PrefabPtr p = ctx.resources->prefab(path);
  if (!p) report.add(where, "resource not found \"" + path + "\"");
  return p;
}

}  // namespace

void readNode(const Json& v, const std::string& where, NodeDesc& out, LoadContext& ctx, LoadReport& report) {
  if (!v.is_object()) {
    report.add(where, "expected a node object, found " + jsonDescribe(v));
    return;
  }
  // The prefab first: it decides which keys make sense.
  auto pf = v.find("prefab");
  // Read ahead of the loop wherever the key stands in the file; the loop then skips it. A
  // reference that fails leaves out.prefab null, and the node's other keys are still read.
  if (pf != v.end()) out.prefab = readPrefabRef(*pf, jsonChild(where, "prefab"), ctx, report);
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    const Json& val = it.value();
    std::string w = jsonChild(where, key);
    if (key == "prefab") continue;
    if (key == "name") {
      // hasName tells a name given in the file, even an empty one, from no name at all.
      if (val.is_string()) out.name = val.get<std::string>(), out.hasName = true;
      else report.add(w, "expected a string, found " + jsonDescribe(val));
    } else if (key == "tag") {
      if (val.is_string()) out.tag = val.get<std::string>();
      else report.add(w, "expected a string, found " + jsonDescribe(val));
    } else if (key == "active") {
      if (val.is_boolean()) out.active = val.get<bool>();
      else report.add(w, "expected true or false, found " + jsonDescribe(val));
    } else if (key == "transform") {
      readTransform(val, w, out, report);
    } else if (key == "components") {
      readComponents(val, w, out, ctx, report);
    } else if (key == "children") {
      if (!val.is_array()) {
        report.add(w, "expected an array of nodes, found " + jsonDescribe(val));
        continue;
      }
      // Counting from nodeDepth 0, a node at depth 998 still has its children read, at depth 999;
      // children of those would be at 1000 and are refused. The node itself is kept, only without
      // children.
      if (ctx.nodeDepth + 1 >= kMaxNodeDepth) {
        report.add(w, "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels; these children are left out");
        continue;
      }
      // Sized once up front, so child i of the file is always out.children[i] and the references
      // passed down stay valid. An element that is no object leaves a default NodeDesc in its
      // slot.
      out.children.resize(val.size());
      // Raised and lowered around the loop because ctx is shared: siblings must see the same
      // depth, and the count must be back in place for the caller.
      ++ctx.nodeDepth;
      for (size_t i = 0; i < val.size(); ++i) readNode(val[i], jsonChild(w, i), out.children[i], ctx, report);
      --ctx.nodeDepth;
    } else {
      report.add(w, "unknown key \"" + key +
                        "\" in a node (name, tag, active, transform, components, children, prefab)");
    }
  }
}

}  // namespace gh
