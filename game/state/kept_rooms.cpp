// Kept rooms: see kept_rooms.h.
#include "game/state/kept_rooms.h"

#include <charconv>
#include <vector>

#include "game/state/game_state.h"
#include "game/state/rooms.h"

namespace gh::game {

namespace {
// Writes the finished rooms, the castle's door and the decoration records as one line of text, and
// reads such a line back. Both directions rely on the same order of parts and on records indexed
// by room number. Reading parses into local copies and checks them against the shape of the
// initial records before the shared GameState is touched.
constexpr size_t kRoomsKept = kRoomCount;

// Keeps empty pieces, so the part counts checked later are exact: "1,,0" gives three pieces and an
// empty text gives one.
std::vector<std::string_view> split(std::string_view s, char by) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(by, start);
    out.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

bool number(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole piece must be used up: "", "3x" and "+3" all fail.
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string keptRoomsText() {
  std::string t;
  for (size_t r = 0; r < kRoomsKept; ++r) t += std::string(r ? "," : "") + (GameState::isCleaningDone[r] ? "1" : "0");
  t += ";" + std::to_string(GameState::castleDoorSprite);
  for (const auto& record : GameState::decorationRecords) {
    t += ";";
    for (size_t i = 0; i < record.size(); ++i) t += (i ? "." : "") + std::to_string(record[i]);
  }
  return t;
}

bool restoreKeptRooms(std::string_view text) {
  const auto parts = split(text, ';');
  // Flags, door and five records make seven parts.
  if (parts.size() != 2 + kRoomsKept) return false;
  const auto done = split(parts[0], ',');
  if (done.size() != kRoomsKept) return false;
  std::array<bool, kRoomsKept> finished{};
  for (size_t r = 0; r < kRoomsKept; ++r) {
    if (done[r] != "0" && done[r] != "1") return false;
    finished[r] = done[r] == "1";
  }
  int door = 0;
  if (!number(parts[1], door) || door < 0 || door > 1000) return false;
  // The initial records supply the expected lengths; each entry is then overwritten.
  auto records = GameState::initialDecorationRecords();
  for (size_t r = 0; r < kRoomsKept; ++r) {
    const auto entries = split(parts[2 + r], '.');
    if (entries.size() != records[r].size()) return false;  // a record of another shape: not ours
    for (size_t i = 0; i < entries.size(); ++i) {
      int v = 0;
      if (!number(entries[i], v) || v < 0 || v > 1000) return false;
      records[r][i] = v;
    }
  }
  // Assigned only after the last check, so a failure leaves the game state as it was.
  GameState::isCleaningDone = finished;
  GameState::castleDoorSprite = door;
  GameState::decorationRecords = records;
  return true;
}

}  // namespace gh::game
