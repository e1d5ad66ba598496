// GrownUpsCorner: the settings a grown-up keeps for the child, behind the grown-up check,
// reached from a small gear on the main menu. A screen layer built in code, as the check is:
//
// - music and sound-effects volume, each a scale of five steps (silent to full), heard at once;
// - reduce motion: no shaking, wiggling or flashing, and cuts instead of glides;
// - the grown-up check itself, on or off;
// - start at the play button: the story's skip from the first second of every launch;
// - a play-time reminder (off, 15, 30, 45 minutes; PlayTimeReminder);
// - start again: every room but the first locked again and no picture coloured, after a
//   second "yes" (the pictures in the album stay);
// - what the game keeps and where (the README's "For parents").
//
// Every setting is a preference and takes effect at once.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class GrownUpsCorner : public Behaviour {
  GH_CLASS(GrownUpsCorner, Behaviour)
 public:
  static void describe(Reflect<GrownUpsCorner>& r);

  /// Opens the corner on top of `from`'s scene (the caller has passed the grown-up check).
  static void open(Component& from);
  static GrownUpsCorner* showing(World& world);

  /// Buttons. A volume step is 0 (silent) to 4 (full).
  void MusicVolume(int step);
  void EffectsVolume(int step);
  /// Switches a setting: 0 reduce motion, 1 the grown-up check, 2 start at the play button.
  void Switch(int which);
  /// The play-time reminder: choice 0 off, 1 15 minutes, 2 30, 3 45.
  void PlayReminder(int choice);
  /// "Start again": asks once more; ConfirmStartAgain does it.
  void StartAgain();
  void ConfirmStartAgain();
  void Close();

  void lateUpdate() override;

  static constexpr const char* kRootName = "GrownUpsCorner";
  static constexpr int kSteps = 5;
  /// What the game keeps and where, for parents.
  static const char* parentsText();

 private:
  NodeRef backdrop_, music_, effects_, switches_, reminder_, confirm_;
  void build();
  void show();
};

}  // namespace gh::game
