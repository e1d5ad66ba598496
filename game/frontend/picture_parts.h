// Small helpers for the story's characters, which are built from many picture parts: a part is
// a node whose picture is a sprite renderer or a UI image (a text label for the colour too).
//
// The menu, the monster and the map only ever do four things to a part: tint it (the frame
// fades set white with some alpha), switch its picture on or off without touching the node's
// children, swap its sprite (the lips), and read its colour back. Going through the class's
// reflection table ("color", "sprite") keeps this free of the renderer classes and writes
// exactly what a scene file would.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/value.h"

namespace gh {
class Node;
}

namespace gh::game {

/// Sets the colour of the node's picture (the first component with a "color" colour field).
/// False when the node is gone or shows nothing.
bool setPartColor(Node* part, Color c);
/// The colour of the node's picture; white when it shows nothing.
Color partColor(const Node* part);
/// White with that alpha: what every fade of the story paints.
inline bool setPartAlpha(Node* part, float alpha) { return setPartColor(part, Color(1, 1, 1, alpha)); }

/// The component that shows the node's sprite (the first with a "sprite" sprite field).
Component* partPicture(const Node* part);
/// Switches the node's picture on or off; the node and its children stay as they are.
void setPartShown(Node* part, bool shown);
/// Puts another sprite on the node's picture.
void setPartSprite(Node* part, const SpritePtr& sprite);

/// The pixels of a sprite as a texture of their own (the whole texture when the sprite covers
/// it). Null for a null sprite.
TexturePtr spritePixels(const SpritePtr& sprite);

}  // namespace gh::game
