// Node paths, as scene files write node references:
//   "Canvas/Panel/Tick"  from a root: the first name is a root node of the scene (or the root
//                        of the prefab the reference is written in), then child names;
//                        a leading "/" may stand before it ("/Main Camera");
//   "./Eyes", "../X"     relative to the node that carries the component (or button);
//   "[2]"                a step by child index ("Canvas/[0]/[2]", "./[1]");
//   "." and ".."         the node itself, its parent.
// Names are matched exactly; the first child of that name wins.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gh {

class Node;
class Scene;

/// The roots a path may start from, each with the name the file knows it by (a prefab's root
/// keeps its file name for its own references, whatever its instance is called).
using PathRoots = std::vector<std::pair<std::string, Node*>>;

/// The node a path names, or nullptr.
Node* findByPath(std::string_view path, Node* from, const PathRoots& roots);
/// From the roots of a scene (absolute paths only, or relative to `from` when given).
Node* findByPath(const Scene& scene, std::string_view path, Node* from = nullptr);

}  // namespace gh
