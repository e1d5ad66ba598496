// The frame's list of draw commands, built from the scene tree: what a backend draws and what
// the frame-cost benchmark counts.
//
// Rules:
// - Every enabled camera on an active node makes one pass; passes go in increasing camera
//   depth (equal depths in scene order), so the highest depth is drawn last, on top.
// - A camera draws the scene its node belongs to, and only that scene: the pixel-art scene
//   loaded on top of a room has its own camera, which draws it over the room's.
// - The survivors' scene (nodes kept across scene loads: the sound manager, the advert
//   overlay) is drawn by its own camera if it has one; otherwise it is drawn last by the
//   topmost camera, after (above) that camera's own scene.
// - Within a scene, nodes are drawn in tree order (depth first, siblings in order; a parent
//   before its children), components in the order they were added. Inactive nodes and their
//   subtrees are skipped; a disabled canvas hides the UI below it; an unchecked toggle hides
//   its checkmark.
// - Then each pass is stably sorted by sorting order (sprite renderers, particle effects, line
//   meshes and mesh renderers have their own; UI takes its canvas's), the survivors' part on
//   its own.
// - A scene without a camera is not drawn.
// The topmost node under a screen point is the last command in this order whose rectangle
// the point's ray (through that pass's camera) hits.
#pragma once
#include <utility>
#include <vector>

#include "engine/components/draw_command.h"

namespace gh {

class Node;
class World;

class DrawList {
 public:
  /// Rebuilds the list from the world as it is now. With raycastOnly, only raycast-target UI
  /// images are listed (over their whole rectangles): the event system's hit list.
  void build(World& world, bool raycastOnly = false);
  void clear();
  /// A list of only these commands (indices into commands(), in increasing order), each in
  /// its camera's pass, with no pass clearing the screen: a part of a frame, for preparing its
  /// pictures a few at a time.
  DrawList only(const std::vector<size_t>& commandIndices) const;
  /// A command to change, in a copy of a frame's list drawn for what its drawing sets up.
  DrawCommand& commandAt(size_t index) { return commands_.at(index); }

  const std::vector<CameraPass>& passes() const { return passes_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  /// World-space points of Lines commands.
  const std::vector<Vec3>& points() const { return points_; }
  size_t size() const { return commands_.size(); }

  /// The node of the topmost quad under the screen point (pixels, origin bottom-left), or
  /// nullptr. With raycastTargetsOnly, only raycast-target images count.
  Node* topmostAt(Vec2 screen, Vec2 screenSize, bool raycastTargetsOnly = false) const;

 private:
  std::vector<CameraPass> passes_;
  std::vector<DrawCommand> commands_;
  std::vector<Vec3> points_;
  std::vector<DrawCommand> scratch_;  // commands per scene before they go to the passes
};

/// Builds a list of the world now and asks it for the topmost node (screen size of the
/// world's Screen). For tests and tools; the event system keeps its own list.
Node* topmostNodeAt(World& world, Vec2 screen, bool raycastTargetsOnly = false);

/// The world point at the centre of pixel (px, py), counted from the bottom-left of the
/// picture the node shows (its sprite renderer's sprite, its UI image's sprite or its mesh
/// quad's texture). False when the node shows no picture.
bool picturePixelToWorld(const Node& node, int px, int py, Vec3& out);

}  // namespace gh
