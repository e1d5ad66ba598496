// Preference keys with their defaults, first-run set-up and the progression string.
#include "game/state/game_prefs.h"

#include "engine/platform/prefs.h"

namespace gh::game {

// Reads each preference with a fixed fallback, writes the first-run progress once, and answers
// which rooms are locked. For a lock check, lck reads the stored string, splitLck cuts it into
// entries, and isRoomLockedBy looks up the room among them. Nothing is cached, so each read asks
// the store again.
std::string adsIndexKey(int position) { return kPrefAdsIndexPrefix + std::to_string(position); }

const char* lckValueForDecorationOf(int room) {
  // Each value opens the room after the finished one: room 1 gives "0,0,0,1", where entry 2 is now
  // "0".
  switch (room) {
    case 0: return kLckBedRoomDone;
    case 1: return kLckLivingRoomDone;
    case 2: return kLckKitchenDone;
    default: return nullptr;
  }
}

int isStringsInstanstiated(const Preferences& p) { return p.getInt(kPrefIsStringsInstanstiated, 0); }
std::string lck(const Preferences& p) { return p.getString(kPrefLck, ""); }
int soundSwitch(const Preferences& p) { return p.getInt(kPrefSound, 0); }
int vfxSwitch(const Preferences& p) { return p.getInt(kPrefVFX, 0); }
int rated(const Preferences& p) { return p.getInt(kPrefRated, 0); }
int initialControlDemo(const Preferences& p) { return p.getInt(kPrefInitialControlDemo, 0); }
int brushControl(const Preferences& p) { return p.getInt(kPrefBrushControl, 1); }
int latestAds1(const Preferences& p) { return p.getInt(kPrefLatestAds1, 0); }
int adsIndex(const Preferences& p, int position) { return p.getInt(adsIndexKey(position), position); }

bool applyFirstRunPreferences(Preferences& p) {
  if (isStringsInstanstiated(p) != 0) return false;
  p.setString(kPrefLck, kLckFirstRun);
  // The flag is set after the string, so a run cut short between the two starts over next time.
  p.setInt(kPrefIsStringsInstanstiated, 1);
  return true;
}

std::vector<std::string> splitLck(std::string_view lckValue) {
  std::vector<std::string> out;
  size_t start = 0;
  // The piece after the last comma is kept even when empty: "0,1," gives three entries, and an
  // empty string gives one empty entry.
  while (true) {
    size_t comma = lckValue.find(',', start);
    out.emplace_back(lckValue.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

bool isRoomLockedBy(const std::vector<std::string>& lckEntries, int room) {
  if (room <= 0 || room >= static_cast<int>(lckEntries.size())) return false;
  if (room >= 4) return false;  // the castle exterior: no entry, open from the start
  // Only the exact text "1" locks, so an empty or spaced entry reads as open.
  return lckEntries[room] == "1";
}

}  // namespace gh::game
