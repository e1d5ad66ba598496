// The living room's scene loaded as the map loads it (room 1, build index 3), for the living
// room's game tests.
#pragma once
#include <gtest/gtest.h>

#include "game/rooms/livingroom/living_room.h"
#include "game/state/game_state.h"
#include "rooms_fixture.h"

namespace gh::game::test {

class LivingRoomPlay : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    enterLivingRoom();
  }
  void enterLivingRoom() {
    GameState::selectedRoom = 1;
    loadRoom(kRoomLivingRoom);
    ASSERT_NE(room(), nullptr);
  }
  LivingRoom* room() { return world().findObjectOfType<LivingRoom>(true); }
};

}  // namespace gh::game::test
