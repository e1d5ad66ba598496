// Reflection tables: each component class declares, once, the methods that can be called by
// name and the fields a scene file can set. Everything by name (node messages, scheduled
// calls, tween completions, buttons, animation events, scene files) goes through these.
//
//   class Dust : public Behaviour {
//     GH_CLASS(Dust, Behaviour)
//    public:
//     static void describe(Reflect<Dust>& r) {
//       r.field("speed", &Dust::speed);
//       r.method("Fade", &Dust::Fade);          // void Fade(float), or a Routine Fade(float)
//     }
//     float speed = 1;
//     void Fade(float alpha);
//   };
//   GH_REGISTER(Dust)   // in the .cpp: makes the class known to scene files by name
//
// Methods take no argument or one of: bool, int, float, std::string, Vec2, Vec3, Color,
// NodeRef / Node*, SpritePtr. A method returning Routine is started as a routine of the
// behaviour when called by name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace gh {

enum class ArgType { None, Bool, Int, Float, String, Vec2, Vec3, Color, Node, Sprite };

struct MethodInfo {
  std::string name;
  ArgType arg = ArgType::None;
  bool isRoutine = false;
  std::function<void(Component&, const Value&)> call;     // plain methods
  std::function<Routine(Component&, const Value&)> make;  // routine methods
};

struct FieldInfo {
  std::string name;
  FieldType type = FieldType::Int;
  std::string componentType;  // for node fields that stand for a component of that class
  std::function<void(Component&, FieldValue&&)> set;
  std::function<FieldValue(const Component&)> get;
};

/// A static field of a class: one value shared by every instance, readable without one (the
/// playtests' `expect field CLASS.FIELD`). Scene files never set it.
struct StaticFieldInfo {
  std::string name;
  FieldType type = FieldType::Int;
  std::function<FieldValue()> get;
};

class ClassInfo {
 public:
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract classes
  std::vector<MethodInfo> methods;
  std::vector<FieldInfo> fields;
  std::vector<StaticFieldInfo> staticFields;

  const MethodInfo* findMethod(std::string_view n) const;
  const FieldInfo* findField(std::string_view n) const;
  const StaticFieldInfo* findStaticField(std::string_view n) const;
  bool isA(const ClassInfo& other) const;
};

/// Class registry for scene files and playtests.
void registerClass(const ClassInfo& info);
const ClassInfo* findClass(std::string_view name);
std::vector<const ClassInfo*> allClasses();

namespace detail {
template <class A>
constexpr ArgType argTypeOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgType::Bool;
  else if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>) return ArgType::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgType::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgType::String;
  else if constexpr (std::is_same_v<D, Vec2>) return ArgType::Vec2;
  else if constexpr (std::is_same_v<D, Vec3>) return ArgType::Vec3;
  else if constexpr (std::is_same_v<D, Color>) return ArgType::Color;
  else if constexpr (std::is_same_v<D, NodeRef> || std::is_same_v<D, Node*>) return ArgType::Node;
  else if constexpr (std::is_same_v<D, SpritePtr>) return ArgType::Sprite;
  else static_assert(sizeof(D) == 0, "unsupported argument type for a method called by name");
}

template <class A>
std::decay_t<A> argFrom(const Value& v, const ClassInfo& cls, std::string_view method) {
  using D = std::decay_t<A>;
  D out{};
  bool ok;
  if constexpr (std::is_enum_v<D>) {
    int i = 0;
    ok = convertValue(v, i);
    out = static_cast<D>(i);
  } else {
    ok = convertValue(v, out);
  }
  if (!ok)
    logOnce(cls.name + "." + std::string(method) + "#arg", LogLevel::Warning,
            cls.name + "." + std::string(method) + ": argument " + describeValue(v) + " does not fit; default used");
  return out;
}

template <class T> struct IsCompRef : std::false_type {};
template <class T> struct IsCompRef<CompRef<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using type = T; };

template <class F>
constexpr FieldType fieldTypeOf() {
  if constexpr (std::is_same_v<F, bool>) return FieldType::Bool;
  else if constexpr (std::is_same_v<F, int> || std::is_enum_v<F>) return FieldType::Int;
  else if constexpr (std::is_same_v<F, float>) return FieldType::Float;
  else if constexpr (std::is_same_v<F, std::string>) return FieldType::String;
  else if constexpr (std::is_same_v<F, Vec2>) return FieldType::Vec2;
  else if constexpr (std::is_same_v<F, Vec3>) return FieldType::Vec3;
  else if constexpr (std::is_same_v<F, Color>) return FieldType::Color;
  else if constexpr (std::is_same_v<F, NodeRef> || IsCompRef<F>::value) return FieldType::Node;
  else if constexpr (std::is_same_v<F, SpritePtr>) return FieldType::Sprite;
  else if constexpr (std::is_same_v<F, TexturePtr>) return FieldType::Texture;
  else if constexpr (std::is_same_v<F, ClipPtr>) return FieldType::Clip;
  else if constexpr (std::is_same_v<F, FontPtr>) return FieldType::Font;
  else if constexpr (std::is_same_v<F, PrefabPtr>) return FieldType::Prefab;
  else if constexpr (IsVector<F>::value) {
    using E = typename IsVector<F>::type;
    if constexpr (std::is_same_v<E, NodeRef> || IsCompRef<E>::value) return FieldType::NodeList;
    else if constexpr (std::is_same_v<E, SpritePtr>) return FieldType::SpriteList;
    else if constexpr (std::is_same_v<E, ClipPtr>) return FieldType::ClipList;
    else if constexpr (std::is_same_v<E, float>) return FieldType::FloatList;
    else if constexpr (std::is_same_v<E, int>) return FieldType::IntList;
    else if constexpr (std::is_same_v<E, std::string>) return FieldType::StringList;
    else if constexpr (std::is_same_v<E, Vec3>) return FieldType::Vec3List;
    else if constexpr (std::is_same_v<E, Color>) return FieldType::ColorList;
    else if constexpr (std::is_same_v<E, PrefabPtr>) return FieldType::PrefabList;
    else static_assert(sizeof(E) == 0, "unsupported list field type");
  } else static_assert(sizeof(F) == 0, "unsupported field type");
}

