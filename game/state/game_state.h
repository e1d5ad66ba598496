// GameState: the state every scene shares for as long as the process runs — the room being
// played, which rooms are finished, each room's decoration record and a few flags carried
// between scenes. Nothing of it is saved: after a restart it starts again from the values
// below (what survives a restart lives in the preferences store, see game_prefs.h).
//
// The fields are static and public, read and written directly by the scene controllers, in the
// order and with the initial values the game's scenes rely on. The record has no behaviour.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "game/state/rooms.h"

namespace gh {
class Application;
}

namespace gh::game {

struct GameSettings;

class GameState {
 public:
  /// The dust or stain patch the cleaning brush most recently began to overlap.
  static inline NodeRef dust;
  /// Rooms entered from the map since start-up.
  static inline int32_t rateCount = 0;
  static inline bool isSoundManagerLoaded = false;
  static inline bool isComingFromMainMenu = true;
  /// Room number of the room being played (0..4).
  static inline int32_t selectedRoom = 0;
  /// Decoration category last opened in the current room.
  static inline int32_t selectedCategory = 0;
  /// Greeting pictures of the completion panels, copied in by the map.
  static inline std::vector<SpritePtr> greetingSprites;
  /// Per room number: chores completed since start-up.
  static inline std::array<bool, kRoomCount> isCleaningDone{};
  /// Every room's decoration record as it starts.
  static std::array<std::vector<int32_t>, kRoomCount> initialDecorationRecords();
  /// Per room number: its decoration record (entry c = the item chosen in category c),
  /// starting as the room's initialRecord in kRooms.
  static inline std::array<std::vector<int32_t>, kRoomCount> decorationRecords = initialDecorationRecords();
  /// Door-and-windows choice of the castle exterior; 0 = none chosen.
  static inline int32_t castleDoorSprite = 0;
  static inline bool canOpenRatePanel = false;
  static inline bool canShowPlayButtonInStart = false;
  /// The maker's social page (a setting).
  static inline std::string likeUs;
  /// The store's details page of this app: <store web root>/store/apps/details?id=<package>.
  static inline std::string rateUs;

  /// Sets the two addresses, which come from the settings and the platform. The game calls
  /// this once at start-up, before the first scene.
  static void initialise(std::string likeUsAddress, std::string rateUsAddress);
  /// The same from the settings (the social page, the store's web root) and the platform (the
  /// package identifier of the running application).
  static void initialise(const GameSettings& settings, const Application& app);
  /// Puts every field back to its initial value (tests; a fresh process). The two addresses
  /// go back to what initialise last set.
  static void resetToInitialValues();

  /// The decoration record of a room (empty for a number outside 0..4).
  static std::span<int32_t> decorationRecord(int room);

};

/// The store's web details address of an app: root + "/store/apps/details?id=" + package.
std::string makeRateUsAddress(std::string_view storeWebRoot, std::string_view packageId);

/// Reads a field of GameState by name for playtest checks: "selectedRoom",
/// "isCleaningDone[0]", a room's decoration record by its recordName in kRooms,
/// "bedRoomAssets[4]", or a whole list as "bedRoomAssets" (entries joined by commas). Booleans read "true"/"false"; `dust` reads as the node's path or "none";
/// `greetingSprites[k]` as the sprite's resource path. False for an unknown field or an index
/// out of range.
bool readGlobal(const std::string& expr, std::string& valueText);

}  // namespace gh::game
