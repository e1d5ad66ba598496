// Reading one component's body: every key is a field of the class's reflection table (found
// with ClassInfo::findField and converted by its FieldType), except the few keys some classes
// take specially: "onClick" on buttons, "onValueChanged" on toggles, "controller" on animators.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/components/button.h"
#include "engine/components/toggle.h"
#include "engine/resources/resources.h"
#include "engine/scenes/readers.h"

namespace gh {

namespace {

// Turns the JSON body of one component into a ComponentDesc. readComponentBody walks the keys,
// hands the special ones to readBindings or readControllerValue, and passes the others to a
// FieldReader together with the FieldInfo found for the key. Plain values end up in out.fields and
// bindings in out.bindings, while node paths are stored as text in out.refs with the place they
// came from, so that a later problem can still name it. A bad value is reported to the LoadReport
// and left out, and reading goes on with the next key.
const char* expectedText(FieldType t) {
  switch (t) {
    case FieldType::Bool: return "true or false";
    case FieldType::Int: return "a whole number";
    case FieldType::Float: return "a number";
    case FieldType::String: return "a string";
    case FieldType::Vec2: return "[x, y]";
    case FieldType::Vec3: return "[x, y, z] or [x, y]";
    case FieldType::Color: return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
    case FieldType::Node: return "a node path or null";
    case FieldType::Sprite:
    case FieldType::Texture:
    case FieldType::Clip:
    case FieldType::Font:
    case FieldType::Prefab: return "a resource path or null";
    case FieldType::SpriteList: return "an array of resource paths, or {\"folder\": path}";
    case FieldType::NodeList: return "an array of node paths";
    // The remaining list types share this text; their bad entries are reported one by one with the
    // text of the element type.
    default: return "an array";
  }
}

// Holds only references, so the context and the report must outlive it; readComponentBody makes
// one for each body.
class FieldReader {
 public:
  FieldReader(LoadContext& ctx, LoadReport& report) : ctx_(ctx), report_(report) {}

  // Splits the fields in two: Node and NodeList become a RefAssign, the other types go through
  // convert() into a FieldAssign. Both keep the address of f, so the reflection table entry must
  // outlive the description.
  void read(const FieldInfo& f, const Json& v, const std::string& where, ComponentDesc& out) {
    switch (f.type) {
      case FieldType::Node: {
        RefAssign r{&f, {}, false, {}};
        std::string p;
        // A bad value adds no reference at all, whereas null adds one with an empty path. The two
        // cases stay distinct in out.refs.
        if (!nodePath(v, where, p)) return;
        r.paths.push_back(std::move(p));
        r.where.push_back(where);
        out.refs.push_back(std::move(r));
        return;
      }
      case FieldType::NodeList: {
        if (!v.is_array()) return wrong(f.type, v, where);
        RefAssign r{&f, {}, true, {}};
        // paths and where grow together, so the same index in both describes one entry. For ["A",
        // 5, "B"] the paths are "A" and "B", and their places are those of entries 0 and 2.
        for (size_t i = 0; i < v.size(); ++i) {
          std::string p;
          std::string w = jsonChild(where, i);
          if (!nodePath(v[i], w, p)) continue;  // a bad entry is left out, the rest is kept
          r.paths.push_back(std::move(p));
          r.where.push_back(std::move(w));
        }
        // An empty array still adds a reference without paths, which differs from the key not
        // being there.
        out.refs.push_back(std::move(r));
        return;
      }
      default: break;
    }
    FieldValue value;
    if (convert(f.type, v, where, value)) out.fields.push_back(FieldAssign{&f, std::move(value)});
  }

 private:
  void wrong(FieldType t, const Json& v, const std::string& where) {
    report_.add(where, std::string("expected ") + expectedText(t) + ", found " + jsonDescribe(v));
  }

  // Null and the empty string both give an empty path; only a value that is neither null nor a
  // string fails.
  bool nodePath(const Json& v, const std::string& where, std::string& out) {
    if (v.is_null()) {
      out.clear();
      return true;
    }
    if (!v.is_string()) {
      wrong(FieldType::Node, v, where);
      return false;
    }
    out = v.get<std::string>();
    return true;
  }

  // Null is a valid value and gives a null pointer. The three failures (not a string, no
  // resources, nothing found) each make their own report before returning false, so callers must
  // not report again.
  template <class P, class Load>
  bool asset(const Json& v, const std::string& where, FieldType t, P& out, Load load) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) {
      wrong(t, v, where);
      return false;
    }
    std::string path = v.get<std::string>();
    if (!ctx_.resources) {
      report_.add(where, "no resources to load \"" + path + "\" from");
      return false;
    }
    out = load(*ctx_.resources, path);
    if (!out) {
      report_.add(where, "resource not found \"" + path + "\"");
      return false;
    }
    return true;
  }

