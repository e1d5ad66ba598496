// CrossPromotion: six tiles that promote the maker's other apps.
//
// Each slot shows the picture of one app ("Promos/<k>Ad"). The apps are shown in a stored
// order (the preferences "AdsIndex0" ... "AdsIndex27"): when a scene with the tiles starts,
// the first six apps of that order fill the slots. Tapping a slot (once a grown-up has passed
// the check) opens that app's page in the store app, moves the app to the back of the order,
// stores the order at once and puts the next app of the order into the slot, so an app that
// was tapped comes back only after all the others. Nothing is fetched from a network: the list
// of apps is a setting (promotedApps in assets/game_settings.json) and the pictures are
// resources.
//
// Scene contract: promoSlot1 ... promoSlot6 are the slots, each a node with a UI image and a
// button; the slot's node name is overwritten with the number of the app it shows. The slots'
// click listeners are attached here when the scene starts.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class CrossPromotion : public Behaviour {
  GH_CLASS(CrossPromotion, Behaviour)
 public:
  static void describe(Reflect<CrossPromotion>& r);

  /// Store package identifiers of the promoted apps; app number k is element k.
  std::vector<std::string> appUrls;
  /// Every app number that has been put into a slot, mapped to itself.
  std::map<int, int> DisplayAdsIndex;
  /// The showing order: a permutation of the app numbers.
  std::vector<int> AdsSequence;
  /// Position in AdsSequence of the next app to show; shared by every CrossPromotion and set to
  /// 0 whenever one of them starts.
  static inline int currentAdIndex = 0;

  // --- set in the scene ---
  NodeRef promoSlot1, promoSlot2, promoSlot3, promoSlot4, promoSlot5, promoSlot6;

  /// True once the six slots have been filled for the first time.
  bool StartedAdsLoaded = false;

  /// Fills a slot with the next app of the order. On a tap (after the first filling), first
  /// opens the store page of the app the slot shows and moves that app to the back.
  void switchAds(Node* Holder);
  /// The next app of the stored order, cyclically.
  int RandomAdsIndex();
  /// Opens app `id`'s page in the store app ("<scheme>://details?id=<package>").
  void openAppUrl(int id);

  void awake() override;
  void start() override;

  /// The six slots, in order.
  std::vector<Node*> holders() const;
  /// The resource path of app k's tile.
  static std::string tilePath(int app) { return "Promos/" + std::to_string(app) + "Ad"; }

 private:
  void storeOrder();
  void readOrder();
};

}  // namespace gh::game
