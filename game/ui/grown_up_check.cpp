// GrownUpCheck: building the layer, the question, the keypad, what a tap does and the rests.
#include "game/ui/grown_up_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/ui/motion.h"
#include "game/game_settings.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"
#include "game/ui/screen_layer.h"

namespace gh::game {
namespace {

// Above the scenes' own canvases and the house adverts: nothing else may take the touch.
constexpr int kSortingOrder = 2000;

// Layout in UI units (one per pixel of the 1920 x 1080 design).
constexpr float kPanelWidth = 1300, kPanelHeight = 760;
constexpr Vec3 kTitlePosition{0, 312, 0};
constexpr Vec3 kQuestionPosition{-300, 90, 0};
constexpr Vec3 kDotsPosition{-300, -170, 0};
constexpr float kDotSpacing = 120, kDotSize = 80;
constexpr float kMoonSize = 200;
constexpr Vec3 kKeysPosition{330, -40, 0};
constexpr float kKeySpacing = 180, kKeySize = 150;
constexpr Vec3 kClosePosition{560, 300, 0};
constexpr float kCloseSize = 140;
constexpr float kRestingKeyAlpha = 0.35f;
constexpr float kMoonRockDegrees = 8;

const Color kInk{0x5A / 255.0f, 0x3D / 255.0f, 0x6B / 255.0f, 1};

constexpr const char* kDigitWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// The wrong answers given in this world and the rest they earned, so that closing the check
// and asking again goes on with the same rest. Times are real seconds since start-up.
struct GrownUpRests : WorldService {
  explicit GrownUpRests(World&) {}
  int wrongInARow = 0;
  double lastWrongAt = 0;
  double restEndsAt = 0;

  void forgetIfLongAgo(double now) {
    if (wrongInARow > 0 && now - std::max(lastWrongAt, restEndsAt) >= GrownUpCheck::kForgetSeconds) wrongInARow = 0;
  }
};


}  // namespace

void GrownUpCheck::describe(Reflect<GrownUpCheck>& r) {
  r.field("answerButtons", &GrownUpCheck::answerButtons);
  r.field("resting", &GrownUpCheck::resting);
  r.method("Key", &GrownUpCheck::Key);
  r.method("Close", &GrownUpCheck::Close);
}

std::string GrownUpCheck::questionText(const std::vector<int>& digits) {
  std::string s = "Tap the numbers\n";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i) s += ", ";
    int d = digits[i];
    s += d >= 0 && d <= 9 ? kDigitWords[d] : "?";
  }
  return s;
}

bool GrownUpCheck::neighbours(int a, int b) {
  int rowA = (a - 1) / 3, colA = (a - 1) % 3, rowB = (b - 1) / 3, colB = (b - 1) % 3;
  return a != b && std::abs(rowA - rowB) <= 1 && std::abs(colA - colB) <= 1;
}

float GrownUpCheck::restSecondsAfter(int wrongAnswersInARow) {
  if (wrongAnswersInARow <= 1) return 0;
  if (wrongAnswersInARow == 2) return 10;
  if (wrongAnswersInARow == 3) return 30;
  return 60;
}

GrownUpCheck* GrownUpCheck::showing(World& world) {
  for (Scene* s : world.scenes())
    if (Node* root = s->findRoot(kRootName); root && !root->isDestroying())
      if (auto* check = root->getComponent<GrownUpCheck>(); check && !check->done_) return check;
  return nullptr;
}

void GrownUpCheck::ask(Component& from, std::function<void()> passed, bool always) {
  World* world = from.world();
  Scene* scene = from.node() ? from.node()->scene() : nullptr;
  if (!world || !scene || !passed) return;
  if (!gameSettings().grownUpCheck || (!always && !grownUpCheckOn(services(*world).prefs()))) {
    passed();
    return;
  }
  if (showing(*world)) {
    logInfo("GrownUpCheck: a check is already showing; the second request is dropped");
    return;
  }
  Node* root = scene->createRoot(kRootName);
  root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* check = root->addComponent<GrownUpCheck>();
  check->passed_ = std::move(passed);
  check->build();
  logInfo("GrownUpCheck: shown");
}

double GrownUpCheck::now() const { return world()->time().realtimeSinceStartup; }

