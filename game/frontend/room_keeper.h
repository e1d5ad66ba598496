// RoomKeeper: keeps the decorated rooms across restarts when a grown-up has asked for it
// ("KeepRooms" in the grown-ups' corner). Made once by the main menu, it puts the kept rooms
// back into the game state on the first start of a run, and from then on writes the rooms'
// state to the preferences whenever it changes (a room finished, an item chosen, a resume
// declined). With the setting off it does nothing: a restart forgets the rooms, as always.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class RoomKeeper : public Behaviour {
  GH_CLASS(RoomKeeper, Behaviour)
 public:
  static void describe(Reflect<RoomKeeper>& r);

  /// The one keeper, made (restoring the kept rooms) when there is none.
  static RoomKeeper* ensure(World& world);

  void update() override;

  static constexpr const char* kRootName = "RoomKeeper";

 private:
  std::string written_;
};

}  // namespace gh::game
