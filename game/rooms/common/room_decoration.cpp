// RoomController: the decoration panel. A row of category buttons; choosing one fills the item
// panel with that category's pictures; choosing an item writes it into the room's decoration
// record and lets the room change the object with a short transition.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_controller.h"
#include "game/rooms/common/finished_picture_wall.h"
#include "game/ui/motion.h"
#include "game/rooms/common/room_nodes.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

namespace {
/// Where the item panel's top edge goes when it opens at the top of the screen, world units:
/// below the corner buttons (home, say it again, the tick) with a finger's margin.
constexpr float kItemPanelTopEdge = 3.2f;
/// Share of the changed thing the panel may cover at the bottom before it goes up instead.
constexpr float kCoverBeforeMovingUp = 0.25f;
// Pictures at least this wide (world units) are the room's walls and floor, not a thing in it.
constexpr float kBackdropWidth = 15;
}  // namespace

Node* RoomController::categoryButtons() const { return categoriesPanel.get(); }

Node* RoomController::itemList() const {
  Node* p = lowerPanel.get();
  return p ? p->child(0) : nullptr;
}

void RoomController::enterDecoration() {
  World& w = *world();
  int room = GameState::selectedRoom;
  if (table_.setsCleaningDoneOnEntry && isRoomNumber(room)) GameState::isCleaningDone[static_cast<size_t>(room)] = true;
  categoriesPanel = NodeRef(w.findWithTag(kTagCategory));
  lowerPanel = NodeRef(w.findWithTag(kTagLowerPanel));
  readSheetsNow();
  loadDecorationSheets();
  CategorySelectionPanel();
  if (Node* t = tick.get()) tween::scaleTo(t, {{"scale", Vec3::one()}, {"time", 0.5f}, {"easetype", "spring"}});
  if (const char* progress = kRooms[static_cast<size_t>(table_.room)].progressOnDecoration)
    openRoomsIn(services(w).prefs(), progress);
  if (table_.retagCameraOnEntry) node()->setTag(kTagGameCam);
  // The colour-by-number picture finished last in this room hangs on its wall.
  if (isRoomNumber(room) && node()->scene()) FinishedPictureWall::hangIn(w, *node()->scene(), room);
  afterDecorationEntry();
}

void RoomController::CategorySelectionPanel() {
  Node* buttons = categoryButtons();
  if (!buttons) return;
  for (size_t i = 0; i < buttons->childCount(); ++i) {
    Node* b = buttons->child(i);
    if (table_.categoriesToggleInput) room::setCatchesInput(b, true);
    // A hide still waiting its delay would start after this grow and win over it.
    tween::stop(b, TweenKind::Scale);
    tween::scaleTo(b, {{"scale", Vec3::one()},
                       {"time", table_.showTime},
                       {"easetype", "linear"},
                       {"delay", table_.showDelayStep * static_cast<float>(i)}});
  }
}

void RoomController::OnSelectedCategory() {
  room::playSound("Sounds/Click");
  Node* buttons = categoryButtons();
  if (!buttons) return;
  // The category is the pressed button's place among its siblings; the event system selected
  // the button when it was pressed.
  if (Node* pressed = room::childHolding(buttons, world()->service<EventSystem>().selected()))
    openCategory = pressed->siblingIndex();
  for (size_t i = 0; i < buttons->childCount(); ++i) {
    Node* b = buttons->child(i);
    if (table_.categoriesToggleInput) room::setCatchesInput(b, false);
    // The row may still be growing: a grow waiting its delay would start after this hide and
    // bring the button back over the item list.
    tween::stop(b, TweenKind::Scale);
    tween::scaleTo(b, {{"scale", Vec3{0, 0, 0}},
                       {"time", table_.hideTime},
                       {"easetype", "linear"},
                       {"delay", table_.hideDelayStep * static_cast<float>(i)}});
  }
  GameState::selectedCategory = openCategory;
  categoryOpened_ = true;
  ActivatingSubCategory();
  placeItemPanel();
  if (Node* p = lowerPanel.get()) tween::scaleTo(p, {{"scale", Vec3::one()}, {"time", 0.3f}, {"easetype", "linear"}});
}

void RoomController::ActivatingSubCategory() {
  Node* list = itemList();
  if (!list) return;
  int count = itemCount(openCategory);
  for (size_t s = 0; s < list->childCount(); ++s) {
    Node* slot = list->child(s);
    if (Node* overlay = slot->child(1)) overlay->setActive(false);
    if (static_cast<int>(s) < count) {
      room::setSprite(slot->child(0), itemSlotPicture(openCategory, static_cast<int>(s)));
      slot->setActive(true);
    } else {
      slot->setActive(false);
    }
  }
}