void GrownUpCheck::build() {
  World& w = *world();
  Node* root = node();
  root->setLocalScale(Vec3::one() * kScreenLayerScale);

  // A small pop: the keys stay nearly where they end up, so a tap while it grows still lands.
  Node* panel = addPoppingPanel(root, kPanelWidth, kPanelHeight);
  Node* backdrop = root->findChild("Backdrop");

  Node* title = panel->createChild("Title");
  title->setLocalPosition(kTitlePosition);
  addLabel(title, "For grown-ups", 900, 100, 56, Color::white());

  Node* question = panel->createChild("Question");
  question->setLocalPosition(kQuestionPosition);
  addLabel(question, "", 600, 260, 52, kInk);

  Node* dots = panel->createChild("Progress");
  dots->setLocalPosition(kDotsPosition);
  for (int i = 0; i < kDigitsAsked; ++i) {
    Node* dot = dots->createChild("Dot " + std::to_string(i));
    dot->setLocalPosition({(i - (kDigitsAsked - 1) / 2.0f) * kDotSpacing, 0, 0});
    addPicture(dot, "UI/Grown Ups/Dot", kDotSize, kDotSize, false);
  }

  // Where the dots are, while the keypad rests.
  Node* moon = panel->createChild("Rest");
  moon->setLocalPosition(kDotsPosition);
  addPicture(moon, "UI/Grown Ups/Rest", kMoonSize, kMoonSize, false);
  moon->setActive(false);

  Node* keys = panel->createChild("Keys");
  keys->setLocalPosition(kKeysPosition);
  for (int digit = 1; digit <= 9; ++digit) {
    Node* key = keys->createChild("Key " + std::to_string(digit));
    int row = (digit - 1) / 3, col = (digit - 1) % 3;
    key->setLocalPosition({(col - 1) * kKeySpacing, (1 - row) * kKeySpacing, 0});
    addPicture(key, "UI/Grown Ups/Key", kKeySize, kKeySize, true);
    key->addComponent<Button>()->addBinding({root->ref(), "Key", Value(digit)});
    Node* label = key->createChild("Label");
    label->setLocalPosition({0, 6, 0});  // the key's face sits above its lip
    addLabel(label, std::to_string(digit), kKeySize, kKeySize, 72, kInk);
  }

  Node* close = panel->createChild("Close");
  close->setLocalPosition(kClosePosition);
  addPicture(close, "UI/Buttons/Close", kCloseSize, kCloseSize, true);
  close->addComponent<Button>()->addBinding({root->ref(), "Close", {}});

  backdrop_ = backdrop;
  panel_ = panel;
  question_ = question;
  dots_ = dots;
  keys_ = keys;
  moon_ = moon;
  // Closed during a rest and asked again: the rest goes on.
  auto& rests = w.service<GrownUpRests>();
  rests.forgetIfLongAgo(now());
  if (rests.restEndsAt > now()) showRest(true);
  else newQuestion();
  lateUpdate();
}

std::vector<int> GrownUpCheck::askDigits(Random& random) {
  // Different digits, none a neighbouring key of the one before: a child who hammers one key
  // or runs a finger along a row, a column or a diagonal never answers it. 5 touches every
  // key, so nothing could follow it.
  std::vector<int> asked;
  while (static_cast<int>(asked.size()) < kDigitsAsked) {
    std::vector<int> pool;
    for (int d = 1; d <= 9; ++d) {
      bool used = std::find(asked.begin(), asked.end(), d) != asked.end();
      bool touching = !asked.empty() && neighbours(asked.back(), d);
      if (!used && !touching && d != 5) pool.push_back(d);
    }
    if (pool.empty()) {  // a dead end: start again (not met with four of eight digits)
      asked.clear();
      continue;
    }
    asked.push_back(pool[static_cast<size_t>(random.range(0, static_cast<int>(pool.size())))]);
    // The four corners are the only keys a finger can go round with no two in a row touching
    // (round the edge, across, in reading order): a child circling them would answer such a
    // question sooner or later, so it is never asked.
    if (static_cast<int>(asked.size()) == kDigitsAsked &&
        std::all_of(asked.begin(), asked.end(), [](int d) { return d == 1 || d == 3 || d == 7 || d == 9; }))
      asked.clear();
  }
  return asked;
}

void GrownUpCheck::newQuestion() {
  asked_ = askDigits(world()->random());
  entered_ = 0;
  answerButtons.clear();
  if (Node* keys = keys_.get())
    for (int d : asked_) answerButtons.push_back(keys->child(static_cast<size_t>(d - 1)));
  if (Node* q = question_.get()) q->getComponent<Text>()->text = questionText(asked_);
  showProgress();
}

void GrownUpCheck::showProgress() {
  Node* dots = dots_.get();
  if (!dots) return;
  for (size_t i = 0; i < dots->childCount(); ++i)
    if (auto* img = dots->child(i)->getComponent<Image>())
      img->sprite = loadSprite(*world(), static_cast<int>(i) < entered_ ? "UI/Grown Ups/Dot Done" : "UI/Grown Ups/Dot");
}

