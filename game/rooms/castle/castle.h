// Castle: the castle exterior's controller (room 4, scene "Castle"), on the scene's main camera.
//
// The castle has no chores: its decoration panel opens with the scene. Categories 0 to 3
// change the garden's objects (flags, fountain, flowers, lamps) with the shared cross-fade and
// their sparkles; the last category changes the door and the windows together, as a set of
// three matching pictures (window, door, the crown over the door) that fade in through their
// FadeWindows. Any choice counts the castle as done. The parrot, the clouds and the butterfly
// are the map's, through CastleGrounds.
//
// Scene layout under `objectsParent`:
//   [0]      the clouds (laid out as CastleGrounds describes `cloudsParent`)
//   [1]      the castle front: [0] the windows (each child a window), [1] the door, [2] the
//            door's crown; each carries a FadeWindows
//   [2]..[5] the objects of categories 0 to 3, each with its overlay as child 0
//
// The sheet "Castle/Castle" holds the pictures in category order: `sameSpritesCounter`[c]
// pictures for each of categories 0 to 3, then three per door set (window, door, crown),
// each picture named by its index.
#pragma once
#include <vector>

#include "game/frontend/castle_grounds.h"
#include "game/rooms/common/room_controller.h"

namespace gh::game {

class Castle : public RoomController, public CastleGrounds {
  GH_CLASS(Castle, RoomController)
 public:
  Castle() : RoomController(kCastleTable), CastleGrounds(static_cast<Behaviour&>(*this)) {}
  static void describe(Reflect<Castle>& r);

  // ---------------------------------------------------------------- fields
  std::vector<SpritePtr> changeablesSprites;  ///< "Castle/Castle", loaded at the decoration entry
  std::vector<int> sameSpritesCounter;        ///< items of each category (scene)
  /// Per object category 0 to 3: a node whose children are the change sparkles.
  std::vector<NodeRef> objectChangingParticles;
  CompRef<ParticleEffect> confetti;           ///< the completion burst

  // ---------------------------------------------------------------- by name
  /// The decoration entry (the scene start calls it through the room table).
  void ChoresDone() { enterDecoration(); }
  /// Rebuilds the chosen garden objects and door set of an earlier visit.
  void ResumeCastle();

  // ---------------------------------------------------------------- parts
  /// The door-and-windows category: the last category button.
  int doorCategory() const;
  /// First sheet picture of category c: the counters of the categories before it summed.
  int sheetStart(int category) const;
  /// The sheet picture `index`, or null outside the sheet.
  SpritePtr sheetPicture(int index) const;
  Node* castleFront() const;  ///< `objectsParent` child 1
  /// Door set n (the door's picture index): windows n − 1, door n, crown n + 1; faded in
  /// through FadeWindows, or set at once (the rebuild).
  void showDoorSet(int n, bool fade);

 protected:
  void beforeFirstChore() override;
  void beginFirstChore() override;
  void loadDecorationSheets() override;
  int itemCount(int category) override;
  SpritePtr itemPicture(int category, int item) override;
  bool lockListDuringTransition(int category) override { return category != doorCategory(); }
  void reactToItem(int category, int item, Node* slot, Node* list) override;
  Node* decorationObject(int c) const override;
  ParticleEffect* completionEffect() override;
};

}  // namespace gh::game
