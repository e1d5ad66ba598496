// Preference keys with their defaults, first-run set-up and the progression string.
#include "game/state/game_prefs.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/prefs.h"
#include "game/state/rooms.h"

namespace gh::game {

std::string promoOrderKey(int position) { return kPrefPromoOrderPrefix + std::to_string(position); }

// Read leniently: a file written by another tool may hold the flag as the string "1".
int firstRunDone(const Preferences& p) { return p.getNumber(kPrefFirstRunDone).value_or(0); }
std::string roomProgress(const Preferences& p) { return p.getString(kPrefRoomProgress, ""); }
int musicSwitch(const Preferences& p) { return p.getInt(kPrefMusicOff, 0); }
int effectsSwitch(const Preferences& p) { return p.getInt(kPrefEffectsOff, 0); }
int rated(const Preferences& p) { return p.getInt(kPrefRated, 0); }
int controlPanelShown(const Preferences& p) { return p.getInt(kPrefControlPanelShown, 0); }
int longPressPainting(const Preferences& p) { return p.getInt(kPrefLongPressPainting, 1); }
int promoOrderStored(const Preferences& p) { return p.getInt(kPrefPromoOrderStored, 0); }
int promoOrderEntry(const Preferences& p, int position) { return p.getInt(promoOrderKey(position), position); }

namespace {
int percent(const Preferences& p, const char* key) {
  int v = p.getInt(key, 100);
  return v < 0 ? 0 : (v > 100 ? 100 : v);
}
}  // namespace

int musicVolumePercent(const Preferences& p) { return percent(p, kPrefMusicVolume); }
int effectsVolumePercent(const Preferences& p) { return percent(p, kPrefEffectsVolume); }
bool reduceMotion(const Preferences& p) { return p.getInt(kPrefReduceMotion, 0) != 0; }
int playTimeReminderMinutes(const Preferences& p) {
  int v = p.getInt(kPrefPlayTimeReminder, 0);
  for (int choice : kPlayTimeReminderChoices)
    if (v == choice) return v;
  return 0;
}
bool grownUpCheckOn(const Preferences& p) { return p.getInt(kPrefGrownUpCheck, 1) != 0; }
bool startAtPlayButton(const Preferences& p) { return p.getInt(kPrefStartAtPlayButton, 0) != 0; }
bool keepDecoratedRooms(const Preferences& p) { return p.getInt(kPrefKeepDecoratedRooms, 0) != 0; }


bool applyFirstRunPreferences(Preferences& p) {
  if (firstRunDone(p) != 0) return false;
  // Progress stored without the flag (the flag lost, or the file made elsewhere) is not a
  // first run: the rooms already opened stay open, and the flag is set.
  if (p.hasKey(kPrefRoomProgress) && !roomProgress(p).empty()) {
    p.setInt(kPrefFirstRunDone, 1);
    return false;
  }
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

std::string mergeRoomProgress(std::string_view stored, std::string_view roomValue) {
  std::vector<std::string> merged = splitRoomProgress(roomValue);
  const std::vector<std::string> before = splitRoomProgress(stored);
  std::string out;
  for (size_t i = 0; i < merged.size(); ++i) {
    if (i < before.size() && before[i] == "0") merged[i] = "0";
    if (i) out += ',';
    out += merged[i];
  }
  return out;
}

void openRoomsIn(Preferences& p, std::string_view roomValue) {
  p.setString(kPrefRoomProgress, mergeRoomProgress(roomProgress(p), roomValue));
}

bool isRoomLockedBy(const std::vector<std::string>& progressEntries, int room) {
  if (room <= 0 || room >= static_cast<int>(progressEntries.size())) return false;
  if (room >= 4) return false;  // the castle exterior: no entry, open from the start
  return progressEntries[room] == "1";
}

namespace {
int finishedVersion = 0;  // bumped by every recordFinishedPicture
}  // namespace

int finishedPicturesVersion() { return finishedVersion; }

std::vector<int> finishedPictures(const Preferences& prefs, int room) {
  std::vector<int> out;
  const std::string text = prefs.getString(kPrefFinishedPicturesPrefix + std::to_string(room), "");
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    int k = -1;
    auto [p, ec] = std::from_chars(text.data() + start, text.data() + end, k);
    // Anything but a whole number in range is skipped: a damaged value hangs nothing wrong.
    if (ec == std::errc() && p == text.data() + end && k >= 0 && k < 1000 && std::find(out.begin(), out.end(), k) == out.end())
      out.push_back(k);
    start = end + 1;
  }
  return out;
}

void recordFinishedPicture(Preferences& prefs, int room, int picture) {
  std::vector<int> list = finishedPictures(prefs, room);
  std::erase(list, picture);
  list.push_back(picture);  // the one finished last goes on the wall
  std::string text;
  for (int k : list) text += (text.empty() ? "" : ",") + std::to_string(k);
  prefs.setString(kPrefFinishedPicturesPrefix + std::to_string(room), text);
  ++finishedVersion;
}

void resetProgressPreferences(Preferences& p) {
  p.setString(kPrefRoomProgress, kProgressFirstRun);
  p.setInt(kPrefFirstRunDone, 1);
  p.deleteKey(kPrefControlPanelShown);
  p.deleteKey(kPrefKeptRooms);
  // The finished pictures hang on the walls of rooms that start again: they go with them (the
  // album keeps its copies).
  for (int room = 0; room < kRoomCount; ++room) p.deleteKey(kPrefFinishedPicturesPrefix + std::to_string(room));
  ++finishedVersion;
}

}  // namespace gh::game
