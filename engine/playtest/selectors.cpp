// Playtest selectors: the node a selector names now, walked from its start, and the point
// on the screen where a player would touch it.
#include <algorithm>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/draw_list.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/playtest/runner_impl.h"
#include "engine/playtest/values.h"

namespace gh::playtest {

// Returns null when there is none. A component's enabled state is not looked at here, and one that
// is being destroyed is passed over along with its node. The callback returns false to stop the
// walk at the first hit.
Component* firstLive(World& w, const std::string& cls) {
  Component* found = nullptr;
  w.forEachNode(
      [&](Node& n) {
        if (n.isDestroying()) return true;
        Component* c = n.findComponentByClass(cls);
        if (c && !c->isDestroying()) found = c;
        return found == nullptr;
      },
      false);
  return found;
}

namespace {

Node* byTag(World& w, const Selector& s, std::string& why) {
  Node* n = nullptr;
  w.forEachNode([&](Node& x) {
    if (!x.isDestroying() && x.tag() == s.name) n = &x;
    return n == nullptr;
  });
  if (!n) why = "no node is tagged \"" + s.name + "\"";
  return n;
}

Node* byClass(World& w, const Selector& s, std::string& why) {
  Component* c = firstLive(w, s.name);
  if (!c) why = "no live behaviour of class " + s.name;
  return c ? c->node() : nullptr;
}

// Reads the field's present value through reflection on the first live component of the class, so
// a changed field leads to another node the next time.
Node* byClassField(World& w, const Selector& s, std::string& why) {
  Component* c = firstLive(w, s.name);
  if (!c) return why = "no live behaviour of class " + s.name, nullptr;
  const FieldInfo* f = c->classInfo().findField(s.field);
  if (!f) return why = s.name + " has no field " + s.field, nullptr;
  FieldValue v = f->get(*c);
  Node* n = nullptr;
  // With an index the field must be a list; without one it must be a single node reference. A list
  // written without an index therefore ends in "is not a node field".
  if (s.fieldIndex >= 0) {
    auto* list = std::get_if<std::vector<NodeRef>>(&v);
    if (!list) return why = s.name + "." + s.field + " is not a list of nodes", nullptr;
    if (s.fieldIndex >= static_cast<int>(list->size()))
      return why = s.name + "." + s.field + " has " + std::to_string(list->size()) + " entries, not [" +
                   std::to_string(s.fieldIndex) + "]",
             nullptr;
    n = (*list)[static_cast<size_t>(s.fieldIndex)].get();
  } else if (auto* r = std::get_if<NodeRef>(&v)) {
    n = r->get();
  } else {
    return why = s.name + "." + s.field + " is not a node field", nullptr;
  }
  // The field or entry exists but its reference is null, which gets its own message so that it is
  // not mistaken for a wrong name or index.
  if (!n) why = s.name + "." + s.field + (s.fieldIndex >= 0 ? "[" + std::to_string(s.fieldIndex) + "]" : "") + " holds no node";
  return n;
}

Node* byRoot(World& w, const Selector& s, std::string& why) {
  std::vector<Scene*> scenes = w.scenes();
  // The persistent scene goes last, so a root of the same name in another scene is found first.
  scenes.push_back(w.persistentScene());
  for (Scene* sc : scenes)
    if (Node* n = sc->findRoot(s.name)) return n;
  why = "no scene root is named \"" + s.name + "\"";
  return nullptr;
}

Node* byButton(World& w, const Selector& s, std::string& why) {
  Node* n = nullptr;
  w.forEachNode(
      [&](Node& x) {
        if (x.isDestroying()) return true;
        for (auto* b : x.getComponents<Button>()) {
          if (!b->enabled()) continue;
          for (auto& bind : b->bindings())
            if (bind.method == s.name && (!s.hasArg || argMatches(bind.arg, s.arg))) {
              n = &x;
              return false;
            }
        }
        return true;
      },
      false);
  if (!n) why = "no active button calls " + s.name + (s.hasArg ? "(" + s.arg + ")" : "");
  return n;
}

Node* start(World& w, const Selector& s, std::string& why) {
  switch (s.start) {
    case Selector::Start::Tag: return byTag(w, s, why);
    case Selector::Start::Class: return byClass(w, s, why);
    case Selector::Start::ClassField: return byClassField(w, s, why);
    case Selector::Start::Root: return byRoot(w, s, why);
    case Selector::Start::Button: return byButton(w, s, why);
  }
  return nullptr;
}

}  // namespace

// Walks from the start node one step at a time and returns null at the first step that fails, with
// why set. Nothing is cached, so the same selector can give another node later.
Node* Runner::Impl::resolve(const Selector& s, std::string& why) {
  Node* n = start(world(), s, why);
  if (!n) return nullptr;
  // walked is the path covered so far, for messages. A root selector begins with a slash, so the
  // search starts at 1: "/Canvas/Panel" gives "/Canvas", not an empty string.
  std::string walked = s.text.substr(0, s.text.find('/', s.start == Selector::Start::Root ? 1 : 0));
  for (auto& st : s.steps) {
    Node* next = nullptr;
    if (st.kind == Selector::Step::Kind::Parent) {
      next = n->parent();
      if (!next) why = walked + " has no parent";
      walked += "/..";
    } else if (st.kind == Selector::Step::Kind::Index) {
      next = n->child(static_cast<size_t>(st.index));
      // The message is built before walked grows, so it names the node that lacked the child: for
      // "BedRoom.objectsParent/[0]/[3]" it can read "BedRoom.objectsParent/[0] has 2 children, no
      // [3]".
      if (!next) why = walked + " has " + std::to_string(n->childCount()) + " children, no [" + std::to_string(st.index) + "]";
      walked += "/[" + std::to_string(st.index) + "]";
    } else {
      next = n->findChild(st.name);
      if (!next) why = walked + " has no child named \"" + st.name + "\"";
      walked += "/" + st.name;
    }
    if (!next) return nullptr;
    n = next;
  }
  return n;
}

// Gives selectors instead of nodes, so each entry is looked up when it is used. The results are
// appended to out, which is not cleared. An entry without a node still gets a selector and fails
// when resolved.
bool Runner::Impl::listSelectors(const Selector& s, std::vector<Selector>& out, std::string& why) {
  Component* c = firstLive(world(), s.name);
  if (!c) return why = "no live behaviour of class " + s.name, false;
  const FieldInfo* f = c->classInfo().findField(s.field);
  if (!f) return why = s.name + " has no field " + s.field, false;
  FieldValue v = f->get(*c);
  auto* list = std::get_if<std::vector<NodeRef>>(&v);
  if (!list) return why = s.name + "." + s.field + " is not a list of nodes", false;
  // An empty list counts as a failure, so a command over it cannot pass by doing nothing.
  if (list->empty()) return why = s.name + "." + s.field + " is empty", false;
  for (size_t k = 0; k < list->size(); ++k) {
    Selector one = s;
    one.fieldIndex = static_cast<int>(k);
    one.text = s.text + "[" + std::to_string(k) + "]";
    out.push_back(std::move(one));
  }
  return true;
}

bool Runner::Impl::pointOf(const Selector& s, Vec2& out, std::string& why) {
  Node* n = resolve(s, why);
  if (!n) return false;
  Vec3 world = n->position();
  // world starts as the node's own position and is replaced when the selector asks for a pixel.
  // The && keeps picturePixelToWorld from being called otherwise.
  if (s.hasPixel && !picturePixelToWorld(*n, s.pixelX, s.pixelY, world)) {
    why = s.text + " shows no picture to pick pixel " + std::to_string(s.pixelX) + "," + std::to_string(s.pixelY) + " of";
    return false;
  }
  const Camera* cam = cameraFor(*n);
  if (!cam) {
    why = "no camera shows " + s.text + " (no main camera, and none in its scene)";
    return false;
  }
  Vec3 sp = cam->worldToScreen(world);
  out = {sp.x, sp.y};
  return true;
}

// The main camera when it is in the node's scene (or the node is in the survivors' scene,
// drawn by the topmost camera); otherwise the first enabled camera of the node's own scene —
// a room whose camera handed the main role away (retagged) still shows its UI through it.
const Camera* Runner::Impl::cameraFor(const Node& n) {
  Camera* main = mainCamera(world());
  if (main && (main->node()->scene() == n.scene() || n.scene() == world().persistentScene())) return main;
  if (Scene* sc = n.scene())
    for (auto& r : sc->roots()) {
      // A fresh vector for each root keeps the search in root order: the first enabled camera
      // under the earliest root is chosen.
      std::vector<Camera*> cams;
      r->getComponentsInChildren<Camera>(cams);
      for (Camera* c : cams)
        if (c->enabled()) return c;
    }
  // Falls back to the main camera even though it is in another scene. It may be null, which
  // pointOf reports.
  return main;
}

}  // namespace gh::playtest
