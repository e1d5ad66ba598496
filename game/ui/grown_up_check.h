// GrownUpCheck: the question a grown-up answers before the game sends anyone outside it — to
// the store, to a web page, to the share sheet.
//
// The check is a screen layer built in code on top of the scene that asks (so every scene has
// it without a scene file of its own): a dimmed backdrop that swallows every touch, a panel
// that says "Tap the numbers" with four numbers written in words ("four, nine, two, seven"),
// four progress dots and a keypad of the digits 1 to 9. Tapping the four digits in order
// passes; a wrong digit plays a "no" sound, clears the dots and asks four new numbers. The
// close button, or leaving the scene, drops the request.
//
// Why a child's tapping does not get through, however long it goes on:
// - The digits asked are all different, and no two asked one after the other are neighbouring
//   keys (touching at a side or a corner; so 5, which touches every key, is never asked). Two
//   taps in a row along a row, a column or a diagonal of the keypad are always neighbours, so
//   running along lines of keys, or hammering one, can never answer a question. The four
//   corners are the one set of keys a finger can go round without two in a row touching, so
//   a question is never the four corners: going round them never answers one either.
// - After the second wrong answer in a row the keypad rests: 10 s, then 30 s after the third
//   and 60 s after each later one. A sleepy moon shows, the keys dim and take no digits, and
//   the text tells the grown-up when to try again. Random tapping answers one question in
//   9^4 = 6561 and, once the rests have grown, gets at most one question a minute: about one
//   chance in two hundred in half an hour of tapping, and a resting keypad gives a child
//   nothing to play with. A grown-up who slips once gets a new question at once.
// - The wrong answers are counted for the world, not for one showing of the check: closing it
//   and asking again goes on with the same rest. The count is forgotten when a grown-up
//   answers, or after five minutes without a wrong answer.
//
// Whoever asks hands over what to do once the check is passed; it runs at most once. The game
// settings, or a grown-up in the grown-ups' corner, can turn the check off, and then that runs
// at once.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"

namespace gh::game {

class GrownUpCheck : public Behaviour {
  GH_CLASS(GrownUpCheck, Behaviour)
 public:
  static void describe(Reflect<GrownUpCheck>& r);

  /// Shows the check on top of `from`'s scene and runs `passed` when a grown-up has answered
  /// it; runs it at once when the settings turn the check off. While a check is already
  /// showing, a second request is dropped (its control could only have been reached in the
  /// same frame, as by a double tap).
  ///
  /// Links out ask only while the grown-ups' corner leaves the check on; the corner itself and
  /// the end of a play-time rest ask whatever that setting says (`always`), so a child cannot
  /// switch the protections off or end the rest. Only the build's settings skip those too.
  static void ask(Component& from, std::function<void()> passed, bool always = false);
  /// The check showing in the world, or nullptr.
  static GrownUpCheck* showing(World& world);

  /// The keypad's keys that answer the current question, in the order to tap them; empty
  /// while the keypad rests.
  std::vector<NodeRef> answerButtons;
  /// Whether the keypad is resting after wrong answers (its keys take no digits).
  bool resting = false;

  /// A key of the keypad: the digit it shows.
  void Key(int digit);
  /// The close button: nothing opens.
  void Close();

  void update() override;
  void lateUpdate() override;

  static constexpr const char* kRootName = "GrownUpCheck";
  static constexpr int kDigitsAsked = 4;
  /// Seconds the keypad rests after the n-th wrong answer in a row (n = 1, 2, 3, 4 and more).
  static float restSecondsAfter(int wrongAnswersInARow);
  /// Seconds without a wrong answer after which the count of wrong answers is forgotten.
  static constexpr float kForgetSeconds = 300;
  /// The question for these digits, e.g. "Tap the numbers\nfour, nine, two, seven".
  static std::string questionText(const std::vector<int>& digits);
  /// Whether two keys of the keypad touch, at a side or a corner (digits 1 to 9, three a row).
  static bool neighbours(int a, int b);
  /// A question: kDigitsAsked different digits, none a neighbouring key of the one before, and
  /// not the four corners.
  static std::vector<int> askDigits(Random& random);

 private:
  std::function<void()> passed_;
  std::vector<int> asked_;
  int entered_ = 0;
  bool done_ = false;
  int shownSecondsLeft_ = -1;
  NodeRef backdrop_, panel_, question_, dots_, keys_, moon_;

  void build();
  void newQuestion();
  void showProgress();
  void showRest(bool on);
  void finish();
  double now() const;
};

}  // namespace gh::game
