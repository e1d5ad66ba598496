// Resolving node paths.
#include "engine/scenes/node_path.h"

#include <charconv>

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace gh {

namespace {

// Follows a slash-separated path one step at a time from a start node. A path beginning with "."
// or ".." as its first step starts at from; otherwise the first step picks one of the roots, by
// name or by index, and stepFrom takes the rest. A null from a step ends the walk and is the
// result.
bool indexStep(std::string_view part, size_t& index) {
  if (part.size() < 3 || part.front() != '[' || part.back() != ']') return false;
  std::string_view digits = part.substr(1, part.size() - 2);
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Both tests are needed: an overflowing number sets ec, while "[1x]" parses 1 and stops before
  // the end. Such a part is then matched as a plain name.
  return ec == std::errc() && p == digits.data() + digits.size();
}

Node* stepFrom(Node* n, std::string_view part) {
  // An empty part stays in place, so "A//B" and "A/" read as "A/B" and "A".
  if (part == "." || part.empty()) return n;
  if (part == "..") return n->parent();
  size_t i = 0;
  if (indexStep(part, i)) return n->child(i);
  for (size_t k = 0; k < n->childCount(); ++k)
    if (n->child(k)->name() == part) return n->child(k);
  return nullptr;
}

}  // namespace

Node* findByPath(std::string_view path, Node* from, const PathRoots& roots) {
  if (path.empty()) return nullptr;
  bool relative = path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
  Node* n = nullptr;
  size_t pos = 0;
  if (relative) {
    // pos stays 0, so the loop itself handles the leading "." or "..". A null from gives null.
    n = from;
  } else {
    if (path.front() == '/') path.remove_prefix(1);  // "/Canvas/Panel" reads as "Canvas/Panel"
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    size_t i = 0;
    if (indexStep(first, i)) {
      n = i < roots.size() ? roots[i].second : nullptr;
    } else {
      for (auto& [name, node] : roots)
        if (name == first) { n = node; break; }
    }
    pos = slash == std::string_view::npos ? path.size() : slash + 1;
  }
  while (n && pos < path.size()) {
    size_t slash = path.find('/', pos);
    std::string_view part = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    n = stepFrom(n, part);
    pos = slash == std::string_view::npos ? path.size() : slash + 1;
  }
  return n;
}

Node* findByPath(const Scene& scene, std::string_view path, Node* from) {
  PathRoots roots;
  roots.reserve(scene.rootCount());
  for (auto& r : scene.roots())
    if (!r->isDestroying()) roots.emplace_back(r->name(), r.get());
  return findByPath(path, from, roots);
}

}  // namespace gh
