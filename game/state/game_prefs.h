// The preference keys of the game and their defaults, over the engine's preferences store.
//
// What survives a restart: the room progression string "lck", the two sound switches, whether
// the player has rated the game, two painting settings, the cross-promotion order, and the
// settings of the grown-ups' corner (volumes, reduce motion, the play-time reminder, the
// grown-up check, starting at the play button, and the kept rooms while that is on). Every
// read goes through the functions below so that each key has its default in one place.
//
// The room progression string: four entries separated by commas, entry r for room r (0..3),
// "0" = open, "1" = locked. Each event has its value (kProgress... below), and a room's value is
// merged into the stored string, never written over it: a room once opened stays open, so
// replaying the bedroom after the kitchen has opened the washroom locks nothing again. The
// castle exterior (room 4) has no entry: it is open from the start, since the map shows no
// lock for it and nothing ever unlocks it.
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
/// 1 = long-press painting; 0 = painting with the brush button; 2 = a tap fills a patch.
inline constexpr const char* kPrefLongPressPainting = "BrushControl";
/// 1 = colour by number draws a shape beside every number (palette and cells), so colours
/// can be told apart by shape as well; 0 (the default) = numbers only.
inline constexpr const char* kPrefColourShapes = "ColourShapes";
/// Followed by a room number: the colour-by-number pictures finished in that room, in the
/// order finished ("2,0"), so the last one hangs on the room's wall after a restart too.
inline constexpr const char* kPrefFinishedPicturesPrefix = "FinishedPictures";
/// 1 = the cross-promotion order has been stored.
inline constexpr const char* kPrefPromoOrderStored = "LatestAds1";
/// Followed by a position: the app shown at that position of the cross-promotion order.
inline constexpr const char* kPrefPromoOrderPrefix = "AdsIndex";

// --- the grown-ups' corner (GrownUpsCorner); every default is how the game plays without it ---
/// Music volume in percent, 0..100 (default 100: the music channel's own volume).
inline constexpr const char* kPrefMusicVolume = "MusicVolume";
/// Effects volume in percent, 0..100 (default 100).
inline constexpr const char* kPrefEffectsVolume = "EffectsVolume";
/// 1 = reduce motion: no shakes, wiggles or flashes, and fades instead of flights.
inline constexpr const char* kPrefReduceMotion = "ReduceMotion";
/// Minutes of play before the princess asks for a break: 0 (off), 15, 30 or 45.
inline constexpr const char* kPrefPlayTimeReminder = "PlayTimeReminderMinutes";
/// 0 = controls that leave the game go on without the grown-up check (default 1: asked).
inline constexpr const char* kPrefGrownUpCheck = "GrownUpCheckOn";
/// 1 = the story's skip button is offered from the first second of every launch.
inline constexpr const char* kPrefStartAtPlayButton = "StartAtPlayButton";
/// 1 = finished rooms and their decoration are kept across restarts (kPrefKeptRooms).
inline constexpr const char* kPrefKeepDecoratedRooms = "KeepDecoratedRooms";
/// The finished rooms and their decoration records, while kPrefKeepDecoratedRooms is 1
/// (written by KeptRooms, see kept_rooms.h).
inline constexpr const char* kPrefKeptRooms = "KeptRooms";

/// The reminder's choices, in minutes (0 = off).
inline constexpr int kPlayTimeReminderChoices[] = {0, 15, 30, 45};

/// "AdsIndex" followed by the position.
std::string promoOrderKey(int position);

// --- values of "lck", one per event (a room's table says which it writes, if any) ---
inline constexpr const char* kProgressFirstRun = "0,1,1,1";
inline constexpr const char* kProgressBedRoomDone = "0,0,1,1";
inline constexpr const char* kProgressLivingRoomDone = "0,0,0,1";
inline constexpr const char* kProgressKitchenDone = "0,0,0,0";

/// The progression string after `roomValue` is merged into `stored`: entry by entry, open
/// ("0") when either says so, else the room value's entry; the result has the room value's
/// entries and format. A stored string that is empty or of another length adds what entries
/// it has.
std::string mergeRoomProgress(std::string_view stored, std::string_view roomValue);
/// Merges the room's value into the stored "lck" and writes the result.
void openRoomsIn(Preferences& p, std::string_view roomValue);

// --- reads with their defaults ---
int firstRunDone(const Preferences& p);                   ///< default 0; "1" as a string reads as 1
std::string roomProgress(const Preferences& p);           ///< default "" (first run writes it)
int musicSwitch(const Preferences& p);                    ///< "Sound", default 0 (music on)
int effectsSwitch(const Preferences& p);                  ///< "VFX", default 0 (effects on)
int rated(const Preferences& p);                          ///< default 0
int controlPanelShown(const Preferences& p);              ///< default 0
int longPressPainting(const Preferences& p);              ///< default 1 (long-press painting); 0 brush button, 2 patch taps
int promoOrderStored(const Preferences& p);               ///< default 0
int promoOrderEntry(const Preferences& p, int position);  ///< default: the position itself
int musicVolumePercent(const Preferences& p);             ///< default 100, clamped to 0..100
int effectsVolumePercent(const Preferences& p);           ///< default 100, clamped to 0..100
bool reduceMotion(const Preferences& p);                  ///< default false
int playTimeReminderMinutes(const Preferences& p);        ///< default 0; anything else than a choice reads 0
bool grownUpCheckOn(const Preferences& p);                ///< default true
bool startAtPlayButton(const Preferences& p);             ///< default false
bool keepDecoratedRooms(const Preferences& p);            ///< default false

/// Resets the player's progress to a fresh game: the room progression back to its first-run
/// value, the painting panel shown again, no kept rooms, no finished pictures on the rooms'
/// walls. The settings (sound switches,
/// volumes, the grown-ups' corner, the painting mode, the rating answer, the promotion order)
/// stay as they are.
void resetProgressPreferences(Preferences& p);

/// First-run set-up, done by the main menu when it is created: while "isStringsInstanstiated"
/// is 0 (absent, or neither the number nor the string of one), writes "lck" = "0,1,1,1" and
/// sets the flag to 1. A stored "lck" means the game has run before: it is kept and only the
/// flag is set. Later calls change nothing. Returns whether it wrote "lck".
bool applyFirstRunPreferences(Preferences& p);

/// The entries of a progression string, split at every comma ("0,1,1,1" → 0 1 1 1).
std::vector<std::string> splitRoomProgress(std::string_view progressValue);
/// Whether choosing room r on the map is refused by the progression string: true only when
/// the string has an entry r and it is "1". Room 0 is always open; the castle exterior
/// (room 4) has no entry and so is never locked; an index past the entries reads as open.
bool isRoomLockedBy(const std::vector<std::string>& progressEntries, int room);

/// The colour-by-number pictures finished in a room, in the order finished (each once; a
/// damaged entry is skipped).
std::vector<int> finishedPictures(const Preferences& p, int room);
/// Notes a finished picture of a room (moved to the end when it was finished before).
void recordFinishedPicture(Preferences& p, int room, int picture);
/// Grows with every recordFinishedPicture, so a room's wall sees a picture finished over it.
int finishedPicturesVersion();

}  // namespace gh::game
