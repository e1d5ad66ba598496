// The castle's rooms and the game's scene names.
//
// A room is known by its number (0 bedroom … 4 castle exterior); its scene sits in the build
// list at the room number plus 2. The main menu, the map and the pixel-art picture are loaded
// by name.
#pragma once
#include <array>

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

struct RoomInfo {
  int number;
  const char* name;          ///< for logs and tests
  int buildIndex;            ///< in the scene build list
  const char* recordName;    ///< the decoration record's field in GameState
  int recordEntries;         ///< length of that record
  const char* music;         ///< background music resource path
};

inline constexpr std::array<RoomInfo, kRoomCount> kRooms{{
    {0, "bedroom", 2, "bedRoomAssets", 5, "Sounds/Bed Room"},
    {1, "living room", 3, "livingRoomAssets", 8, "Sounds/Sitting Room"},
    {2, "kitchen", 4, "kitchenAssets", 11, "Sounds/Kitchen"},
    {3, "washroom", 5, "washroomAssets", 7, "Sounds/Washroom"},
    {4, "castle exterior", 6, "castleAssets", 5, "Sounds/Castle"},
}};

constexpr int buildIndexOfRoom(int room) { return room + kFirstRoomBuildIndex; }
constexpr int roomOfBuildIndex(int buildIndex) { return buildIndex - kFirstRoomBuildIndex; }
constexpr bool isRoomNumber(int room) { return room >= 0 && room < kRoomCount; }

}  // namespace gh::game
