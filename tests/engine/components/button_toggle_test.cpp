// Buttons and toggles: bindings by name, their arguments, and the states that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/button.h"
#include "engine/components/toggle.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh {
namespace {

// Clicks buttons and toggles and judges them by the strings their bindings leave in calls. Each
// test builds a Fixture with the receiver on one node and the widgets on others. A binding holds a
// target node, a method name and an optional argument, and describe registers the names that the
// bindings use. Since one vector collects every call, it shows order and arguments, and an empty
// vector shows that nothing ran.
class Receiver : public Behaviour {
  GH_CLASS(Receiver, Behaviour)

 public:
  static void describe(Reflect<Receiver>& r) {
    r.method("Play", &Receiver::Play);
    r.method("SelectedRoomType", &Receiver::SelectedRoomType);
    r.method("Say", &Receiver::Say);
    r.method("SetFlag", &Receiver::SetFlag);
    r.method("SetControl", &Receiver::SetControl);
  }
  std::vector<std::string> calls;
  void Play() { calls.push_back("Play"); }
  void SelectedRoomType(int room) { calls.push_back("SelectedRoomType " + std::to_string(room)); }
  void Say(std::string s) { calls.push_back("Say " + s); }
  void SetFlag(bool on) { calls.push_back(on ? "SetFlag on" : "SetFlag off"); }
  void SetControl(Node* n) { calls.push_back("SetControl " + (n ? n->name() : std::string("null"))); }
};

// Members initialise in declaration order and each uses one above it, so w must stay first and
// camNode must come before rx.
struct Fixture {
  World w;
  Scene* s = w.createScene("room");
  Node* camNode = s->createRoot("Main Camera");
  Receiver* rx = camNode->addComponent<Receiver>();
  Node* ui = s->createRoot("button");
};

TEST(Button, ClickCallsBindingsInOrderWithTheirArguments) {
  Fixture f;
  auto* b = f.ui->addComponent<Button>();
  b->addBinding({f.camNode, "SelectedRoomType", Value(3)});
  b->addBinding({f.camNode, "Play", {}});
  b->addBinding({f.camNode, "Say", Value(std::string("hello"))});
  ASSERT_EQ(b->bindings().size(), 3u);
  EXPECT_EQ(b->bindings()[0].method, "SelectedRoomType");
  b->click();
  EXPECT_EQ(f.rx->calls, (std::vector<std::string>{"SelectedRoomType 3", "Play", "Say hello"}));
}

TEST(Button, DoesNothingWhenItCannotBeUsed) {
  struct Case {
    const char* what;
    bool interactable, componentEnabled, nodeActive;
  } cases[] = {
      {"not interactable", false, true, true},
      {"component disabled", true, false, true},
      {"node inactive", true, true, false},
  };
  // Each case switches off just one of the three conditions in a new fixture, so any one alone
  // must be enough to stop the click.
  for (const Case& c : cases) {
    Fixture f;
    auto* b = f.ui->addComponent<Button>();
    b->addBinding({f.camNode, "Play", {}});
    b->interactable = c.interactable;
    b->setEnabled(c.componentEnabled);
    f.ui->setActive(c.nodeActive);
    b->click();
    EXPECT_TRUE(f.rx->calls.empty()) << c.what;
  }
}

TEST(Button, TargetGoneIsSkippedAndTheRestStillRun) {
  Fixture f;
  Node* other = f.s->createRoot("other");
  auto* b = f.ui->addComponent<Button>();
  b->addBinding({other, "Play", {}});
  b->addBinding({f.camNode, "Play", {}});
  f.w.destroy(other);
  // The frame between destroy and click means the first binding's target is gone when it is
  // reached.
  f.w.step(1.0f / 60);
  // This setting lives outside the fixture, so it has to be switched back on or later tests would
  // run without their log output.
  setLogToStderr(false);
  b->click();
  setLogToStderr(true);
  EXPECT_EQ(f.rx->calls, (std::vector<std::string>{"Play"}));
}

TEST(Button, TintFollowsTheState) {
  Fixture f;
  auto* b = f.ui->addComponent<Button>();
  EXPECT_EQ(b->currentTint(), b->normalColor);
  b->setPressed(true);
  EXPECT_EQ(b->currentTint(), b->pressedColor);
  // The button is still pressed here, so the disabled colour must win over the pressed one.
  b->interactable = false;
  EXPECT_EQ(b->currentTint(), b->disabledColor);
}

TEST(Toggle, StateChangePassesTheStateOrTheBindingsOwnArgument) {
  Fixture f;
  auto* t = f.ui->addComponent<Toggle>();
  // With an empty argument the method receives the new state; the binding below has its own value
  // and receives that whether the toggle goes on or off.
  t->addBinding({f.camNode, "SetFlag", {}});
  t->addBinding({f.camNode, "SetControl", Value(NodeRef(f.ui))});
  t->setIsOn(true);
  t->setIsOn(true);  // no change: nothing
  t->click();
  EXPECT_EQ(f.rx->calls,
            (std::vector<std::string>{"SetFlag on", "SetControl button", "SetFlag off", "SetControl button"}));
  f.rx->calls.clear();
  // Sets the state with no calls, so the click that follows has something it could wrongly turn
  // off or report.
  t->setIsOnWithoutNotify(true);
  t->interactable = false;
  t->click();
  EXPECT_TRUE(f.rx->calls.empty());
  EXPECT_TRUE(t->isOn);
}

TEST(Toggle, GroupIsExclusive) {
  Fixture f;
  Node* group = f.s->createRoot("settings");
  Toggle* longPress = group->createChild("LongPress")->addComponent<Toggle>();
  Toggle* button = group->createChild("Button")->addComponent<Toggle>();
  for (Toggle* t : {longPress, button}) {
    t->group = group;
    // Each toggle passes its own node, so the recorded calls tell which of the two changed.
    t->addBinding({f.camNode, "SetControl", Value(NodeRef(t->node()))});
  }
  longPress->setIsOnWithoutNotify(true);
  button->click();
  EXPECT_TRUE(button->isOn);
  EXPECT_FALSE(longPress->isOn);
  // One click notifies both toggles, the one switched off before the one switched on.
  EXPECT_EQ(f.rx->calls, (std::vector<std::string>{"SetControl LongPress", "SetControl Button"}));
  // Clicking the one that is on leaves it on.
  f.rx->calls.clear();
  button->click();
  EXPECT_TRUE(button->isOn);
  EXPECT_TRUE(f.rx->calls.empty());
}

}  // namespace
}  // namespace gh
