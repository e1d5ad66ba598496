// Small helpers over scene nodes that the room controllers and their drag handlers share:
// the picture of a node (its UI image, else its sprite renderer), pulses, the pointer in world
// space, colliders, effects and sounds by path. They tolerate missing nodes and components,
// since a scene that lacks a node should lose that detail, not stop the room.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/value.h"
#include "engine/core/world.h"

namespace gh {
class BoxCollider2D;
class Image;
class ParticleEffect;
}  // namespace gh

namespace gh::game::room {

/// The node of the main camera (where the room controller lives), or nullptr.
Node* mainCameraNode(World& world);
/// The component T on the main camera node, else the first one in the scene, or nullptr.
template <class T>
T* onMainCamera(World& world) {
  if (Node* cam = mainCameraNode(world))
    if (T* t = cam->getComponent<T>()) return t;
  return world.findObjectOfType<T>();
}

// --- pictures ---
Image* image(Node* n);
/// Colour of the node's UI image (else of its sprite renderer); white when it has none.
Color colorOf(const Node* n);
void setColor(Node* n, Color c);
SpritePtr spriteOf(const Node* n);
void setSprite(Node* n, SpritePtr sprite);
/// Whether the node's UI image catches pointer input.
void setCatchesInput(Node* n, bool on);
/// Switches the node's UI image on or off (drawn and hit, or neither).
void setImageEnabled(Node* n, bool on);

// --- hierarchy and buttons ---
/// The child of `parent` that is `n` or holds it (a pressed button's slot), or nullptr.
Node* childHolding(Node* parent, Node* n);
/// Every child's button of `parent` takes presses or not.
void setButtonsInteractable(Node* parent, bool on);
/// Switches the node's button on or off.
void setButtonEnabled(Node* n, bool on);
/// Offers the node to be pressed: its button on and a one-second pulse to factor × unit scale.
void offer(Node* n, float factor);
/// Ends the offer: its button off, its pulse paused, back to unit scale.
void endOffer(Node* n);

// --- motion ---
/// A scale tween to factor × unit scale, linear, back and forth for ever.
void pulse(Node* n, float factor, float seconds);
/// Distance in x and y only.
float distance2D(Vec3 a, Vec3 b);
/// A screen point (pixels, z 0) in world coordinates through the main camera, z set to 0.
Vec3 screenToWorld2D(World& world, Vec2 screen);
/// Puts the node at the pointer's world point (z 0).
void followPointer(Node& n, Vec2 screen);
/// Whether a finger (or the left mouse button) is on the screen now.
bool pointerOnScreen(World& world);
/// The primary pointer's world point (z 0).
Vec3 pointerWorld(World& world);

// --- physics ---
BoxCollider2D* collider(Node* n);
void setColliderEnabled(Node* n, bool on);

// --- effects and sounds ---
ParticleEffect* particle(Node* n);
/// Puts the effect's node at the point's x and y (z 0) and plays it.
void playEffectAt(ParticleEffect* effect, Vec3 at);
/// An effect sound by resource path through the sound manager.
void playSound(std::string_view path);
/// A sprite by resource path through the world's resources (null when it names nothing).
SpritePtr sprite(World& world, std::string_view path);
/// The picture made small for an item slot (the full picture is not kept for it); it keeps
/// the picture's path. For full-screen backdrops, which a list shows several of at once.
SpritePtr slotThumbnail(World& world, std::string_view path);
/// Every sprite of a folder, in natural order of names (empty when there is none).
std::vector<SpritePtr> sprites(World& world, std::string_view folder);

}  // namespace gh::game::room
