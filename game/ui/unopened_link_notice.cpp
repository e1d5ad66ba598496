// UnopenedLinkNotice: building the panel, breaking a long address over lines, closing it.
#include "game/ui/unopened_link_notice.h"

#include <algorithm>

#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/platform/application.h"
#include "game/audio/sound_manager.h"
#include "game/grownups/layer_parts.h"
#include "game/ui/screen_layer.h"

namespace gh::game {
namespace {

// Above the grown-up check that led here and the house adverts.
constexpr int kSortingOrder = 2100;

// Layout in UI units (one per pixel of the 1920 x 1080 design); fits a 4:3 screen.
constexpr float kPanelWidth = 1300, kPanelHeight = 700;
constexpr Vec3 kTitlePosition{0, 277, 0};
constexpr Vec3 kMessagePosition{0, 130, 0};
constexpr Vec3 kAddressPosition{0, -40, 0};
constexpr Vec3 kOkPosition{0, -240, 0};
constexpr float kOkWidth = 400, kOkHeight = 104;
constexpr float kTextSize = 40, kAddressSize = 38;
constexpr size_t kAddressLineLength = 46;  // characters of the address on one line
constexpr int kAddressLines = 4;           // longer addresses end in "..."

// Breaks an address over lines of at most kAddressLineLength characters, after a '/', '?',
// '&' or '=' where one is near the end of the line, so each piece reads as part of it.
std::string addressLines(const std::string& url) {
  std::string out;
  size_t at = 0;
  // An empty address never enters the loop and gives an empty text.
  for (int line = 0; at < url.size(); ++line) {
    // A fifth round starts only when text is left over, so an address that ends exactly on the
    // fourth line gets no dots. They join the end of that line, without a line break.
    if (line == kAddressLines) {
      out += "...";
      break;
    }
    size_t take = std::min(kAddressLineLength, url.size() - at);
    if (at + take < url.size()) {
      // The search runs backwards from the last character that fits, and may run past the start of
      // this line into text already taken.
      size_t cut = url.find_last_of("/?&=", at + take - 1);
      // A break must lie in the second half of the line, which also rejects one found in an
      // earlier line. With 46 characters from 0, a '/' at 30 gives a line of 31, but one at 10 is
      // ignored and the line is cut at 46.
      if (cut != std::string::npos && cut >= at + take / 2) take = cut + 1 - at;
    }
    if (!out.empty()) out += '\n';
    out += url.substr(at, take);
    at += take;
  }
  return out;
}

}  // namespace

void UnopenedLinkNotice::describe(Reflect<UnopenedLinkNotice>& r) {
  r.field("address", &UnopenedLinkNotice::address);
  // The button in build() is given this name as a string, so the two must stay the same.
  r.method("Ok", &UnopenedLinkNotice::Ok);
}

void UnopenedLinkNotice::showFailuresOf(Application& app, World& world) {
  // The callback keeps a reference to the world, so the world must outlive its use by the
  // application.
  app.setOnOpenFailed([&world](const std::string& url, const std::string&) { show(world, url); });
}

UnopenedLinkNotice* UnopenedLinkNotice::showing(World& world) {
  Scene* s = world.persistentScene();
  Node* root = s ? s->findRoot(kRootName) : nullptr;
  // A notice that was closed but is still waiting to be destroyed does not count, so a failure at
  // that moment gets a new panel instead of writing into the dying one.
  auto* notice = root && !root->isDestroying() ? root->getComponent<UnopenedLinkNotice>() : nullptr;
  return notice && !notice->done_ ? notice : nullptr;
}

UnopenedLinkNotice* UnopenedLinkNotice::show(World& world, const std::string& url) {
  UnopenedLinkNotice* notice = showing(world);
  if (!notice) {
    Scene* scene = world.persistentScene();
    if (!scene) return nullptr;
    Node* root = scene->createRoot(kRootName);
    root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->addComponent<ScreenLayerFollower>();
    notice = root->addComponent<UnopenedLinkNotice>();
    // This has to come before the address is written below, because it creates the label that
    // address_ refers to.
    notice->build();
    SoundManager::PlayVFX("Sounds/Pick");
  }
  notice->address = url;
  if (Node* a = notice->address_.get()) a->getComponent<Text>()->text = addressLines(url);
  logInfo("UnopenedLinkNotice: shown for " + url);
  return notice;
}

void UnopenedLinkNotice::build() {
  Node* root = node();
  root->setLocalScale(Vec3::one() * kScreenLayerScale);

  Node* panel = addPoppingPanel(root, kPanelWidth, kPanelHeight);

  Node* title = panel->createChild("Title");
  title->setLocalPosition(kTitlePosition);
  addLabel(title, "For grown-ups", 900, 100, 56, Color::white());

  Node* message = panel->createChild("Message");
  message->setLocalPosition(kMessagePosition);
  addLabel(message, "This computer has no program to open the address.\nYou can type it into a browser:",
           kPanelWidth - 120, 120, kTextSize, kCornerInk);

  Node* address = panel->createChild("Address");
  address->setLocalPosition(kAddressPosition);
  addLabel(address, "", kPanelWidth - 120, 200, kAddressSize, kCornerInk);

  Node* ok = addButton(panel, "Ok", kOkPosition, "UI/Grown Ups/Wide Button", kOkWidth, kOkHeight, root, "Ok");
  Node* okLabel = ok->createChild("Label");
  okLabel->setLocalPosition({0, 4, 0});
  addLabel(okLabel, "OK", kOkWidth, kOkHeight, 48, kCornerInk);

  address_ = address;
  // Runs the follower once by hand, so the first placement does not wait for its regular turn. It
  // is found here because show() adds it before calling build().
  if (auto* follower = root->getComponent<ScreenLayerFollower>()) follower->lateUpdate();
}

void UnopenedLinkNotice::Ok() {
  // A second press before the node is gone does nothing, so the sound and the destroy happen once.
  if (done_) return;
  done_ = true;
  SoundManager::PlayVFX("Sounds/Click");
  // Switched off first, since a node can still be found for a while after destroy(), as the check
  // in showing() allows for.
  node()->setActive(false);
  world()->destroy(node());
  logInfo("UnopenedLinkNotice: closed");
}

bool UnopenedLinkNotice::takeBackKey(World& world) {
  if (!world.service<InputState>().backPressed()) return false;
  UnopenedLinkNotice* notice = showing(world);
  if (!notice) return false;
  // The same path as the button, so the key also gets the click and the guard against closing
  // twice.
  notice->Ok();
  return true;
}


GH_REGISTER(UnopenedLinkNotice)

}  // namespace gh::game
