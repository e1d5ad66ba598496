// GameState: initial values, reset, and reading a field by name for playtests.
#include "game/state/game_state.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/core/node.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/application.h"
#include "game/game_settings.h"

namespace gh::game {
namespace {

// Sets up and resets the process-wide game state, and turns its fields into text by name. The two
// addresses are kept apart from the public fields, so that a reset can bring back what initialise
// was given. For reading, readGlobal splits off an optional index, then looks the name up among
// the greeting sprites, the room records and the table of plain fields, in that order. The tables
// hold functions that read the live state, so they are built once and still give current values.
struct Addresses {
  std::string likeUs;
  std::string rateUs;
};
// Created on first use. A reset before any initialise finds two empty strings here.
Addresses& addresses() {
  static Addresses a;
  return a;
}

std::string boolText(bool b) { return b ? "true" : "false"; }

// One readable field: how many entries it has (-1: a single value) and the text of entry i
// (i = -1 for a single value).
struct Readable {
  int count;
  std::function<std::string(int)> entry;
};

// Holds the array by reference and takes its size once, so it suits a static array of fixed
// length. The entry function does not check i; readGlobal does that before calling it.
template <class A>
Readable list(A& arr) {
  return {static_cast<int>(arr.size()), [&arr](int i) {
            if constexpr (std::is_same_v<typename A::value_type, bool>) return boolText(arr[i]);
            else return std::to_string(arr[i]);
          }};
}

const std::map<std::string, Readable, std::less<>>& readables() {
  using G = GameState;
  static const std::map<std::string, Readable, std::less<>> table = {
      {"dust", {-1, [](int) {
                  // Looked up at each read, so a reference that yields no node reads as "none".
                  Node* n = G::dust.get();
                  return n ? n->path() : std::string("none");
                }}},
      {"rateCount", {-1, [](int) { return std::to_string(G::rateCount); }}},
      {"isSoundManagerLoaded", {-1, [](int) { return boolText(G::isSoundManagerLoaded); }}},
      {"isComingFromMainMenu", {-1, [](int) { return boolText(G::isComingFromMainMenu); }}},
      {"selectedRoom", {-1, [](int) { return std::to_string(G::selectedRoom); }}},
      {"selectedCategory", {-1, [](int) { return std::to_string(G::selectedCategory); }}},
      {"isCleaningDone", list(G::isCleaningDone)},
      {"castleDoorSprite", {-1, [](int) { return std::to_string(G::castleDoorSprite); }}},
      {"canOpenRatePanel", {-1, [](int) { return boolText(G::canOpenRatePanel); }}},
      {"canShowPlayButtonInStart", {-1, [](int) { return boolText(G::canShowPlayButtonInStart); }}},
      {"likeUs", {-1, [](int) { return G::likeUs; }}},
      {"rateUs", {-1, [](int) { return G::rateUs; }}},
  };
  return table;
}

// A room's decoration record, read by its name in kRooms.
const Readable* recordReadable(std::string_view name) {
  static const std::map<std::string, Readable, std::less<>> records = [] {
    std::map<std::string, Readable, std::less<>> m;
    for (const RoomInfo& r : kRooms) {
      const auto room = static_cast<size_t>(r.number);
      // The count comes from the room's initial record while the entry is read from the live one,
      // so a live record must keep its initial length or a read would run past its end. The lambda
      // keeps the room number, not a pointer into the record, and so still works after the records
      // are replaced.
      m[r.recordName] = {r.recordEntries(), [room](int i) {
                           return std::to_string(GameState::decorationRecords[room][static_cast<size_t>(i)]);
                         }};
    }
    return m;
  }();
  auto it = records.find(name);
  return it == records.end() ? nullptr : &it->second;
}

}  // namespace

void GameState::initialise(std::string likeUsAddress, std::string rateUsAddress) {
  // Stored before the public fields are set, because resetToInitialValues copies from here.
  addresses() = {std::move(likeUsAddress), std::move(rateUsAddress)};
  likeUs = addresses().likeUs;
  rateUs = addresses().rateUs;
}

void GameState::initialise(const GameSettings& settings, const Application& app) {
  initialise(settings.likeUs, makeRateUsAddress(settings.storeWebRoot, app.identifier()));
}

// Repeats by hand the initial values declared in the header; a new field, or a changed starting
// value, has to be entered in both places.
void GameState::resetToInitialValues() {
  dust = NodeRef();
  rateCount = 0;
  isSoundManagerLoaded = false;
  isComingFromMainMenu = true;
  selectedRoom = 0;
  selectedCategory = 0;
  greetingSprites.clear();
  isCleaningDone = {};
  decorationRecords = initialDecorationRecords();
  castleDoorSprite = 0;
  canOpenRatePanel = false;
  canShowPlayButtonInStart = false;
  likeUs = addresses().likeUs;
  rateUs = addresses().rateUs;
}

std::span<int32_t> GameState::decorationRecord(int room) {
  // A number such as -1 or 5 gives an empty span. Otherwise the span points into the live vector:
  // writing through it changes the room's record, and it should not be held across a replacement
  // of the records.
  if (!isRoomNumber(room)) return {};
  return decorationRecords[static_cast<size_t>(room)];
}

// Also runs during static initialisation, to fill decorationRecords; kRooms is constexpr and
// therefore ready by then. Records are placed by room number, not by position in kRooms.
std::array<std::vector<int32_t>, kRoomCount> GameState::initialDecorationRecords() {
  std::array<std::vector<int32_t>, kRoomCount> records;
  for (const RoomInfo& r : kRooms)
    records[static_cast<size_t>(r.number)].assign(r.initialRecord.begin(), r.initialRecord.end());
  return records;
}

std::string makeRateUsAddress(std::string_view storeWebRoot, std::string_view packageId) {
  while (!storeWebRoot.empty() && storeWebRoot.back() == '/') storeWebRoot.remove_suffix(1);
  return std::string(storeWebRoot) + "/store/apps/details?id=" + std::string(packageId);
}

bool readGlobal(const std::string& expr, std::string& valueText) {
  std::string_view name = expr;
  int index = -1;
  if (size_t open = name.find('['); open != std::string_view::npos) {
    if (name.back() != ']') return false;
    // For "isCleaningDone[2]" the bracket is at 14 and the length is 17, which leaves 17 - 14 - 2
    // = 1 character, "2".
    std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character that does not fit, so the end check rejects "[2x]".
    // It accepts a minus sign, and a negative index must fail here because -1 means "no index"
    // further down.
    if (ec != std::errc() || p != digits.data() + digits.size() || index < 0) return false;
    name = name.substr(0, open);
  }

  // Handled apart from the tables because this list changes length at run time, while a Readable
  // fixes its count when it is built.
  if (name == "greetingSprites") {
    const auto& list = GameState::greetingSprites;
    auto text = [](const SpritePtr& s) { return s ? s->path : std::string("none"); };
    if (index < 0) {
      valueText.clear();
      for (size_t i = 0; i < list.size(); ++i) valueText += (i ? "," : "") + text(list[i]);
      return true;
    }
    if (index >= static_cast<int>(list.size())) return false;
    valueText = text(list[index]);
    return true;
  }

  const Readable* found = recordReadable(name);
  if (!found) {
    auto it = readables().find(name);
    if (it == readables().end()) return false;
    found = &it->second;
  }
  const Readable& r = *found;
  if (r.count < 0) {
    // A single value takes no index: "selectedRoom[0]" fails.
    if (index >= 0) return false;
    valueText = r.entry(-1);
    return true;
  }
  if (index < 0) {
    valueText.clear();
    // The bedroom's record in its initial state reads as "0,0,0,0,2".
    for (int i = 0; i < r.count; ++i) valueText += (i ? "," : "") + r.entry(i);
    return true;
  }
  if (index >= r.count) return false;
  valueText = r.entry(index);
  return true;
}

}  // namespace gh::game