void GrownUpCheck::showRest(bool on) {
  resting = on;
  shownSecondsLeft_ = -1;
  if (on) {
    asked_.clear();
    answerButtons.clear();
    entered_ = 0;
  }
  if (Node* dots = dots_.get()) dots->setActive(!on);
  if (Node* moon = moon_.get()) {
    moon->setActive(on);
    tween::stop(moon);
    moon->setEuler({0, 0, on ? -kMoonRockDegrees : 0});
    if (on)
      tween::rotateTo(moon, {{"z", kMoonRockDegrees}, {"time", 1.5f}, {"easetype", "easeInOutSine"}, {"looptype", "pingPong"}});
  }
  if (Node* keys = keys_.get())
    for (size_t i = 0; i < keys->childCount(); ++i) {
      Node* key = keys->child(i);
      float a = on ? kRestingKeyAlpha : 1;
      if (auto* img = key->getComponent<Image>()) img->color = img->color.withAlpha(a);
      if (Node* label = key->child(0))
        if (auto* t = label->getComponent<Text>()) t->color = t->color.withAlpha(a);
    }
  if (on) update();  // the text at once
}

void GrownUpCheck::update() {
  if (!resting || done_) return;
  double left = world()->service<GrownUpRests>().restEndsAt - now();
  if (left <= 0) {
    showRest(false);
    newQuestion();
    SoundManager::PlayVFX("Sounds/Pick");  // awake again
    return;
  }
  int seconds = static_cast<int>(std::ceil(left));
  if (seconds == shownSecondsLeft_) return;
  shownSecondsLeft_ = seconds;
  if (Node* q = question_.get())
    q->getComponent<Text>()->text = "Time for a little rest\nTry again in " + std::to_string(seconds) + " s";
}

void GrownUpCheck::Key(int digit) {
  if (done_) return;
  if (resting) {
    // The moon only nods: no digit, no sound to play with.
    if (Node* moon = moon_.get()) {
      tween::stop(moon, TweenKind::Scale);
      moon->setLocalScale(Vec3::one());
      tween::scaleTo(moon, {{"scale", Vec3::one() * 1.08f}, {"time", 0.3f}, {"easetype", "punch"}});
    }
    return;
  }
  auto& rests = world()->service<GrownUpRests>();
  if (entered_ < static_cast<int>(asked_.size()) && digit == asked_[static_cast<size_t>(entered_)]) {
    ++entered_;
    showProgress();
    if (entered_ == static_cast<int>(asked_.size())) {
      rests.wrongInARow = 0;
      SoundManager::PlayVFX("Sounds/Door Open");
      finish();
      return;
    }
    SoundManager::PlayVFX("Sounds/Click");
    return;
  }
  SoundManager::PlayVFX("Sounds/Drop Brush");
  rests.forgetIfLongAgo(now());
  ++rests.wrongInARow;
  rests.lastWrongAt = now();
  float rest = restSecondsAfter(rests.wrongInARow);
  // A little shake says "not that one" without words. From the panel's own place: a shake
  // begun while the last one still ran would otherwise end where that one had got to.
  if (Node* panel = panel_.get(); panel && !motionReduced(*world())) {
    tween::stop(panel, TweenKind::Position);
    panel->setLocalPosition(Vec3{});
    tween::moveBy(panel, {{"x", 30}, {"islocal", true}, {"time", 0.4f}, {"easetype", "punch"}});
  }
  if (rest > 0) {
    rests.restEndsAt = now() + rest;
    showRest(true);
    return;
  }
  newQuestion();
}

void GrownUpCheck::Close() {
  if (done_) return;
  SoundManager::PlayVFX("Sounds/Click");
  passed_ = nullptr;
  finish();
}

void GrownUpCheck::finish() {
  done_ = true;
  std::function<void()> passed = std::move(passed_);
  passed_ = nullptr;
  // Hidden at once, so that a picture captured at the end of this frame does not show it;
  // removed at the end of the frame like every node.
  node()->setActive(false);
  world()->destroy(node());
  if (passed) passed();
}

void GrownUpCheck::lateUpdate() {
  float width = followMainCamera(*node(), *world());
  if (width <= 0) return;
  if (Node* b = backdrop_.get())
    if (auto* img = b->getComponent<Image>()) img->width = width;
}

GH_REGISTER(GrownUpCheck)

}  // namespace gh::game
