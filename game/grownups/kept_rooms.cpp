// KeptRooms: the rooms as text, back again, and the writer that keeps them up to date.
#include "game/grownups/kept_rooms.h"

#include <charconv>
#include <vector>

#include "engine/platform/prefs.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"

namespace gh::game {
namespace {

// Saves the rooms' state as one line of text in the preferences and reads it back. keptRoomsText()
// and restoreKeptRooms() are a pair and must change together. The writer compares the current text
// with the last one it wrote and stores it when they differ.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

bool readInt(std::string_view s, int32_t& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole piece must be a number: "12a" stops early and is refused, as is a value too big for
  // 32 bits.
  return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

// Two rooms with two entries each would read "1:0,2;0:0,0#3": done flag, entries, then the door
// sprite.
std::string keptRoomsText() {
  std::string s;
  for (int room = 0; room < kRoomCount; ++room) {
    if (room) s += ';';
    s += GameState::isCleaningDone[static_cast<size_t>(room)] ? "1:" : "0:";
    const auto& record = GameState::decorationRecords[static_cast<size_t>(room)];
    for (size_t c = 0; c < record.size(); ++c) {
      if (c) s += ',';
      s += std::to_string(record[c]);
    }
  }
  s += '#';
  s += std::to_string(GameState::castleDoorSprite);
  return s;
}

bool restoreKeptRooms(std::string_view text) {
  auto door = split(text, '#');
  if (door.size() != 2) return false;
  int32_t doorSprite = 0;
  if (!readInt(door[1], doorSprite) || doorSprite < 0) return false;
  auto rooms = split(door[0], ';');
  if (rooms.size() != static_cast<size_t>(kRoomCount)) return false;
  // Everything is parsed into local copies and assigned at the end, so a bad text leaves GameState
  // untouched.
  std::array<bool, kRoomCount> done{};
  auto records = GameState::initialDecorationRecords();
  for (size_t r = 0; r < rooms.size(); ++r) {
    auto parts = split(rooms[r], ':');
    if (parts.size() != 2 || (parts[0] != "0" && parts[0] != "1")) return false;
    done[r] = parts[0] == "1";
    auto entries = split(parts[1], ',');
    // A text with another number of entries is refused whole, not fitted in part.
    if (entries.size() != records[r].size()) return false;
    for (size_t c = 0; c < entries.size(); ++c)
      if (!readInt(entries[c], records[r][c]) || records[r][c] < 0) return false;
  }
  GameState::isCleaningDone = done;
  GameState::decorationRecords = records;
  GameState::castleDoorSprite = doorSprite;
  return true;
}

void KeptRoomsWriter::describe(Reflect<KeptRoomsWriter>&) {}

void KeptRoomsWriter::writeNow() {
  Preferences& prefs = services(*world()).prefs();
  if (!keepDecoratedRooms(prefs)) {
    // Forgetting the last text makes the next write happen even if no room has changed.
    written_.clear();
    return;
  }
  std::string now = keptRoomsText();
  // The stored text is checked too, since the corner may have deleted the key while written_ still
  // holds the same rooms.
  if (now != written_ || prefs.getString(kPrefKeptRooms) != now) prefs.setString(kPrefKeptRooms, now);
  written_ = now;
}

// A few dozen numbers compared once a frame: cheaper than a hook in every place that
// finishes or decorates a room, and it cannot miss one.
void KeptRoomsWriter::lateUpdate() {
  Preferences& prefs = services(*world()).prefs();
  if (!keepDecoratedRooms(prefs)) return;
  std::string now = keptRoomsText();
  if (now == written_) return;
  prefs.setString(kPrefKeptRooms, now);
  written_ = now;
}

GH_REGISTER(KeptRoomsWriter)

}  // namespace gh::game
