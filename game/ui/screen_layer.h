// Screen layers: UI that code builds on top of whatever scene is showing (the house adverts,
// the grown-up check). A layer is a canvas root that stands in front of the main camera every
// frame, at the size that fills its view, so one UI unit is one pixel of the 1920 x 1080
// design in every scene, whatever the camera's position or zoom.
#pragma once
#include <string>

#include "engine/core/math.h"

namespace gh {
class Image;
class Node;
class Text;
class World;
}  // namespace gh

namespace gh::game {

/// UI units per world unit on a screen layer, before the camera's zoom.
inline constexpr float kScreenLayerScale = 0.01f;
/// Half the design height in UI units.
inline constexpr float kScreenLayerHalfHeight = 540;

/// Places `root` in front of the main camera, turned and scaled with it; returns the screen's
/// width in UI units (1920 at 16:9, 1440 at 4:3), or 0 when there is no main camera.
float followMainCamera(Node& root, World& world);

/// A picture on a layer's node: the sprite at that resource path, at that size, catching
/// touches or not.
Image* addPicture(Node* n, const char* sprite, float width, float height, bool catchesInput);
/// The grown-ups' panel on a layer's root: a dimmed "Backdrop" the width of the design that
/// takes every touch (stretch it to the screen each frame), and a "Panel" of that size that
/// pops in with a small grow, small enough that a tap while it grows still lands. Returns the
/// panel.
Node* addPoppingPanel(Node* root, float width, float height);
/// A text label on a layer's node, in a box of that size.
Text* addLabel(Node* n, const std::string& text, float width, float height, float size, Color colour);

}  // namespace gh::game
