// GrownUpCheck: building the layer, the question, the keypad and what a tap does.
#include "game/ui/grown_up_check.h"

#include <algorithm>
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
#include "game/game_settings.h"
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
constexpr Vec3 kKeysPosition{330, -40, 0};
constexpr float kKeySpacing = 180, kKeySize = 150;
constexpr Vec3 kClosePosition{560, 300, 0};
constexpr float kCloseSize = 140;
constexpr float kPopInSeconds = 0.2f;
constexpr float kPopFromScale = 0.9f;

const Color kInk{0x5A / 255.0f, 0x3D / 255.0f, 0x6B / 255.0f, 1};
const Color kBackdropTint{1, 1, 1, 0.75f};

constexpr const char* kDigitWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

Image* addImage(World& world, Node* n, const char* sprite, float w, float h, bool catchesInput) {
  auto* img = n->addComponent<Image>();
  img->sprite = loadSprite(world, sprite);
  img->width = w;
  img->height = h;
  img->raycastTarget = catchesInput;
  return img;
}

Text* addText(Node* n, const std::string& text, float w, float h, float size, Color colour) {
  auto* t = n->addComponent<Text>();
  t->text = text;
  t->width = w;
  t->height = h;
  t->fontSize = size;
  t->color = colour;
  return t;
}

}  // namespace

void GrownUpCheck::describe(Reflect<GrownUpCheck>& r) {
  r.field("answerButtons", &GrownUpCheck::answerButtons);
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

GrownUpCheck* GrownUpCheck::showing(World& world) {
  for (Scene* s : world.scenes())
    if (Node* root = s->findRoot(kRootName); root && !root->isDestroying())
      if (auto* check = root->getComponent<GrownUpCheck>(); check && !check->done_) return check;
  return nullptr;
}

void GrownUpCheck::ask(Component& from, std::function<void()> passed) {
  World* world = from.world();
  Scene* scene = from.node() ? from.node()->scene() : nullptr;
  if (!world || !scene || !passed) return;
  if (!gameSettings().grownUpCheck) {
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

void GrownUpCheck::build() {
  World& w = *world();
  Node* root = node();
  root->setLocalScale(Vec3::one() * kScreenLayerScale);

  Node* backdrop = root->createChild("Backdrop");
  addImage(w, backdrop, "UI/Backdrops/Dim", 2 * kScreenLayerHalfHeight * 16 / 9, 2 * kScreenLayerHalfHeight, true)
      ->color = kBackdropTint;

  Node* panel = root->createChild("Panel");
  addImage(w, panel, "UI/Grown Ups/Panel", kPanelWidth, kPanelHeight, true);
  // A small pop: the keys stay nearly where they end up, so a tap while it grows still lands.
  panel->setLocalScale(Vec3::one() * kPopFromScale);
  tween::scaleTo(panel, {{"scale", Vec3::one()}, {"time", kPopInSeconds}, {"easetype", "easeOutBack"}});

  Node* title = panel->createChild("Title");
  title->setLocalPosition(kTitlePosition);
  addText(title, "For grown-ups", 900, 100, 56, Color::white());

  Node* question = panel->createChild("Question");
  question->setLocalPosition(kQuestionPosition);
  addText(question, "", 600, 260, 52, kInk);

  Node* dots = panel->createChild("Progress");
  dots->setLocalPosition(kDotsPosition);
  for (int i = 0; i < kDigitsAsked; ++i) {
    Node* dot = dots->createChild("Dot " + std::to_string(i));
    dot->setLocalPosition({(i - (kDigitsAsked - 1) / 2.0f) * kDotSpacing, 0, 0});
    addImage(w, dot, "UI/Grown Ups/Dot", kDotSize, kDotSize, false);
  }

  Node* keys = panel->createChild("Keys");
  keys->setLocalPosition(kKeysPosition);
  for (int digit = 1; digit <= 9; ++digit) {
    Node* key = keys->createChild("Key " + std::to_string(digit));
    int row = (digit - 1) / 3, col = (digit - 1) % 3;
    key->setLocalPosition({(col - 1) * kKeySpacing, (1 - row) * kKeySpacing, 0});
    addImage(w, key, "UI/Grown Ups/Key", kKeySize, kKeySize, true);
    key->addComponent<Button>()->addBinding({root->ref(), "Key", Value(digit)});
    Node* label = key->createChild("Label");
    label->setLocalPosition({0, 6, 0});  // the key's face sits above its lip
    addText(label, std::to_string(digit), kKeySize, kKeySize, 72, kInk);
  }

  Node* close = panel->createChild("Close");
  close->setLocalPosition(kClosePosition);
  addImage(w, close, "UI/Buttons/Close", kCloseSize, kCloseSize, true);
  close->addComponent<Button>()->addBinding({root->ref(), "Close", {}});

  backdrop_ = backdrop;
  panel_ = panel;
  question_ = question;
  dots_ = dots;
  keys_ = keys;
  newQuestion();
  lateUpdate();
}

void GrownUpCheck::newQuestion() {
  // Different digits, none next in value to the one before: a child who hammers one key or
  // runs a finger along the keypad (1, 2, 3 ...) never answers it.
  asked_.clear();
  while (static_cast<int>(asked_.size()) < kDigitsAsked) {
    std::vector<int> pool;
    for (int d = 1; d <= 9; ++d) {
      bool used = std::find(asked_.begin(), asked_.end(), d) != asked_.end();
      bool neighbour = !asked_.empty() && std::abs(asked_.back() - d) == 1;
      if (!used && !neighbour) pool.push_back(d);
    }
    asked_.push_back(pool[static_cast<size_t>(world()->random().range(0, static_cast<int>(pool.size())))]);
  }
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

void GrownUpCheck::Key(int digit) {
  if (done_) return;
  if (entered_ < static_cast<int>(asked_.size()) && digit == asked_[static_cast<size_t>(entered_)]) {
    ++entered_;
    showProgress();
    if (entered_ == static_cast<int>(asked_.size())) {
      SoundManager::PlayVFX("Sounds/Door Open");
      finish();
      return;
    }
    SoundManager::PlayVFX("Sounds/Click");
    return;
  }
  SoundManager::PlayVFX("Sounds/Drop Brush");
  newQuestion();
  // A little shake says "not that one" without words.
  if (Node* panel = panel_.get())
    tween::moveBy(panel, {{"x", 30}, {"islocal", true}, {"time", 0.4f}, {"easetype", "punch"}});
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
