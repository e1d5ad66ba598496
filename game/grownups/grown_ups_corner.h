// GrownUpsCorner: the grown-ups' corner, reached from the small gear on the main menu and
// always behind the grown-up check. One big panel, in the game's look, with text for the
// grown-ups:
//
//   left                              right
//   music volume     [slider]         grown-up check        [switch]
//   effects volume   [slider]         start at the play button [switch]
//   reduce motion    [switch]         keep the decorated rooms [switch]
//   play-time reminder                [What the game keeps]
//   [off] [15] [30] [45] minutes      [Reset all progress]
//
// Every control stores its preference at once (keys in game_prefs.h) and takes effect at
// once. "Reset all progress" asks a second time, then puts back a fresh game: the rooms'
// progression, the finished rooms, their decoration and the colour-by-number progress; the
// pictures in the album, the settings and the sound switches stay. "What the game keeps"
// shows, in the panel, what the game stores and where.
//
// The layer is built in code on top of the scene that opens it, like the grown-up check.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class GrownUpsCorner : public Behaviour {
  GH_CLASS(GrownUpsCorner, Behaviour)
 public:
  static void describe(Reflect<GrownUpsCorner>& r);

  /// Asks the grown-up check, then opens the corner on top of `from`'s scene.
  static void open(Component& from);
  /// The gear button of the main menu, on a small layer of its own in the top-left corner;
  /// its click calls `method` on `receiver`.
  static Node* addGear(Component& host, const char* method);

  /// The device's back key while the corner is open: it steps back one level (the reset's
  /// question, the "what the game keeps" page, then the corner itself) instead of reaching
  /// the scene beneath. False when no corner is open.
  static bool backKey(World& world);

  /// A switch: flips the integer preference `key` between 0 and 1.
  void Toggle(std::string key);
  /// The play-time reminder: 0 (off), 15, 30 or 45 minutes.
  void SetReminder(int minutes);
  void AskReset();
  void ConfirmReset();
  void CancelReset();
  void ShowKeeps();
  void HideKeeps();
  void Close();

  static constexpr const char* kRootName = "GrownUpsCorner";
  static constexpr const char* kGearRootName = "Grown-Ups Gear";
  /// The text of "What the game keeps", for the folder the game keeps its progress in.
  static std::string keepsText(const std::string& dataFolder);

 private:
  void build();
  void showSwitches();
  void showReminder();
  void resetProgress();
  Node* page(const char* name) const;
};

}  // namespace gh::game