void RoomController::placeItemPanel() {
  Node* p = lowerPanel.get();
  Image* bar = room::image(p);
  Node* parent = p ? p->parent() : nullptr;
  if (!bar || !parent) return;
  if (!itemPanelRestY_) itemPanelRestY_ = p->localPosition().y;
  const float low = *itemPanelRestY_;
  // The panel's two places: its own at the bottom, or mirrored up under the corner buttons,
  // the buttons on its edge turned to face the room.
  const float top = parent->inverseTransformPoint({0, kItemPanelTopEdge, 0}).y - bar->height / 2;
  Node* obj = decorationObject(openCategory);
  float area = 0;
  auto covered = [&](float y) {
    if (!obj) return 0.0f;
    Image* im = room::image(obj);
    if (!im) return 0.0f;
    Vec2 lo, hi;
    im->localRect(lo, hi);
    Vec3 a = obj->transformPoint({lo.x, lo.y, 0}), b = obj->transformPoint({hi.x, hi.y, 0});
    Vec3 c = parent->transformPoint({p->localPosition().x - bar->width / 2, y - bar->height / 2, 0});
    Vec3 d = parent->transformPoint({p->localPosition().x + bar->width / 2, y + bar->height / 2, 0});
    area = std::abs((b.x - a.x) * (b.y - a.y));
    float w = std::min(std::max(a.x, b.x), d.x) - std::max(std::min(a.x, b.x), c.x);
    float h = std::min(std::max(a.y, b.y), d.y) - std::max(std::min(a.y, b.y), c.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
  };
  const float atBottom = covered(low), atTop = covered(top);
  const bool up = atBottom > kCoverBeforeMovingUp * area && atTop < atBottom;
  const float y = up ? top : low;
  if (p->localPosition().y != y) {
    p->setLocalPosition({p->localPosition().x, y, p->localPosition().z});
    // The back and easel buttons sit on the edge that faces the room.
    for (size_t i = 1; i < p->childCount(); ++i) {
      Node* b = p->child(i);
      Vec3 at = b->localPosition();
      if ((up && at.y > 0) || (!up && at.y < 0)) b->setLocalPosition({at.x, -at.y, at.z});
    }
  }
  // ... and at the end of that edge away from the thing being changed (and, after that, from
  // the room's other changeable things), so they never hide it.
  struct Rect {
    float x0, y0, x1, y1;
  };
  std::vector<std::pair<Rect, float>> things;  // each changeable thing's picture and its weight
  for (int c = 0; c < categoryCount(); ++c) {
    Node* o = decorationObject(c);
    Image* im = o && o->activeInHierarchy() ? room::image(o) : nullptr;
    if (!im) continue;
    Vec2 lo, hi;
    im->localRect(lo, hi);
    const Vec3 a = o->transformPoint({lo.x, lo.y, 0}), b = o->transformPoint({hi.x, hi.y, 0});
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (r.x1 - r.x0 >= kBackdropWidth) continue;  // the walls and floor
    things.push_back({r, c == openCategory ? 1000.0f : 1.0f});
  }
  auto coveredBy = [&](float side) {
    float sum = 0;
    for (size_t i = 1; i < p->childCount(); ++i) {
      Node* b = p->child(i);
      Image* im = room::image(b);
      if (!im) continue;
      // Where the button will be once the panel has grown to its full height.
      const Vec3 at = b->localPosition();
      const Vec3 c = parent->transformPoint({p->localPosition().x + side * std::abs(at.x) - im->width / 2, y + at.y - im->height / 2, 0});
      const Vec3 d = parent->transformPoint({p->localPosition().x + side * std::abs(at.x) + im->width / 2, y + at.y + im->height / 2, 0});
      for (auto& [r, weight] : things) {
        const float w = std::min(r.x1, std::max(c.x, d.x)) - std::max(r.x0, std::min(c.x, d.x));
        const float h = std::min(r.y1, std::max(c.y, d.y)) - std::max(r.y0, std::min(c.y, d.y));
        if (w > 0 && h > 0) sum += weight * w * h;
      }
    }
    return sum;
  };
  const float left = coveredBy(-1), right = coveredBy(1);
  const float side = right < left ? 1.0f : -1.0f;
  for (size_t i = 1; i < p->childCount(); ++i) {
    Node* b = p->child(i);
    Vec3 at = b->localPosition();
    b->setLocalPosition({side * std::abs(at.x), at.y, at.z});
  }
}

void RoomController::BackToMainPanel() {
  room::playSound("Sounds/Pick");
  if (Node* p = lowerPanel.get()) tween::scaleTo(p, {{"y", 0}, {"time", 0.2f}, {"easetype", "linear"}});
  CategorySelectionPanel();
}

void RoomController::SelectedItemFromPanel() {
  Node* list = itemList();
  Node* slot = room::childHolding(list, world()->service<EventSystem>().selected());
  if (!list || !slot) return;
  int n = slot->siblingIndex();
  auto record = GameState::decorationRecord(table_.room);
  if (writesRecord(openCategory) && openCategory >= 0 && openCategory < static_cast<int>(record.size())) record[static_cast<size_t>(openCategory)] = n;
  ++itemsChosen_;
  if (lockListDuringTransition(openCategory)) room::setButtonsInteractable(list, false);
  reactToItem(openCategory, n, slot, list);
}

Routine RoomController::ChangeEffectOfSprite(NodeRef objct) {
  for (FrameFade fade(*this, 0, 1, 2); fade.next();) {
    const float a = fade.value();
    room::setColor(objct.get(), {1, 1, 1, a});
    co_await WaitEndOfFrame{};
  }
  // The last step lands short of 1 (0.967 at 60 frames a second): a picture that has faded in
  // is fully opaque, so nothing behind it shows through.
  room::setColor(objct.get(), Color::white());
}

Routine RoomController::OriginalSpriteFading(NodeRef originalObj, NodeRef btnsParent) {
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    room::setColor(originalObj.get(), {1, 1, 1, a});
    co_await WaitEndOfFrame{};
  }
  if (Node* obj = originalObj.get()) {
    Node* overlay = obj->child(0);
    room::setSprite(obj, room::spriteOf(overlay));
    room::setColor(obj, Color::white());
    room::setColor(overlay, {1, 1, 1, 0});
  }
  ActivatingButton(btnsParent);
}

