// RoomSelection: the controller of the room selection map, "Selection", on its main camera.
//
// It shows which rooms are open (the progression string "lck"), lets the player enter an open
// room or resume one finished since the game started, asks now and then for a rating, shows a
// short toast when a locked room is chosen, fades the loading cover in before a room is
// loaded, and keeps the map alive: a wobbling garden button, wobbling room labels, and the
// parrot, clouds and butterfly of CastleGrounds. The back key shows a full-screen advert and
// goes back to the main menu.
//
// Scene layout (children by index):
//   castle      one child per room entry, then one that is not (the garden button). For entry
//               i, its [0] holds the label ([0]) and, for rooms 1 to 3, the lock icon ([1]).
//   ratePanel  its image is the backdrop; [0] the panel, whose [0] is the row of stars.
//   resumePanel its image is the backdrop; [0] the dialog.
//   txt         the toast's text (disabled while no toast shows).
#pragma once
#include <string>
#include <vector>

#include "game/frontend/castle_grounds.h"

namespace gh {
class Image;
class Text;
}  // namespace gh

namespace gh::game {

class RoomSelection : public Behaviour, public CastleGrounds {
  GH_CLASS(RoomSelection, Behaviour)
 public:
  static void describe(Reflect<RoomSelection>& r);
  RoomSelection() : CastleGrounds(static_cast<Behaviour&>(*this)) {}

  // --- set in the scene (besides the parrot, clouds and butterfly of CastleGrounds) ---
  NodeRef gardenButton;
  NodeRef ratePanel;
  NodeRef castle;
  std::vector<SpritePtr> greetingSprites;
  NodeRef resumePanel;
  CompRef<Image> loading;
  CompRef<Text> txt;
  // --- computed ---
  std::vector<std::string> roomLocks;

  // --- buttons ---
  /// A room button, with the room's scene build index (2 to 6).
  void SelectedRoomType(int scene);
  void ResumeSelectedRoom();
  void DontResume();
  void HideResumePanel();
  void YesGoingToRate();
  void NotGoingForRate();
  /// The back key: a full-screen advert, then the main menu.
  void BackToMainMenu();

  // --- completions and timed routines ---
  void ActiveRatePanel();
  /// The spoken line of the locked-room answer (scheduled after the toast's sound).
  void SayFinishTheOpenRoom();
  void ActiveStars();
  void GardenBtnAnimation();
  void TextAnimation(NodeRef textToAnimate);
  Routine LoadScene(int scene);
  /// The panel's backdrop fades in up to just below alpha 0.7 and catches touches.
  Routine FadingPanel(NodeRef panel);
  /// The toast: fades in over 0.5 s, stays `duration` s, fades out over 0.5 s.
  Routine ShowToastRoutine(std::string text, float duration);
  /// Starts the toast routine (the room choice starts it itself).
  void showToast(std::string text, float duration);

  void start() override;
  void update() override;

  static constexpr const char* kLockedToast = "Complete Unlocked Level to play other levels";
  /// The locked-room answer a child hears: the toast's sound, then a spoken line saying to
  /// finish the open room first. A room that cannot be loaded answers with the toast's sound.
  static constexpr const char* kLockedSound = "Sounds/Locked";
  static constexpr const char* kLockedVoice = "Sounds/Map/Finish The Open Room";
  /// Said as the resume panel and the rate panel open.
  static constexpr const char* kResumeVoice = "Sounds/Map/All Clean";
  static constexpr const char* kRateVoice = "Sounds/Map/Do You Like It";
  static constexpr float kLockedVoiceDelay = 0.3f;
  /// The lock of a locked room shakes: three swings of this many degrees, damped.
  static constexpr float kLockWiggleDegrees = 18;
  static constexpr float kLockWiggleSeconds = 0.6f;
  static constexpr float kLockedToastSeconds = 3;
  static constexpr float kToastFadeSeconds = 0.5f;
  /// The toast's pill behind the text reaches this alpha when the text is fully shown.
  static constexpr float kToastPillAlpha = 0.9f;
  static constexpr float kBackdropAlpha = 0.7f;

 private:
  void goRate();  // once a grown-up has passed the check
  Node* label(size_t room) const;
  Node* lockOf(int room) const;
  void closePanel(Node* panel, Node* dialog, RoutineHandle& fade);
  /// The answer to a locked room: toast, lock wiggle, sound and spoken line.
  void answerLocked(int room);

  RoutineHandle toast_;
  Color toastColour_;          ///< the label's own colour, while a toast shows
  bool toastShowing_ = false;
  RoutineHandle rateFade_, resumeFade_;
};

}  // namespace gh::game
