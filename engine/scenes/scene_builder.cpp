// Building scenes and prefab instances from their descriptions.
#include "engine/scenes/scene_builder.h"

#include "engine/anim/animator.h"
#include "engine/components/button.h"
#include "engine/components/toggle.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {

namespace {

// Building happens in two passes. The first walks the description tree through buildNode, which
// creates children and has addComponent set plain fields, while node references and bindings only
// join a queue. The second, resolve, works through that queue and looks each path up in the scope
// of the file that wrote it, so a path may name a node created later. Queue entries hold bare
// pointers into the descriptions, which must stay in place until resolve has run.
const std::string& fileNameOf(const NodeDesc& d) {
  // An unnamed prefab instance goes by its prefab root's name.
  if (d.prefab && !d.hasName) return d.prefab->root.name;
  return d.name;
}

const char* argTypeName(ArgType t) {
  switch (t) {
    case ArgType::None: return "nothing";
    case ArgType::Bool: return "a bool";
    case ArgType::Int: return "an int";
    case ArgType::Float: return "a float";
    case ArgType::String: return "a string";
    case ArgType::Vec2: return "a Vec2";
    case ArgType::Vec3: return "a Vec3";
    case ArgType::Color: return "a colour";
    case ArgType::Node: return "a node";
    case ArgType::Sprite: return "a sprite";
  }
  return "?";
}

// Tries the conversion on a throwaway local and keeps only whether it worked; the argument itself
// is not changed.
bool argFits(ArgType t, const Value& v) {
  switch (t) {
    case ArgType::None: return true;  // an argument a method does not take is not passed on
    case ArgType::Bool: { bool x; return convertValue(v, x); }
    case ArgType::Int: { int x; return convertValue(v, x); }
    case ArgType::Float: { float x; return convertValue(v, x); }
    case ArgType::String: { std::string x; return convertValue(v, x); }
    case ArgType::Vec2: { Vec2 x; return convertValue(v, x); }
    case ArgType::Vec3: { Vec3 x; return convertValue(v, x); }
    case ArgType::Color: { Color x; return convertValue(v, x); }
    case ArgType::Node: { NodeRef x; return convertValue(v, x); }
    case ArgType::Sprite: { SpritePtr x; return convertValue(v, x); }
  }
  return false;
}

}  // namespace

// Scopes are only appended and are named by index, so a queued index stays right while nested
// prefabs add more: a scene's scope may be 0 and the first prefab inside it 1.
size_t SceneBuilder::newScope(PathRoots roots) {
  scopes_.push_back(std::move(roots));
  return scopes_.size() - 1;
}

void SceneBuilder::buildScene(const SceneDesc& desc, Scene& scene) {
  world_.beginLoad();
  std::vector<Node*> roots;
  roots.reserve(desc.roots.size());
  PathRoots names;
  // All roots are created before any is filled, so the scope lists every one of them by the time
  // paths are looked up.
  for (const NodeDesc& d : desc.roots) {
    Node* n = scene.createRoot(fileNameOf(d));
    roots.push_back(n);
    names.emplace_back(n->name(), n);
  }
  size_t scope = newScope(std::move(names));
  for (size_t i = 0; i < roots.size(); ++i) buildNode(desc.roots[i], roots[i], scope, desc.file);
  resolve();
  world_.endLoad();
}

Node* SceneBuilder::buildPrefab(const PrefabPtr& prefab, Node* parent, Scene* scene) {
  // Returns before beginLoad, so an early exit leaves no load open. When both places are given,
  // parent wins.
  if (!prefab || (!parent && !scene)) return nullptr;
  world_.beginLoad();
  // A bare instance with no name or overrides: buildNode takes its prefab branch and leaves the
  // root as the prefab describes it.
  NodeDesc inst;
  inst.prefab = prefab;
  const std::string& name = prefab->root.name;
  Node* n = parent ? parent->createChild(name) : scene->createRoot(name);
  // Empty because inst has no references of its own; those of the prefab use the scope buildNode
  // opens for it.
  size_t scope = newScope({});
  buildNode(inst, n, scope, prefab->file);
  resolve();
  world_.endLoad();
  return n;
}

// An unset part is left alone, so an instance that gives only a position keeps the prefab's
// rotation and scale.
void SceneBuilder::applyTransform(const NodeDesc& d, Node* n) {
  if (d.position) n->setLocalPosition(*d.position);
  if (d.rotation) n->setLocalEuler(*d.rotation);
  if (d.scale) n->setLocalScale(*d.scale);
}

void SceneBuilder::buildNode(const NodeDesc& d, Node* n, size_t scope, const std::string& file) {
  if (d.prefab) {
    // The prefab's own references are resolved within the prefab, from its root by the name
    // its file gives it, whatever this instance is called.
    const Prefab& p = *d.prefab;
    size_t inner = newScope({{p.root.name, n}});
    buildNode(p.root, n, inner, p.file);
    // The inner call has given the node the prefab's name. With a prefab root "Enemy" and an
    // instance "Boss", the node is created as "Boss", renamed "Enemy" by the inner call and "Boss"
    // again here.
    if (d.hasName) n->setName(d.name);
    if (d.tag) n->setTag(*d.tag);
    applyTransform(d, n);
    // These fields were written in the file that places the instance, so their paths use the outer
    // scope and problems name the outer file.
    for (const ComponentDesc& cd : d.components) addComponent(cd, n, scope, file, true);
  } else {
    if (n->name() != d.name) n->setName(d.name);
    if (d.tag) n->setTag(*d.tag);
    applyTransform(d, n);
    for (const ComponentDesc& cd : d.components) addComponent(cd, n, scope, file, false);
  }
  for (const NodeDesc& c : d.children) buildNode(c, n->createChild(fileNameOf(c)), scope, file);
  // On an instance the prefab root's own flag was applied in the inner call, so this one has the
  // last word.
  if (d.active) n->setActive(*d.active);
}

