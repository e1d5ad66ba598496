// Node helpers of the rooms.
#include "game/rooms/common/room_nodes.h"

#include <cmath>
#include <string>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_services.h"

namespace gh::game::room {

// Gives the room code null-tolerant access to nodes, their pictures, buttons, colliders and
// effects, and to the pointer in world space. Picture helpers look for a UI image first and fall
// back to a sprite renderer, so reading and writing reach the same component. Pointer helpers
// share one conversion through the main camera, which flattens the result to z 0. Sprites come
// from the world's resources, and nothing is kept here between calls.
Node* mainCameraNode(World& world) {
  Camera* c = mainCamera(world);
  return c ? c->node() : nullptr;
}

Image* image(Node* n) { return n ? n->getComponent<Image>() : nullptr; }

Color colorOf(const Node* n) {
  if (!n) return Color::white();
  if (auto* i = n->getComponent<Image>()) return i->color;
  if (auto* s = n->getComponent<SpriteRenderer>()) return s->color;
  return Color::white();
}

void setColor(Node* n, Color c) {
  if (!n) return;
  if (auto* i = n->getComponent<Image>()) i->color = c;
  else if (auto* s = n->getComponent<SpriteRenderer>()) s->color = c;
}

SpritePtr spriteOf(const Node* n) {
  if (!n) return nullptr;
  if (auto* i = n->getComponent<Image>()) return i->sprite;
  if (auto* s = n->getComponent<SpriteRenderer>()) return s->sprite;
  return nullptr;
}

void setSprite(Node* n, SpritePtr sprite) {
  if (!n) return;
  // Only one branch runs, so the sprite is moved from at most once.
  if (auto* i = n->getComponent<Image>()) i->sprite = std::move(sprite);
  else if (auto* s = n->getComponent<SpriteRenderer>()) s->sprite = std::move(sprite);
}

void setCatchesInput(Node* n, bool on) {
  if (Image* i = image(n)) i->raycastTarget = on;
}

void setImageEnabled(Node* n, bool on) {
  if (Image* i = image(n)) i->setEnabled(on);
}

Node* childHolding(Node* parent, Node* n) {
  // For a button inside a slot under parent, the first step sees the slot as the button's parent
  // and climbs; the second finds parent above the slot and returns the slot. Passing parent itself
  // gives nullptr. Without the check on parent, a root node would match a null parent.
  for (; n && parent; n = n->parent())
    if (n->parent() == parent) return n;
  return nullptr;
}

void setButtonsInteractable(Node* parent, bool on) {
  if (!parent) return;
  // Looks at direct children only; a button deeper down keeps its state.
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (Button* b = parent->child(i)->getComponent<Button>()) b->interactable = on;
}

void setButtonEnabled(Node* n, bool on) {
  if (Button* b = n ? n->getComponent<Button>() : nullptr) b->setEnabled(on);
}

void offer(Node* n, float factor) {
  setButtonEnabled(n, true);
  pulse(n, factor, 1);
}

void endOffer(Node* n) {
  if (!n) return;
  setButtonEnabled(n, false);
  tween::pause(n);
  // Set after the pause, because a paused pulse leaves the node at whatever scale it had reached.
  n->setLocalScale(Vec3::one());
}

void pulse(Node* n, float factor, float seconds) {
  if (!n) return;
  // The target is absolute, not relative to the current scale: factor 1.2 aims at 1.2 on every
  // axis.
  tween::scaleTo(n, {{"scale", Vec3::one() * factor}, {"time", seconds}, {"easetype", "linear"}, {"looptype", "pingPong"}});
}

// Points (0, 0, 9) and (3, 4, 0) are 5 apart, as z is left out.
float distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Vec3 screenToWorld2D(World& world, Vec2 screen) {
  Vec3 w = screenToWorldPoint(world, Vec3{screen.x, screen.y, 0});
  // The camera's own depth is dropped, so nodes placed here stay on the z 0 plane.
  return {w.x, w.y, 0};
}

void followPointer(Node& n, Vec2 screen) {
  World* w = n.world();
  if (!w) return;
  n.setPosition(screenToWorld2D(*w, screen));
}

bool pointerOnScreen(World& world) {
  const InputState& in = world.service<InputState>();
  // A finger lifted in this frame is still listed (phase Ended) but no longer touches.
  for (const Touch& t : in.touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  // Reached when no listed touch is still down, which leaves the held pointer to decide.
  return in.pointerHeld();
}

Vec3 pointerWorld(World& world) { return screenToWorld2D(world, world.service<InputState>().pointerPosition()); }

BoxCollider2D* collider(Node* n) { return n ? n->getComponent<BoxCollider2D>() : nullptr; }

void setColliderEnabled(Node* n, bool on) {
  if (BoxCollider2D* c = collider(n)) c->setEnabled(on);
}

ParticleEffect* particle(Node* n) { return n ? n->getComponent<ParticleEffect>() : nullptr; }

void playEffectAt(ParticleEffect* effect, Vec3 at) {
  if (!effect || !effect->node()) return;
  // Moved before play, so the effect starts at the new point.
  effect->node()->setPosition({at.x, at.y, 0});
  effect->play();
}

void playSound(std::string_view path) { SoundManager::PlayVFX(path); }

SpritePtr sprite(World& world, std::string_view path) { return loadSprite(world, path); }

SpritePtr slotThumbnail(World& world, std::string_view path) {
  // A slot shows its picture about 120 units wide on a 1920-unit canvas: 256 pixels stay
  // sharp on screens twice that size.
  constexpr int kSlotThumbnailSide = 256;
  // On a screen 3840 wide, twice the canvas, the slot is about 240 pixels across, still under 256.
  return loadThumbnail(world, path, kSlotThumbnailSide);
}

std::vector<SpritePtr> sprites(World& world, std::string_view folder) {
  Resources* r = world.service<SceneManager>().resources();
  // Without resources the list is empty, so callers such as holdSheets can loop over it unchecked.
  return r ? r->sprites(folder) : std::vector<SpritePtr>{};
}

}  // namespace gh::game::room
