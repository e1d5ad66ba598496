// The class registry and reflection lookups.
#include "engine/core/reflect.h"

#include <map>

namespace gh {

// Searches from the derived class to its bases, so a redeclared name hides the base entry. The
// pointer refers into the class's own vector and lasts only while that is unchanged.
const MethodInfo* ClassInfo::findMethod(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& m : c->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const FieldInfo* ClassInfo::findField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const StaticFieldInfo* ClassInfo::findStaticField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& f : c->staticFields)
      if (f.name == n) return &f;
  return nullptr;
}

// A class counts as being itself.
bool ClassInfo::isA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other || c->name == other.name) return true;
  return false;
}

namespace {
// Built on first use, because GH_REGISTER runs during static initialization, whose order across
// source files is not fixed. The transparent comparator allows lookup by string_view without
// making a string.
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
  static std::map<std::string, const ClassInfo*, std::less<>> r;
  return r;
}
}  // namespace

// Keeps only the address, so info must outlive the registry. A repeated name replaces the earlier
// entry.
void registerClass(const ClassInfo& info) { registry()[info.name] = &info; }

const ClassInfo* findClass(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

// Ordered by class name, as the map is, not by registration.
std::vector<const ClassInfo*> allClasses() {
  std::vector<const ClassInfo*> out;
  for (auto& [k, v] : registry()) out.push_back(v);
  return out;
}

}  // namespace gh
