// Reading assets/game_settings.json. The only game source that knows JSON.
#include "game/game_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace gh::game {
namespace {

// Turns a JSON settings file into a GameSettings value and holds the copy the game runs with.
// loadGameSettings fills just the caller's struct; the running copy, a static made on first use,
// changes when that struct is handed to setGameSettings. Reading is lenient: a key that is missing
// or has the wrong type leaves the field at its default.
GameSettings& current() {
  static GameSettings s;
  return s;
}

void readString(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

void readBool(const nlohmann::json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

bool loadGameSettings(const std::filesystem::path& file, GameSettings& out) {
  // Starting from defaults means a failed read leaves nothing of the caller's old values, and
  // promotedApps does not grow onto an earlier list.
  out = GameSettings{};
  std::string why;
  std::optional<std::string> text = readRegularFile(file, kMaxDataFileBytes, &why);
  if (!text) {
    logError("game settings: cannot read " + file.string() + ": " + why);
    return false;
  }
  // With exceptions off, a syntax error comes back as a discarded value, caught by the next test.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded() || !j.is_object()) {
    logError("game settings: " + file.string() + " is not a JSON object");
    return false;
  }
  readString(j, "packageId", out.packageId);
  readString(j, "productName", out.productName);
  readString(j, "storeWebRoot", out.storeWebRoot);
  readString(j, "storeAppScheme", out.storeAppScheme);
  readString(j, "likeUs", out.likeUs);
  readBool(j, "grownUpCheck", out.grownUpCheck);
  readString(j, "androidGalleryClass", out.androidGalleryClass);
  if (auto ads = j.find("ads"); ads != j.end() && ads->is_object()) {
    readString(*ads, "bannerID1", out.bannerID1);
    readString(*ads, "interstitialID", out.interstitialID);
  }
  if (auto apps = j.find("promotedApps"); apps != j.end() && apps->is_array()) {
    // Elements that are not strings are dropped and later ones move up: ["a", 5, "b"] makes "b"
    // app number 1.
    for (auto& a : *apps)
      if (a.is_string()) out.promotedApps.push_back(a.get<std::string>());
  }
  return true;
}

const GameSettings& gameSettings() { return current(); }
void setGameSettings(GameSettings settings) { current() = std::move(settings); }

}  // namespace gh::game
