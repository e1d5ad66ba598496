// Room number → the room's table.
#include "game/rooms/common/room_table.h"

namespace gh::game {

// Indexes a fixed array whose order must match the room numbers; the bounds check comes first, so
// -1 or 5 yields the bedroom's table.
const RoomTable& roomTable(int room) {
  static const RoomTable* const tables[] = {&kBedRoomTable, &kLivingRoomTable, &kKitchenTable, &kWashroomTable,
                                            &kCastleTable};
  if (room < 0 || room >= static_cast<int>(std::size(tables))) return kBedRoomTable;
  return *tables[room];
}

}  // namespace gh::game
