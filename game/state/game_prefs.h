// The preference keys of the game and their defaults, over the engine's preferences store.
//
// What survives a restart: the room progression string "lck", the two sound switches, whether
// the player has rated the game, two painting settings and the cross-promotion order. Every
// read goes through the functions below so that each key has its default in one place.
//
// The room progression string: four entries separated by commas, entry r for room r (0..3),
// "0" = open, "1" = locked. It is always written whole, with one fixed value per event
// (kProgress... below), never merged. The castle exterior (room 4) has no entry: it is open from
// the start, since the map shows no lock for it and nothing ever unlocks it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gh {
class Preferences;
}

namespace gh::game {

// --- keys: stored on the player's device, so their text never changes ---
/// First-run flag: 0 until the main menu has written the first progression string.
inline constexpr const char* kPrefFirstRunDone = "isStringsInstanstiated";
/// The room progression string.
inline constexpr const char* kPrefRoomProgress = "lck";
/// 1 = music (and the parrots' voice) off.
inline constexpr const char* kPrefMusicOff = "Sound";
/// 1 = effect sounds off.
inline constexpr const char* kPrefEffectsOff = "VFX";
/// 1 = the player has been sent to the store page to rate the game.
inline constexpr const char* kPrefRated = "Rated";
/// 1 = the painting control settings panel has been shown once.
inline constexpr const char* kPrefControlPanelShown = "InitialControlDemo";
/// 1 = long-press painting; 0 = painting with the brush button.
inline constexpr const char* kPrefLongPressPainting = "BrushControl";
/// 1 = the cross-promotion order has been stored.
inline constexpr const char* kPrefPromoOrderStored = "LatestAds1";
/// Followed by a position: the app shown at that position of the cross-promotion order.
inline constexpr const char* kPrefPromoOrderPrefix = "AdsIndex";

/// "AdsIndex" followed by the position.
std::string promoOrderKey(int position);

// --- values of "lck", one per event (a room's table says which it writes, if any) ---
inline constexpr const char* kProgressFirstRun = "0,1,1,1";
inline constexpr const char* kProgressBedRoomDone = "0,0,1,1";
inline constexpr const char* kProgressLivingRoomDone = "0,0,0,1";
inline constexpr const char* kProgressKitchenDone = "0,0,0,0";

// --- reads with their defaults ---
int firstRunDone(const Preferences& p);                   ///< default 0
std::string roomProgress(const Preferences& p);           ///< default "" (first run writes it)
int musicSwitch(const Preferences& p);                    ///< "Sound", default 0 (music on)
int effectsSwitch(const Preferences& p);                  ///< "VFX", default 0 (effects on)
int rated(const Preferences& p);                          ///< default 0
int controlPanelShown(const Preferences& p);              ///< default 0
int longPressPainting(const Preferences& p);              ///< default 1 (long-press painting)
int promoOrderStored(const Preferences& p);               ///< default 0
int promoOrderEntry(const Preferences& p, int position);  ///< default: the position itself

/// First-run set-up, done by the main menu when it is created: while "isStringsInstanstiated"
/// is 0, writes "lck" = "0,1,1,1" and sets the flag to 1. Later calls change nothing.
/// Returns whether it wrote.
bool applyFirstRunPreferences(Preferences& p);

/// The entries of a progression string, split at every comma ("0,1,1,1" → 0 1 1 1).
std::vector<std::string> splitRoomProgress(std::string_view progressValue);
/// Whether choosing room r on the map is refused by the progression string: true only when
/// the string has an entry r and it is "1". Room 0 is always open; the castle exterior
/// (room 4) has no entry and so is never locked; an index past the entries reads as open.
bool isRoomLockedBy(const std::vector<std::string>& progressEntries, int room);

}  // namespace gh::game
