// The game's settings: the values that belong to this build of the game rather than to its
// code — who it is (package identifier, product name), where its store page and the maker's
// social page are, its advert unit identifiers, and the apps it promotes. They live in one
// file, assets/game_settings.json, read once at start-up by loadGameSettings.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace gh::game {

struct GameSettings {
  std::string packageId;     ///< the application's package identifier
  std::string productName;   ///< the product name shown to players
  std::string storeWebRoot;  ///< https root of the store's web pages (rating, share link)
  std::string storeAppScheme;  ///< the store app's link scheme, e.g. "market"
  std::string likeUs;        ///< the maker's social page
  std::string bannerID1;     ///< advert unit of the banner
  std::string interstitialID;  ///< advert unit of the full-screen advert
  /// Store package identifiers of the promoted apps; app number k is element k.
  std::vector<std::string> promotedApps;
  /// Whether a grown-up must answer a question before anything opens outside the game (the
  /// store, a web page, the share sheet). Only a build for a supervised test bench turns it off.
  bool grownUpCheck = true;
  /// The device build's gallery bridge class, part of this game's own package (the Android
  /// build adds it), bound by the screenshot service.
  std::string androidGalleryClass;
};

/// Reads the settings file. Keys that are missing keep their empty value; a file that cannot
/// be read or parsed gives empty settings and an error line in the log. Returns whether the
/// file was read.
bool loadGameSettings(const std::filesystem::path& file, GameSettings& out);

/// The settings the game runs with (empty until setGameSettings).
const GameSettings& gameSettings();
void setGameSettings(GameSettings settings);

/// The settings file of the source tree's assets folder.
inline constexpr const char* kGameSettingsFileName = "game_settings.json";

}  // namespace gh::game
