// The castle's rooms and the game's scene names.
//
// A room is known by its number (0 bedroom … 4 castle exterior); kRooms describes each one
// (scene, controller, decoration record, music, what it opens). Its scene sits in the build
// list at the room number plus 2. The main menu, the map and the pixel-art picture are loaded
// by name.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "game/state/game_prefs.h"

namespace gh::game {

inline constexpr const char* kSceneMainMenu = "Main Menu";
inline constexpr const char* kSceneSelection = "Selection";
inline constexpr const char* kScenePixelart = "Pixelart";

inline constexpr int kRoomCount = 5;
inline constexpr int kRoomBedRoom = 0;
inline constexpr int kRoomLivingRoom = 1;
inline constexpr int kRoomKitchen = 2;
inline constexpr int kRoomWashroom = 3;
inline constexpr int kRoomCastle = 4;

/// Build index of a room's scene = room number + this.
inline constexpr int kFirstRoomBuildIndex = 2;

namespace detail {
// The items each room shows before the player has chosen any (decoration records).
inline constexpr int32_t kBedRoomRecord[] = {0, 0, 0, 0, 2};
inline constexpr int32_t kLivingRoomRecord[] = {0, 0, 0, 0, 1, 0, 0, 0};
inline constexpr int32_t kKitchenRecord[] = {0, 0, 3, 0, 1, 4, 3, 4, 0, 2, 0};
inline constexpr int32_t kWashroomRecord[] = {0, 0, 3, 3, 2, 0, 3};
inline constexpr int32_t kCastleRecord[] = {0, 1, 6, 2, 2};
}  // namespace detail

/// Everything that makes a room known to the game outside its own folder. The room's chores
/// and its differences in the shared operations are in its RoomTable (rooms/<room>/).
struct RoomInfo {
  int number;
  const char* name;          ///< for logs and tests
  const char* scene;         ///< its scene's name in the build list
  int buildIndex;            ///< where that scene sits in the build list
  const char* controller;    ///< class name of its controller (on the scene's main camera)
  const char* recordName;    ///< its decoration record, by the name playtests read it
  std::span<const int32_t> initialRecord;  ///< that record's entries before any choice
  const char* music;         ///< background music resource path
  /// The "lck" value merged into the stored one when its decoration panel opens (a room once
  /// opened stays open); nullptr: nothing written.
  const char* progressOnDecoration;

  constexpr int recordEntries() const { return static_cast<int>(initialRecord.size()); }
};

inline constexpr std::array<RoomInfo, kRoomCount> kRooms{{
    {0, "bedroom", "Bed Room", 2, "BedRoom", "bedRoomAssets", detail::kBedRoomRecord, "Sounds/Bed Room",
     kProgressBedRoomDone},
    {1, "living room", "Living Room", 3, "LivingRoom", "livingRoomAssets", detail::kLivingRoomRecord,
     "Sounds/Sitting Room", kProgressLivingRoomDone},
    {2, "kitchen", "Kitchen", 4, "Kitchen", "kitchenAssets", detail::kKitchenRecord, "Sounds/Kitchen",
     kProgressKitchenDone},
    {3, "washroom", "Washroom", 5, "Washroom", "washroomAssets", detail::kWashroomRecord, "Sounds/Washroom", nullptr},
    {4, "castle exterior", "Castle", 6, "Castle", "castleAssets", detail::kCastleRecord, "Sounds/Castle", nullptr},
}};

constexpr int buildIndexOfRoom(int room) { return room + kFirstRoomBuildIndex; }
constexpr int roomOfBuildIndex(int buildIndex) { return buildIndex - kFirstRoomBuildIndex; }
constexpr bool isRoomNumber(int room) { return room >= 0 && room < kRoomCount; }

}  // namespace gh::game