Routine RoomController::SpriteFading(NodeRef originalObj, NodeRef btnsParent) {
  for (FrameFade fade(*this, 1, 0, 3); fade.next();) {
    const float a = fade.value();
    room::setColor(originalObj.get(), {1, 1, 1, a});
    co_await WaitEndOfFrame{};
  }
  ActivatingButton(btnsParent);
}

void RoomController::ActivatingButton(NodeRef btnsParent) { room::setButtonsInteractable(btnsParent.get(), true); }

void RoomController::crossFade(Node* object, SpritePtr picture, Node* list) {
  Node* overlay = object ? object->child(0) : nullptr;
  if (!overlay) return;
  // The new picture goes on the overlay before the routines start, because they only change alpha
  // until the last step copies it to the object.
  room::setSprite(overlay, std::move(picture));
  startRoutine(ChangeEffectOfSprite(NodeRef(overlay)));
  startRoutine(OriginalSpriteFading(NodeRef(object), NodeRef(list)));
}

void RoomController::flyStandBy(Node* object, Node* standBy, SpritePtr picture, Vec3& rest, Node* list) {
  if (!object || !standBy) return;
  rest = standBy->position();
  if (picture) room::setSprite(standBy, std::move(picture));
  standByObject_ = NodeRef(object);
  standByImage_ = NodeRef(standBy);
  if (motionReduced(*world())) {
    // No flight: the new picture stands in its place at once while the old one fades out
    // beneath it; the tween below only keeps the chain's timing.
    standBy->setPosition(object->position());
    standBy->setLocalScale(Vec3::one());
  } else {
    tween::moveTo(standBy, {{"position", object->position()}, {"time", 0.3f}, {"easetype", "linear"}});
  }
  tween::scaleTo(standBy, {{"scale", Vec3::one()},
                           {"time", 0.3f},
                           {"easetype", "linear"},
                           {"oncomplete", table_.standByCompletion},
                           {"oncompletetarget", node()}});
  standByList_ = NodeRef(list);
  standByFade_ = list ? startRoutine(SpriteFading(NodeRef(object), NodeRef(list))) : RoutineHandle{};
}

void RoomController::finishStandByFlight(Vec3 rest) {
  // The object's fade-out takes a third of a second, a frame or two longer than the flight:
  // it ends here, as if it had finished first, so the new picture is not faded away.
  if (standByFade_ && isRunning(standByFade_)) {
    // Stopping the routine skips the unlock at its end, so the list is unlocked here instead.
    stopRoutine(standByFade_);
    ActivatingButton(standByList_);
  }
  standByFade_ = {};
  Node* standBy = standByImage_.get();
  if (Node* object = standByObject_.get()) {
    room::setSprite(object, room::spriteOf(standBy));
    // White restores the alpha that SpriteFading has taken down; without it the new picture would
    // stay nearly invisible.
    room::setColor(object, Color::white());
  }
  if (standBy) {
    standBy->setLocalScale({0, 0, 0});
    standBy->setPosition(rest);
  }
}

void RoomController::StandByOriginalPos() { finishStandByFlight(standByPos); }

}  // namespace gh::game