  // Fails only when v is not an array. An array with nothing usable in it still succeeds and gives
  // an empty list. The function one must report its own failures, since a false result adds no
  // message here.
  template <class E, class One>
  bool list(const Json& v, const std::string& where, FieldType t, FieldValue& out, One one) {
    if (!v.is_array()) {
      wrong(t, v, where);
      return false;
    }
    // The good entries are kept; each bad one was reported and is left out.
    std::vector<E> items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      // A new element for each entry, so a conversion that fails halfway leaves nothing behind for
      // the next one.
      E e{};
      if (one(v[i], jsonChild(where, i), e)) items.push_back(std::move(e));
    }
    out = std::move(items);
    return true;
  }

  // Two ways of failing are used here: break means the value did not fit and still has to be
  // reported by the wrong() call at the end, while return false means the report was already made.
  // Mixing them up would lose a message or give it twice.
  bool convert(FieldType t, const Json& v, const std::string& where, FieldValue& out) {
    // The single and the list cases share these three loaders. They pass the element type to
    // asset(), so a bad entry in a sprite list is described as a resource path and not as an
    // array. A null entry is accepted and keeps its slot: [null, "a"] gives two elements.
    auto sprite = [&](const Json& j, const std::string& w, SpritePtr& p) {
      return asset(j, w, FieldType::Sprite, p, [](Resources& r, const std::string& s) { return r.sprite(s); });
    };
    auto clip = [&](const Json& j, const std::string& w, ClipPtr& p) {
      return asset(j, w, FieldType::Clip, p, [](Resources& r, const std::string& s) { return r.clip(s); });
    };
    auto prefab = [&](const Json& j, const std::string& w, PrefabPtr& p) {
      return asset(j, w, FieldType::Prefab, p, [](Resources& r, const std::string& s) { return r.prefab(s); });
    };
    switch (t) {
      case FieldType::Bool:
        if (!v.is_boolean()) break;
        out = v.get<bool>();
        return true;
      case FieldType::Int: {
        int i = 0;
        if (!jsonInt(v, i)) break;
        out = i;
        return true;
      }
      case FieldType::Float: {
        float f = 0;
        if (!jsonFloat(v, f)) break;
        out = f;
        return true;
      }
      case FieldType::String:
        if (!v.is_string()) break;
        out = v.get<std::string>();
        return true;
      case FieldType::Vec2: {
        Vec2 p;
        if (!jsonVec2(v, p)) break;
        out = p;
        return true;
      }
      case FieldType::Vec3: {
        Vec3 p;
        if (!jsonVec3(v, p)) break;
        out = p;
        return true;
      }
      case FieldType::Color: {
        Color c;
        if (!jsonColor(v, c)) break;
        out = c;
        return true;
      }
      case FieldType::Sprite: {
        SpritePtr p;
        if (!sprite(v, where, p)) return false;
        out = p;
        return true;
      }
      case FieldType::Texture: {
        TexturePtr p;
        if (!asset(v, where, t, p, [](Resources& r, const std::string& s) { return r.texture(s); })) return false;
        out = p;
        return true;
      }
      case FieldType::Clip: {
        ClipPtr p;
        if (!clip(v, where, p)) return false;
        out = p;
        return true;
      }
      case FieldType::Font: {
        FontPtr p;
        if (!asset(v, where, t, p, [](Resources& r, const std::string& s) { return r.font(s); })) return false;
        out = p;
        return true;
      }
      case FieldType::Prefab: {
        PrefabPtr p;
        if (!prefab(v, where, p)) return false;
        out = p;
        return true;
      }
      case FieldType::SpriteList:
        // Only an object with "folder" as its single key and a string as its value is taken as the
        // folder form. Anything else, such as a folder with a second key, goes on to list(), which
        // reports it because it is not an array.
        if (v.is_object() && v.size() == 1 && v.contains("folder") && v["folder"].is_string()) {
          std::string folder = v["folder"].get<std::string>();
          if (!ctx_.resources) {
            report_.add(jsonChild(where, "folder"), "no resources to load \"" + folder + "\" from");
            return false;
          }
          std::vector<SpritePtr> all = ctx_.resources->sprites(folder);
          // An empty folder is reported but still sets the field, to an empty list; without
          // resources the field is left out instead.
          if (all.empty()) report_.add(jsonChild(where, "folder"), "no sprites in folder \"" + folder + "\"");
          out = std::move(all);
          return true;
        }
        return list<SpritePtr>(v, where, t, out, sprite);
      case FieldType::ClipList: return list<ClipPtr>(v, where, t, out, clip);
      case FieldType::PrefabList: return list<PrefabPtr>(v, where, t, out, prefab);
      case FieldType::FloatList:
        return list<float>(v, where, t, out, [&](const Json& j, const std::string& w, float& f) {
          if (jsonFloat(j, f)) return true;
          wrong(FieldType::Float, j, w);
          return false;
        });
      case FieldType::IntList:
        return list<int>(v, where, t, out, [&](const Json& j, const std::string& w, int& i) {
          if (jsonInt(j, i)) return true;
          wrong(FieldType::Int, j, w);
          return false;
        });
      case FieldType::StringList:
        return list<std::string>(v, where, t, out, [&](const Json& j, const std::string& w, std::string& s) {
          // The comma expression stores the string and then returns true.
          if (j.is_string()) return s = j.get<std::string>(), true;
          wrong(FieldType::String, j, w);
          return false;
        });
      case FieldType::Vec3List:
        return list<Vec3>(v, where, t, out, [&](const Json& j, const std::string& w, Vec3& p) {
          if (jsonVec3(j, p)) return true;
          wrong(FieldType::Vec3, j, w);
          return false;
        });
      case FieldType::ColorList:
        return list<Color>(v, where, t, out, [&](const Json& j, const std::string& w, Color& c) {
          if (jsonColor(j, c)) return true;
          wrong(FieldType::Color, j, w);
          return false;
        });
      case FieldType::Node:
      case FieldType::NodeList: return false;  // handled by read()
    }
    wrong(t, v, where);
    return false;
  }

  LoadContext& ctx_;
  LoadReport& report_;
};

