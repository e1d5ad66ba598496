// GrownUpCheck: the question a grown-up answers before the game sends anyone outside it — to
// the store, to a web page, to the share sheet.
//
// The check is a screen layer built in code on top of the scene that asks (so every scene has
// it without a scene file of its own): a dimmed backdrop that swallows every touch, a panel
// that says "Tap the numbers" with three numbers written in words ("four, nine, two"), three
// progress dots and a keypad of the digits 1 to 9. Tapping the three digits in order passes;
// a wrong digit plays a "no" sound, clears the dots and asks three new numbers, so a young
// child who taps at random gets through about once in 729 tries. The close button, or leaving
// the scene, drops the request.
//
// Whoever asks hands over what to do once the check is passed; it runs at most once. The game
// settings can turn the check off, and then that runs at once.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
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
  static void ask(Component& from, std::function<void()> passed);
  /// The check showing in the world, or nullptr.
  static GrownUpCheck* showing(World& world);

  /// The keypad's keys that answer the current question, in the order to tap them.
  std::vector<NodeRef> answerButtons;

  /// A key of the keypad: the digit it shows.
  void Key(int digit);
  /// The close button: nothing opens.
  void Close();

  void lateUpdate() override;

  static constexpr const char* kRootName = "GrownUpCheck";
  static constexpr int kDigitsAsked = 3;
  /// The question for these digits, e.g. "Tap the numbers\nfour, nine, two".
  static std::string questionText(const std::vector<int>& digits);

 private:
  std::function<void()> passed_;
  std::vector<int> asked_;
  int entered_ = 0;
  bool done_ = false;
  NodeRef backdrop_, panel_, question_, dots_, keys_;

  void build();
  void newQuestion();
  void showProgress();
  void finish();
};

}  // namespace gh::game