void SceneBuilder::addComponent(const ComponentDesc& cd, Node* n, size_t scope, const std::string& file,
                                bool reuseExisting) {
  Component* c = nullptr;
  // Classes are compared by identity, so a derived class does not match. The first match is taken:
  // two entries of one class on an instance both write to the same component.
  if (reuseExisting) {
    // On a prefab instance, a component the prefab root already has gets these fields.
    for (auto& existing : n->components())
      if (&existing->classInfo() == cd.cls) {
        c = existing.get();
        break;
      }
  }
  if (!c) c = n->attach(cd.cls->factory());
  for (const FieldAssign& f : cd.fields) f.field->set(*c, FieldValue(f.value));
  // Exactly one of ref and binding is set in an entry, and resolve chooses by that. The file is
  // kept by address too, so callers must pass a string that outlives the queue.
  for (const RefAssign& r : cd.refs) pending_.push_back({c, &r, nullptr, n, scope, &file});
  for (const BindingDesc& b : cd.bindings) pending_.push_back({c, nullptr, &b, n, scope, &file});
  if (cd.hasController)
    if (auto* a = dynamic_cast<Animator*>(c)) a->setController(cd.controller);
}

// Goes in queue order. A prefab's references were queued before those its instance sets on the
// same component, so the instance's value is written last and stays.
void SceneBuilder::resolve() {
  for (const Pending& p : pending_) {
    if (p.ref) resolveRef(p);
    else resolveBinding(p);
  }
  pending_.clear();
}

void SceneBuilder::resolveRef(const Pending& p) {
  const RefAssign& r = *p.ref;
  std::vector<NodeRef> found;
  found.reserve(r.paths.size());
  // where runs parallel to paths and needs an entry for each. An empty path means none on purpose
  // and is not reported.
  for (size_t i = 0; i < r.paths.size(); ++i) {
    const std::string& path = r.paths[i];
    Node* t = path.empty() ? nullptr : findByPath(path, p.owner, scopes_[p.scope]);
    if (!path.empty() && !t) {
      report_.addIn(*p.file, r.where[i], "no node at \"" + path + "\"");
    } else if (t && !r.field->componentType.empty() && !t->findComponentByClass(r.field->componentType)) {
      // Only reported: the node is still stored in the field.
      report_.addIn(*p.file, r.where[i], "node \"" + path + "\" has no " + r.field->componentType);
    }
    // A list keeps an empty entry where a reference failed, so the others keep their indices.
    found.emplace_back(t);
  }
  if (r.list) r.field->set(*p.component, FieldValue(std::move(found)));
  else r.field->set(*p.component, FieldValue(found.empty() ? NodeRef() : found[0]));
}

// Only a missing target drops the binding. A missing argument node, an unknown method or an unfit
// argument is reported, and the binding is still added.
void SceneBuilder::resolveBinding(const Pending& p) {
  const BindingDesc& b = *p.binding;
  Node* target = findByPath(b.target, p.owner, scopes_[p.scope]);
  if (!target) {
    report_.addIn(*p.file, jsonChild(b.where, "target"), "no node at \"" + b.target + "\"");
    return;
  }
  Value arg = b.arg;
  if (b.hasArgNode) {
    Node* an = findByPath(b.argNode, p.owner, scopes_[p.scope]);
    if (!an) report_.addIn(*p.file, jsonChild(jsonChild(b.where, "arg"), "node"), "no node at \"" + b.argNode + "\"");
    arg = NodeRef(an);
  }
  // A toggle's binding without an argument hands the method the toggle's new state (a bool).
  bool statePassed = dynamic_cast<Toggle*>(p.component) && std::holds_alternative<std::monostate>(arg);
  // The first behaviour in component order that has the method decides which signature the
  // argument is checked against.
  const MethodInfo* m = nullptr;
  for (auto& c : target->components())
    if (c->isBehaviour())
      if ((m = c->classInfo().findMethod(b.method))) break;
  if (!m) {
    report_.addIn(*p.file, jsonChild(b.where, "method"),
                  "no behaviour on \"" + b.target + "\" has a method \"" + b.method + "\"");
  } else if (!argFits(m->arg, statePassed ? Value(true) : arg)) {
    report_.addIn(*p.file, jsonChild(b.where, "arg"),
                  b.method + " takes " + argTypeName(m->arg) + ", the binding gives " + describeValue(arg));
  }
  // The binding carries the method's name, not m. arg is moved only here, after the report above
  // has described it.
  Button::ClickBinding cb{NodeRef(target), b.method, std::move(arg)};
  if (auto* button = dynamic_cast<Button*>(p.component)) button->addBinding(std::move(cb));
  else if (auto* toggle = dynamic_cast<Toggle*>(p.component)) toggle->addBinding(std::move(cb));
}

}  // namespace gh