/// Storage type of a field inside FieldValue.
template <class F>
auto toStored(const F& v) {
  if constexpr (std::is_enum_v<F>) return static_cast<int>(v);
  else if constexpr (IsCompRef<F>::value) return v.node();
  else if constexpr (IsVector<F>::value && IsCompRef<typename IsVector<F>::type>::value) {
    std::vector<NodeRef> out;
    for (auto& e : v) out.push_back(e.node());
    return out;
  } else return v;
}

template <class F>
void fromStored(F& dst, FieldValue&& v) {
  using S = decltype(toStored(std::declval<F>()));
  if (S* p = std::get_if<S>(&v)) {
    if constexpr (std::is_enum_v<F>) dst = static_cast<F>(*p);
    else if constexpr (IsVector<F>::value && IsCompRef<typename IsVector<F>::type>::value) {
      dst.clear();
      for (auto& e : *p) dst.emplace_back(e);
    } else dst = F(std::move(*p));
  } else if constexpr (std::is_same_v<F, float>) {
    if (int* ip = std::get_if<int>(&v)) dst = static_cast<float>(*ip);
  }
}

template <class F>
std::string componentTypeOf() {
  if constexpr (IsCompRef<F>::value) return IsCompRef<F>::type::staticClassInfo().name;
  else if constexpr (IsVector<F>::value) {
    using E = typename IsVector<F>::type;
    if constexpr (IsCompRef<E>::value) return IsCompRef<E>::type::staticClassInfo().name;
    else return {};
  } else return {};
}
}  // namespace detail

template <class T>
class Reflect {
 public:
  explicit Reflect(ClassInfo& info) : info_(info) {}

  template <class F>
  Reflect& field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.type = detail::fieldTypeOf<F>();
    f.componentType = detail::componentTypeOf<F>();
    f.set = [member](Component& c, FieldValue&& v) { detail::fromStored(static_cast<T&>(c).*member, std::move(v)); };
    f.get = [member](const Component& c) { return FieldValue(detail::toStored(static_cast<const T&>(c).*member)); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A static data member (`&T::count`): read-only through reflection.
  template <class F>
  Reflect& staticField(const char* name, F* variable) {
    StaticFieldInfo f;
    f.name = name;
    f.type = detail::fieldTypeOf<F>();
    f.get = [variable] { return FieldValue(detail::toStored(*variable)); };
    info_.staticFields.push_back(std::move(f));
    return *this;
  }

  template <class R>
  Reflect& method(const char* name, R (T::*fn)()) {
    MethodInfo m;
    m.name = name;
    if constexpr (std::is_same_v<R, Routine>) {
      m.isRoutine = true;
      m.make = [fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); };
    } else {
      m.call = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

  template <class R, class A>
  Reflect& method(const char* name, R (T::*fn)(A)) {
    MethodInfo m;
    m.name = name;
    m.arg = detail::argTypeOf<A>();
    const ClassInfo* cls = &info_;
    std::string mname = name;
    if constexpr (std::is_same_v<R, Routine>) {
      m.isRoutine = true;
      m.make = [fn, cls, mname](Component& c, const Value& v) {
        return (static_cast<T&>(c).*fn)(detail::argFrom<A>(v, *cls, mname));
      };
    } else {
      m.call = [fn, cls, mname](Component& c, const Value& v) {
        (static_cast<T&>(c).*fn)(detail::argFrom<A>(v, *cls, mname));
      };
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  ClassInfo& info_;
};

template <class T, class Base>
ClassInfo buildClassInfo(const char* name) {
  ClassInfo ci;
  ci.name = name;
  ci.base = &Base::staticClassInfo();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    ci.factory = [] { return std::unique_ptr<Component>(new T()); };
  if constexpr (requires(Reflect<T>& r) { T::describe(r); }) {
    Reflect<T> r(ci);
    T::describe(r);
  }
  return ci;
}

}  // namespace gh

/// Declares a component class's reflection hooks; put it first in the class body.
#define GH_CLASS(T, Base)                                                          \
 public:                                                                           \
  static const ::gh::ClassInfo& staticClassInfo() {                                \
    static const ::gh::ClassInfo info = ::gh::buildClassInfo<T, Base>(#T);         \
    return info;                                                                   \
  }                                                                                \
  const ::gh::ClassInfo& classInfo() const override { return staticClassInfo(); } \
                                                                                   \
 private:

/// Makes a class known by name to scene files and playtests; put it in the class's .cpp.
#define GH_REGISTER(T) \
  [[maybe_unused]] static const bool gh_registered_##T = (::gh::registerClass(T::staticClassInfo()), true);
