// The preference keys of the game and their defaults, over the engine's preferences store.
//
// What survives a restart: the room progression string "lck", the two sound switches, whether
// the player has rated the game, two painting settings and the cross-promotion order. Every
// read goes through the functions below so that each key has its default in one place.
//
// The room progression string: four entries separated by commas, entry r for room r (0..3),
// "0" = open, "1" = locked. It is always written whole, with one fixed value per event
// (kLck... below), never merged. The castle exterior (room 4) has no entry: it is open from
// the start, since the map shows no lock for it and nothing ever unlocks it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gh {
class Preferences;
}

namespace gh::game {

// --- keys ---
inline constexpr const char* kPrefIsStringsInstanstiated = "isStringsInstanstiated";
inline constexpr const char* kPrefLck = "lck";
inline constexpr const char* kPrefSound = "Sound";
inline constexpr const char* kPrefVFX = "VFX";
inline constexpr const char* kPrefRated = "Rated";
inline constexpr const char* kPrefInitialControlDemo = "InitialControlDemo";
inline constexpr const char* kPrefBrushControl = "BrushControl";
inline constexpr const char* kPrefLatestAds1 = "LatestAds1";
inline constexpr const char* kPrefAdsIndexPrefix = "AdsIndex";

/// "AdsIndex" followed by the position.
std::string adsIndexKey(int position);

// --- values of "lck", one per event ---
inline constexpr const char* kLckFirstRun = "0,1,1,1";
inline constexpr const char* kLckBedRoomDone = "0,0,1,1";
inline constexpr const char* kLckLivingRoomDone = "0,0,0,1";
inline constexpr const char* kLckKitchenDone = "0,0,0,0";

/// The "lck" value a room writes when its decoration panel opens; nullptr for the washroom and
/// the castle exterior, which write nothing.
const char* lckValueForDecorationOf(int room);

// --- reads with their defaults ---
int isStringsInstanstiated(const Preferences& p);  ///< default 0
std::string lck(const Preferences& p);             ///< default "" (first run writes it)
int soundSwitch(const Preferences& p);             ///< "Sound", default 0 (music on)
int vfxSwitch(const Preferences& p);               ///< "VFX", default 0 (effects on)
int rated(const Preferences& p);                   ///< default 0
int initialControlDemo(const Preferences& p);      ///< default 0
int brushControl(const Preferences& p);            ///< default 1 (long-press painting)
int latestAds1(const Preferences& p);              ///< default 0
int adsIndex(const Preferences& p, int position);  ///< default: the position itself

/// First-run set-up, done by the main menu when it is created: while "isStringsInstanstiated"
/// is 0, writes "lck" = "0,1,1,1" and sets the flag to 1. Later calls change nothing.
/// Returns whether it wrote.
bool applyFirstRunPreferences(Preferences& p);

/// The entries of a progression string, split at every comma ("0,1,1,1" → 0 1 1 1).
std::vector<std::string> splitLck(std::string_view lckValue);
/// Whether choosing room r on the map is refused by the progression string: true only when
/// the string has an entry r and it is "1". Room 0 is always open; the castle exterior
/// (room 4) has no entry and so is never locked; an index past the entries reads as open.
bool isRoomLockedBy(const std::vector<std::string>& lckEntries, int room);

}  // namespace gh::game
