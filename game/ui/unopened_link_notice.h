// UnopenedLinkNotice: what the grown-up sees when an address the game sent out could not be
// opened (a desktop with no program to open it with). A small panel in the game's own look,
// drawn by the game like the grown-up check, so it shows on every desktop: a line saying the
// address could not be opened, the address itself to type into a browser elsewhere, and an OK
// button. OK or the back key closes it; the dimmed backdrop takes every other touch.
//
// It lives in the persistent scene, so an address that fails while the scene changes (the
// opener can end in failure a moment later) is still shown. A second failure while it shows
// replaces the address in it.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class Application;
}

namespace gh::game {

class UnopenedLinkNotice : public Behaviour {
  GH_CLASS(UnopenedLinkNotice, Behaviour)
 public:
  static void describe(Reflect<UnopenedLinkNotice>& r);

  /// Makes `app` report the addresses it cannot open to the grown-up through this notice.
  static void showFailuresOf(Application& app, World& world);
  /// Shows the notice for `url` (or puts `url` into the one showing).
  static UnopenedLinkNotice* show(World& world, const std::string& url);
  /// The notice showing in the world, or nullptr.
  static UnopenedLinkNotice* showing(World& world);
  /// Closes the notice when the back key went down this frame; true when it took the key (the
  /// scene below must not act on it too).
  static bool takeBackKey(World& world);

  /// The address shown.
  std::string address;

  /// The OK button.
  void Ok();

  static constexpr const char* kRootName = "UnopenedLinkNotice";

 private:
  bool done_ = false;
  NodeRef address_;
  void build();
};

}  // namespace gh::game
