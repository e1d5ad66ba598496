// CrossPromotion: the stored order of the promoted apps, filling the slots, and a tap on a slot.
#include "game/ads/cross_promotion.h"

#include <algorithm>
#include <charconv>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "game/audio/sound_manager.h"
#include "game/game_settings.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/ui/grown_up_check.h"

namespace gh::game {
namespace {

constexpr const char* kDefaultStoreScheme = "market";

/// The app number a slot's name holds, when the whole name is a number.
bool appNumberOf(const std::string& name, int& out) {
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data(), end, out);
  return ec == std::errc() && p == end && !name.empty();
}

bool isPermutation(const std::vector<int>& order) {
  std::vector<bool> seen(order.size(), false);
  for (int v : order) {
    if (v < 0 || v >= static_cast<int>(order.size()) || seen[static_cast<size_t>(v)]) return false;
    seen[static_cast<size_t>(v)] = true;
  }
  return true;
}

}  // namespace

void CrossPromotion::describe(Reflect<CrossPromotion>& r) {
  r.field("appUrls", &CrossPromotion::appUrls);
  r.field("AdsSequence", &CrossPromotion::AdsSequence);
  r.staticField("currentAdIndex", &CrossPromotion::currentAdIndex);
  r.field("promoSlot1", &CrossPromotion::promoSlot1);
  r.field("promoSlot2", &CrossPromotion::promoSlot2);
  r.field("promoSlot3", &CrossPromotion::promoSlot3);
  r.field("promoSlot4", &CrossPromotion::promoSlot4);
  r.field("promoSlot5", &CrossPromotion::promoSlot5);
  r.field("promoSlot6", &CrossPromotion::promoSlot6);
  r.field("StartedAdsLoaded", &CrossPromotion::StartedAdsLoaded);
  r.method("switchAds", &CrossPromotion::switchAds);
  r.method("RandomAdsIndex", &CrossPromotion::RandomAdsIndex);
  r.method("openAppUrl", &CrossPromotion::openAppUrl);
}

std::vector<Node*> CrossPromotion::holders() const {
  return {promoSlot1.get(), promoSlot2.get(), promoSlot3.get(), promoSlot4.get(), promoSlot5.get(), promoSlot6.get()};
}

void CrossPromotion::awake() {
  appUrls = gameSettings().promotedApps;
  logInfo(std::to_string(appUrls.size()) + " Apps");
}

void CrossPromotion::start() {
  Preferences& prefs = services(*world()).prefs();
  // 1. First start: the apps in their list order.
  if (promoOrderStored(prefs) == 0) {
    prefs.setInt(kPrefPromoOrderStored, 1);
    AdsSequence.clear();
    for (size_t i = 0; i < appUrls.size(); ++i) AdsSequence.push_back(static_cast<int>(i));
    storeOrder();
  }
  // 2. Every scene start shows the first apps of the order.
  currentAdIndex = 0;
  // 3. The stored order.
  readOrder();
  // 4. The slots' taps: a grown-up first, then the slot's own switch.
  for (Node* holder : holders()) {
    if (!holder) continue;
    auto* button = holder->getComponent<Button>();
    if (!button) button = holder->addComponent<Button>();
    button->addListener([self = CompRef<CrossPromotion>(node()->ref()), slot = holder->ref()] {
      CrossPromotion* ads = self.get();
      if (!ads || !slot) return;
      SoundManager::PlayVFX("Sounds/Click");
      GrownUpCheck::ask(*ads, [self, slot] {
        if (CrossPromotion* a = self.get(); a && slot) a->switchAds(slot.get());
      });
    });
  }
  // 5. Fill the six slots with the first six apps.
  for (Node* holder : holders()) switchAds(holder);
  // 6. From now on a switch is a tap.
  StartedAdsLoaded = true;
}

void CrossPromotion::readOrder() {
  Preferences& prefs = services(*world()).prefs();
  AdsSequence.clear();
  for (size_t i = 0; i < appUrls.size(); ++i) AdsSequence.push_back(promoOrderEntry(prefs, static_cast<int>(i)));
  // A stored order that is not one of the apps each (a damaged preferences file, or a list of
  // apps that changed length in an update) would show an app twice and index past the list;
  // start again from the list order instead.
  if (!isPermutation(AdsSequence)) {
    logWarning("CrossPromotion: the stored order of the promoted apps is not valid; it starts again from the list");
    for (size_t i = 0; i < AdsSequence.size(); ++i) AdsSequence[i] = static_cast<int>(i);
    storeOrder();
  }
}

void CrossPromotion::storeOrder() {
  Preferences& prefs = services(*world()).prefs();
  for (size_t i = 0; i < AdsSequence.size(); ++i) prefs.setInt(promoOrderKey(static_cast<int>(i)), AdsSequence[i]);
}

void CrossPromotion::switchAds(Node* Holder) {
  if (!Holder || AdsSequence.empty()) return;
  int shown = 0;
  if (StartedAdsLoaded && appNumberOf(Holder->name(), shown) && DisplayAdsIndex.count(shown)) {
    openAppUrl(shown);
    auto it = std::find(AdsSequence.begin(), AdsSequence.end(), shown);
    if (it != AdsSequence.end()) {
      if (static_cast<int>(it - AdsSequence.begin()) < currentAdIndex) --currentAdIndex;
      AdsSequence.erase(it);
      AdsSequence.push_back(shown);
      storeOrder();
    }
  }
  int next = RandomAdsIndex();
  Holder->setName(std::to_string(next));
  DisplayAdsIndex[next] = next;
  if (auto* img = Holder->getComponent<Image>()) img->sprite = loadSprite(*world(), tilePath(next));
}

int CrossPromotion::RandomAdsIndex() {
  const int n = static_cast<int>(AdsSequence.size());
  if (n == 0) return 0;
  if (currentAdIndex < 0 || currentAdIndex >= n) currentAdIndex = 0;
  int app = AdsSequence[static_cast<size_t>(currentAdIndex)];
  if (++currentAdIndex == n) currentAdIndex = 0;
  return app;
}

void CrossPromotion::openAppUrl(int id) {
  if (id < 0 || id >= static_cast<int>(appUrls.size())) {
    logWarning("CrossPromotion: no promoted app number " + std::to_string(id));
    return;
  }
  Application* app = services(*world()).application;
  if (!app) {
    logOnce("CrossPromotion:no-app", LogLevel::Warning, "CrossPromotion: no application to open the store");
    return;
  }
  std::string scheme = gameSettings().storeAppScheme.empty() ? kDefaultStoreScheme : gameSettings().storeAppScheme;
  app->openURL(scheme + "://details?id=" + appUrls[static_cast<size_t>(id)]);
}

GH_REGISTER(CrossPromotion)

}  // namespace gh::game