// "onClick" / "onValueChanged": [{"target": path, "method": name, "arg": value}, ...]
void readBindings(const Json& v, const std::string& where, ComponentDesc& out, LoadContext& ctx, LoadReport& report) {
  if (!v.is_array()) {
    report.add(where, "expected an array of bindings, found " + jsonDescribe(v));
    return;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& b = v[i];
    std::string w = jsonChild(where, i);
    if (!b.is_object()) {
      report.add(w, "expected a binding {\"target\", \"method\", \"arg\"}, found " + jsonDescribe(b));
      continue;
    }
    BindingDesc d;
    d.where = w;
    // Turns false when a known key has a bad value, and the binding is then dropped. An unknown
    // key is reported without touching it, so that binding is kept.
    bool ok = true;
    for (auto it = b.begin(); it != b.end(); ++it) {
      const std::string& key = it.key();
      const Json& val = it.value();
      std::string kw = jsonChild(w, key);
      if (key == "target") {
        // An empty target string is accepted here, while an empty method name is refused below.
        if (val.is_string()) d.target = val.get<std::string>();
        else ok = false, report.add(kw, "expected a node path, found " + jsonDescribe(val));
      } else if (key == "method") {
        if (val.is_string() && !val.get<std::string>().empty()) d.method = val.get<std::string>();
        else ok = false, report.add(kw, "expected a method name, found " + jsonDescribe(val));
      } else if (key == "arg") {
        if (!readArgValue(val, kw, ctx, report, d.arg, &d.argNode, &d.hasArgNode)) ok = false;
      } else {
        report.add(kw, "unknown key \"" + key + "\" in a binding (target, method, arg)");
      }
    }
    // Testing ok avoids a second report for the same entry: with "method": 5 the method is empty
    // too, but its value was already reported. For the same reason {} reports only the missing
    // method, as ok is false by the time the target is checked.
    if (d.method.empty() && ok) ok = false, report.add(w, "binding without a \"method\"");
    if (!b.contains("target") && ok) ok = false, report.add(w, "binding without a \"target\"");
    if (ok) out.bindings.push_back(std::move(d));
  }
}

}  // namespace

// out.cls must be set before the call, as it decides which fields and special keys exist. The
// results are added to out; a body that is not an object leaves it unchanged.
void readComponentBody(const Json& body, const std::string& where, ComponentDesc& out, LoadContext& ctx,
                       LoadReport& report) {
  if (!body.is_object()) {
    report.add(where, "expected an object of fields, found " + jsonDescribe(body));
    return;
  }
  const ClassInfo& cls = *out.cls;
  // The special keys count only for these classes. In any other class "onClick" is looked up as an
  // ordinary field and reported when there is none.
  bool isButton = cls.isA(Button::staticClassInfo());
  bool isToggle = cls.isA(Toggle::staticClassInfo());
  bool isAnimator = cls.isA(Animator::staticClassInfo());
  FieldReader reader(ctx, report);
  for (auto it = body.begin(); it != body.end(); ++it) {
    const std::string& key = it.key();
    std::string w = jsonChild(where, key);
    if (key == "class") continue;  // the array form names the class in the body
    if ((isButton && key == "onClick") || (isToggle && key == "onValueChanged")) {
      readBindings(it.value(), w, out, ctx, report);
      continue;
    }
    if (isAnimator && key == "controller") {
      out.controller = readControllerValue(it.value(), w, ctx, report);
      // Set even when readControllerValue returned null, so a controller key that gave nothing can
      // be told from a body without the key.
      out.hasController = true;
      continue;
    }
    const FieldInfo* f = cls.findField(key);
    if (!f) {
      report.add(w, "unknown field \"" + key + "\" of " + cls.name);
      continue;
    }
    reader.read(*f, it.value(), w, out);
  }
}

}  // namespace gh
