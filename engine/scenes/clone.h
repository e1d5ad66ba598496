// Copies of nodes that already exist in a scene: a template node (often inactive) copied as
// many times as the game needs, with its components, their fields and its children.
//
// Fields and button bindings that point into the original's subtree point into the copy's;
// references to nodes outside it are kept as they are. As in a scene load, awake and
// onEnable of the copy's behaviours run once the whole copy exists with its fields set.
#pragma once

namespace gh {

class Node;

/// A copy of original as the last child of parent (nullptr: a root of original's scene),
/// with the original's local transform, name and active flag. Null when original is null.
Node* cloneNode(const Node* original, Node* parent);

}  // namespace gh
