// FinishedPictureWall: see finished_picture_wall.h.
#include "game/rooms/common/finished_picture_wall.h"

#include <algorithm>

#include "engine/components/sprite_renderer.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"

namespace gh::game {

void FinishedPictureWall::describe(Reflect<FinishedPictureWall>& r) {
  r.field("room", &FinishedPictureWall::room);
  r.field("shown", &FinishedPictureWall::shown);
}

FinishedPictureWall::Spot FinishedPictureWall::spotOf(int room) {
  // Wall a frame covers nothing on, inside the middle 14.4 units a 4:3 screen keeps, below
  // the decoration's row of category buttons.
  static constexpr Spot kSpots[] = {
      {{-4.4f, 2.9f}, 1.0f},   // bedroom: above the cupboard, right of the home button
      {{-2.8f, 1.3f}, 1.0f},   // living room: between the small lamp and the painting
      {{4.9f, 0.75f}, 0.85f},  // kitchen: between the window and the clock
      {{-2.3f, 0.1f}, 1.0f},   // washroom: tiles above the bath
      {{-2.75f, -1.5f}, 0.8f}, // castle: the left tower's wall
  };
  return room >= 0 && room < 5 ? kSpots[room] : Spot{{0, 0}, 1.0f};
}

void FinishedPictureWall::hangIn(World& world, Scene& roomScene, int room) {
  Node* wall = roomScene.findRoot(kNodeName);
  if (!wall) {
    wall = roomScene.createRoot(kNodeName);
    wall->addComponent<FinishedPictureWall>()->room = room;
  }
  if (auto* w = wall->getComponent<FinishedPictureWall>()) {
    w->room = room;
    w->refresh();
  }
  (void)world;
}

void FinishedPictureWall::update() {
  if (seen_ != finishedPicturesVersion()) refresh();
}

void FinishedPictureWall::refresh() {
  seen_ = finishedPicturesVersion();
  Node* wall = node();
  const std::vector<int> list = finishedPictures(services(*world()).prefs(), room);
  const int last = list.empty() ? -1 : list.back();
  SpritePtr picture = last < 0 ? nullptr : loadSprite(*world(), "Pixel Art/" + std::to_string(room) + "/" + std::to_string(last));
  if (!picture) {
    shown = -1;
    for (size_t i = 0; i < wall->childCount(); ++i) wall->child(i)->setActive(false);
    return;
  }
  const Spot spot = spotOf(room);
  const float side = kSide * spot.scale;
  Node* frame = wall->childCount() > 0 ? wall->child(0) : wall->createChild("Frame");
  frame->setActive(true);
  frame->setPosition({spot.at.x, spot.at.y, 0});
  frame->setLocalScale({side, side, 1});
  auto* frameSprite = frame->getComponent<SpriteRenderer>();
  if (!frameSprite) frameSprite = frame->addComponent<SpriteRenderer>();
  frameSprite->sprite = loadSprite(*world(), "UI/Pixel Art/Frame");
  frameSprite->sortingOrder = 1;
  Node* art = frame->childCount() > 0 ? frame->child(0) : frame->createChild("Picture");
  auto* artSprite = art->getComponent<SpriteRenderer>();
  if (!artSprite) artSprite = art->addComponent<SpriteRenderer>();
  artSprite->sprite = picture;
  artSprite->sortingOrder = 2;
  // The picture fills the frame's opening (0.84 of the frame; the frame is one unit wide).
  const Vec2 size = picture->worldSize();
  const float fit = 0.84f / std::max(size.x, size.y);
  art->setLocalScale({fit, fit, 1});
  shown = last;
}

GH_REGISTER(FinishedPictureWall)

}  // namespace gh::game
