// Preference keys with their defaults, first-run set-up and the progression string.
#include "game/state/game_prefs.h"

#include "engine/platform/prefs.h"

namespace gh::game {

std::string promoOrderKey(int position) { return kPrefPromoOrderPrefix + std::to_string(position); }

int firstRunDone(const Preferences& p) { return p.getInt(kPrefFirstRunDone, 0); }
std::string roomProgress(const Preferences& p) { return p.getString(kPrefRoomProgress, ""); }
int musicSwitch(const Preferences& p) { return p.getInt(kPrefMusicOff, 0); }
int effectsSwitch(const Preferences& p) { return p.getInt(kPrefEffectsOff, 0); }
int rated(const Preferences& p) { return p.getInt(kPrefRated, 0); }
int controlPanelShown(const Preferences& p) { return p.getInt(kPrefControlPanelShown, 0); }
int longPressPainting(const Preferences& p) { return p.getInt(kPrefLongPressPainting, 1); }
int promoOrderStored(const Preferences& p) { return p.getInt(kPrefPromoOrderStored, 0); }
int promoOrderEntry(const Preferences& p, int position) { return p.getInt(promoOrderKey(position), position); }

bool applyFirstRunPreferences(Preferences& p) {
  if (firstRunDone(p) != 0) return false;
  p.setString(kPrefRoomProgress, kProgressFirstRun);
  p.setInt(kPrefFirstRunDone, 1);
  return true;
}

std::vector<std::string> splitRoomProgress(std::string_view progressValue) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t comma = progressValue.find(',', start);
    out.emplace_back(progressValue.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

bool isRoomLockedBy(const std::vector<std::string>& progressEntries, int room) {
  if (room <= 0 || room >= static_cast<int>(progressEntries.size())) return false;
  if (room >= 4) return false;  // the castle exterior: no entry, open from the start
  return progressEntries[room] == "1";
}

}  // namespace gh::game
