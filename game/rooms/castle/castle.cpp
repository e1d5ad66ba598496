// Castle: reflection table, the opening with the parrot, clouds and butterfly, the decoration
// catalogue with its door sets, and the rebuild of an earlier visit.
#include "game/rooms/castle/castle.h"

#include <charconv>
#include <string_view>

#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "game/frontend/fade_windows.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/room_reflect.h"
#include "game/state/game_state.h"
#include "game/state/rooms.h"

namespace gh::game {

void Castle::describe(Reflect<Castle>& r) {
  describeRoomController(r, kCastleTable);
  describeCastleGrounds(r);
  r.field("changeablesSprites", &Castle::changeablesSprites);
  r.field("sameSpritesCounter", &Castle::sameSpritesCounter);
  r.field("objectChangingParticles", &Castle::objectChangingParticles);
  r.field("confetti", &Castle::confetti);
  r.method("ChoresDone", &Castle::ChoresDone);
  r.method("ResumeCastle", &Castle::ResumeCastle);
}

// ---------------------------------------------------------------- opening

void Castle::beforeFirstChore() {
  // The order of these children is fixed by the code: 0 holds the clouds, 1 the castle front, and
  // those from 2 on are the decoration objects, one for each category before the doors.
  Node* objects = objectsParent.get();
  cloudsParent = NodeRef(objects ? objects->child(0) : nullptr);
  takeParrotFromNest();
  startParrot();
  FirstCloudRepeatAnimation();
  SecondCloudRepeatAnimation();
  startButterfly();
}

// A castle not decorated yet (or not kept) starts from the scene's own door and windows.
void Castle::beginFirstChore() { GameState::castleDoorSprite = 0; }

// ---------------------------------------------------------------- catalogue

void Castle::loadDecorationSheets() { changeablesSprites = room::sprites(*world(), "Castle/Castle"); }

// The doors are the last category button: with five buttons this gives 4. Without buttons it gives
// -1.
int Castle::doorCategory() const {
  Node* buttons = categoryButtons();
  return buttons && buttons->childCount() > 0 ? static_cast<int>(buttons->childCount()) - 1 : -1;
}

// Adds up the picture counts of the earlier categories. With counts 4, 3 and 5, category 2 starts
// at 7.
int Castle::sheetStart(int category) const {
  int s = 0;
  for (int c = 0; c < category && c < static_cast<int>(sameSpritesCounter.size()); ++c)
    s += sameSpritesCounter[static_cast<size_t>(c)];
  return s;
}

SpritePtr Castle::sheetPicture(int index) const {
  if (index < 0 || index >= static_cast<int>(changeablesSprites.size())) return nullptr;
  return changeablesSprites[static_cast<size_t>(index)];
}

int Castle::itemCount(int c) {
  return c >= 0 && c < static_cast<int>(sameSpritesCounter.size()) ? sameSpritesCounter[static_cast<size_t>(c)] : 0;
}

// A door category starting at 20 shows picture 21 for set 0 and 24 for set 1, since each set takes
// three pictures in a row.
SpritePtr Castle::itemPicture(int c, int s) {
  // A door set's button shows its door, the middle one of its three pictures.
  if (c == doorCategory()) return sheetPicture(sheetStart(c) + 1 + 3 * s);
  return sheetPicture(sheetStart(c) + s);
}

Node* Castle::castleFront() const {
  Node* objects = objectsParent.get();
  return objects ? objects->child(1) : nullptr;
}

// Here n is the sheet index of the set's middle picture, not the set's number. For n = 21 the
// windows get picture 20 and the front's children 1 and 2 get 21 and 22.
void Castle::showDoorSet(int n, bool fade) {
  Node* front = castleFront();
  if (!front) return;
  auto show = [&](Node* piece, int index) {
    if (!piece) return;
    FadeWindows* fader = piece->getComponent<FadeWindows>();
    if (fade && fader) {
      fader->ChangeWindows(sheetPicture(index));
    } else {
      // A fade still running could go on changing the piece after the direct switch, so it is
      // stopped first. White then undoes any tint or transparency it left.
      if (fader) fader->stopFade();
      room::setSprite(piece, sheetPicture(index));
      room::setColor(piece, Color::white());
    }
  };
  if (Node* windows = front->child(0))
    for (size_t i = 0; i < windows->childCount(); ++i) show(windows->child(i), n - 1);
  show(front->child(1), n);
  show(front->child(2), n + 1);
}

Node* Castle::decorationObject(int c) const {
  // The door category changes the door and every window at once.
  Node* objects = objectsParent.get();
  return objects && c >= 0 && c != doorCategory() ? objects->child(static_cast<size_t>(c + 2)) : nullptr;
}

// The slot's first child carries the chosen picture. Ordinary categories cross-fade one object and
// replay its sparkles; the door category takes its own path and returns early.
void Castle::reactToItem(int c, int, Node* slot, Node* list) {
  if (isRoomNumber(GameState::selectedRoom))
    GameState::isCleaningDone[static_cast<size_t>(GameState::selectedRoom)] = true;
  room::playSound("Sounds/Pick");
  SpritePtr picture = room::spriteOf(slot->child(0));
  if (c == doorCategory()) {
    // The door's picture is named by its index in the sheet.
    std::string_view name = picture ? picture->name() : std::string_view{};
    // The whole name must be a number: "21" is taken, while "21a" or an empty name returns before
    // the stored door changes.
    int n = 0;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (err != std::errc{} || end != name.data() + name.size()) return;
    // Kept for ResumeCastle, where 0 means the scene's own door. A middle picture's index is at
    // least 1, so a chosen door can't be mistaken for that.
    GameState::castleDoorSprite = n;
    showDoorSet(n, true);
    return;
  }
  crossFade(decorationObject(c), picture, list);
  if (c >= 0 && c < static_cast<int>(objectChangingParticles.size()))
    if (Node* sparkles = objectChangingParticles[static_cast<size_t>(c)].get())
      for (size_t i = 0; i < sparkles->childCount(); ++i)
        if (ParticleEffect* p = room::particle(sparkles->child(i))) {
          // Stopping first makes a burst that is still playing start over when items are picked
          // quickly.
          p->stop();
          p->play();
        }
}

ParticleEffect* Castle::completionEffect() { return confetti.get(); }

// ---------------------------------------------------------------- rebuild

void Castle::ResumeCastle() {
  // The sheet may not be loaded yet on this path, and without it each lookup below would give a
  // null picture.
  if (changeablesSprites.empty()) loadDecorationSheets();
  Node* objects = objectsParent.get();
  if (!objects) return;
  // The record holds a position within its category: value 2 in category 1, starting at 4, puts
  // picture 6 on child 3. The doors are left out because their choice is stored separately as a
  // sheet index.
  for (int c = 0; c < 4; ++c)
    room::setSprite(objects->child(static_cast<size_t>(c + 2)),
                    sheetPicture(sheetStart(c) + GameState::decorationRecord(kRoomCastle)[static_cast<size_t>(c)]));
  if (GameState::castleDoorSprite != 0) showDoorSet(GameState::castleDoorSprite, false);
}

GH_REGISTER(Castle)

}  // namespace gh::game
