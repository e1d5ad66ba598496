// GlobalValues: advert settings from the game's settings file.
#include "game/ads/global_values.h"

#include "game/game_settings.h"

namespace gh::game {

void GlobalValues::initialise(const GameSettings& settings) {
  bannerID1 = settings.bannerID1;
  interstitialID = settings.interstitialID;
}

void GlobalValues::resetToInitialValues() {
  adsActive = false;
  initialise(gameSettings());
}

}  // namespace gh::game
