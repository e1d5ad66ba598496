// AdvertSettings: the advert settings of the process — whether the advert object exists yet and
// the SDK's advert unit identifiers of the banner and of the full-screen advert.
//
// A record of static fields, like GameState; the unit identifiers come from the game's
// settings file (initialise), so a build for another store only changes that file.
#pragma once
#include <string>

namespace gh::game {

struct GameSettings;

class AdvertSettings {
 public:
  static inline bool adsActive = false;
  static inline std::string bannerID1;
  static inline std::string interstitialID;

  /// Takes the unit identifiers from the settings.
  static void initialise(const GameSettings& settings);
  /// Back to the start of a process: no advert object yet (tests).
  static void resetToInitialValues();
};

}  // namespace gh::game
