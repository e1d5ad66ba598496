// Small pieces the grown-ups' screens are built from in code: pictures, texts, buttons bound
// to a method by name, and the behaviour that keeps a screen layer in front of the camera.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/value.h"
#include "game/ui/screen_layer.h"

namespace gh {
class Image;
class Text;
}  // namespace gh

namespace gh::game {

/// Ink, the game's outline colour, for text on light panels.
inline constexpr Color kCornerInk{0x5A / 255.0f, 0x3D / 255.0f, 0x6B / 255.0f, 1};

/// A child at `position` showing `sprite`, whose click calls `method` (with `argument`) on
/// `receiver`.
Node* addButton(Node* parent, const std::string& name, Vec3 position, const char* sprite, float width, float height,
                Node* receiver, const char* method, Value argument = {});

/// Keeps its node, a screen layer's root, in front of the main camera every frame and stretches
/// its child "Backdrop" over the whole screen. A `pinned` child keeps its distance (`pinInset`,
/// UI units) from the screen's top-left corner, or top-right with `pinRight`, whatever the
/// screen's shape, also after the window changes size.
class ScreenLayerFollower : public Behaviour {
  GH_CLASS(ScreenLayerFollower, Behaviour)
 public:
  static void describe(Reflect<ScreenLayerFollower>& r);
  void lateUpdate() override;

  NodeRef pinned;
  Vec2 pinInset;
  bool pinRight = false;
};

/// A new screen layer root on the scene of `host` (a canvas sorted at `sortingOrder`) with a
/// full-screen "Backdrop" of `tint` that takes every touch.
Node* createScreenLayer(Component& host, const std::string& name, int sortingOrder, Color tint);

}  // namespace gh::game
