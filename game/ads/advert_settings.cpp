// AdvertSettings: advert settings from the game's settings file.
#include "game/ads/advert_settings.h"

#include "game/game_settings.h"

namespace gh::game {

void AdvertSettings::initialise(const GameSettings& settings) {
  bannerID1 = settings.bannerID1;
  interstitialID = settings.interstitialID;
}

void AdvertSettings::resetToInitialValues() {
  adsActive = false;
  initialise(gameSettings());
}

}  // namespace gh::game
