// The event system: what a press hits, who gets it, drags, clicks, the selected control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/screen.h"
#include "engine/components/toggle.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"

namespace gh {
namespace {

constexpr float kFrame = 1.0f / 60;
using Lines = std::vector<std::string>;

class Handler : public Behaviour,
                public PointerDownHandler,
                public PointerUpHandler,
                public PointerClickHandler,
                public DragHandler {
  GH_CLASS(Handler, Behaviour)

 public:
  Lines* log = nullptr;
  std::string name;
  std::function<void(const std::string&)> onEvent;  // runs after logging

  void onPointerDown(PointerEvent&) override { put("down"); }
  void onPointerUp(PointerEvent&) override { put("up"); }
  void onPointerClick(PointerEvent&) override { put("click"); }
  void onBeginDrag(PointerEvent&) override { put("begin"); }
  void onDrag(PointerEvent& e) override { put("drag " + std::to_string(static_cast<int>(e.position.x))); }
  void onEndDrag(PointerEvent&) override { put("end"); }

 private:
  void put(const std::string& what) {
    if (log) log->push_back(name + " " + what);
    if (onEvent) onEvent(what);
  }
};

class Receiver : public Behaviour {
  GH_CLASS(Receiver, Behaviour)

 public:
  static void describe(Reflect<Receiver>& r) { r.method("SelectedRoomType", &Receiver::SelectedRoomType); }
  std::vector<int> rooms;
  void SelectedRoomType(int room) { rooms.push_back(room); }
};

struct Fixture {
  World w;
  InputState& in = w.service<InputState>();
  EventSystem& events = w.service<EventSystem>();
  Scene* s = w.createScene("room");
  Camera* cam = nullptr;
  Node* canvas = nullptr;
  Lines log;

  Fixture() {
    Node* c = s->createRoot("Main Camera");
    c->setTag("MainCamera");
    c->setLocalPosition({0, 0, -10});
    cam = c->addComponent<Camera>();
    canvas = s->createRoot("Canvas");
    canvas->setLocalScale({0.01f, 0.01f, 1});
    canvas->addComponent<Canvas>();
  }
  /// An image of `size` UI units centred at world point `at` (x, y), under `parent`.
  Node* image(const char* name, Vec2 at, float size = 100, Node* parent = nullptr) {
    Node* n = (parent ? parent : canvas)->createChild(name);
    n->setPosition(Vec3(at.x, at.y, 0));
    auto* im = n->addComponent<Image>();
    im->width = im->height = size;
    return n;
  }
  Handler* handler(Node* n, const char* name) {
    auto* h = n->addComponent<Handler>();
    h->log = &log;
    h->name = name;
    return h;
  }
  Vec2 screenOf(Vec2 world) { return cam->worldToScreen(Vec3(world.x, world.y, 0)).xy(); }
  void press(Vec2 world) {
    in.pressFinger(0, screenOf(world));
    w.step(kFrame);
  }
  void moveBy(Vec2 pixels) {
    in.moveFinger(0, in.pointerPosition() + pixels);
    w.step(kFrame);
  }
  void release() {
    in.releaseFinger(0);
    w.step(kFrame);
  }
  void tap(Vec2 world) {
    press(world);
    release();
  }
};

TEST(EventSystem, TopmostImageWinsThePress) {
  Fixture f;
  Node* under = f.image("under", {0, 0}, 200);
  Node* over = f.image("over", {0.5f, 0}, 200);  // later sibling: drawn on top
  f.handler(under, "under");
  f.handler(over, "over");
  f.tap({0.2f, 0});
  EXPECT_EQ(f.log, (Lines{"over down", "over up", "over click"}));

  f.log.clear();
  f.tap({-0.8f, 0});  // only the lower one there
  EXPECT_EQ(f.log, (Lines{"under down", "under up", "under click"}));

  // A canvas with a higher sorting order is on top whatever the tree order.
  f.log.clear();
  Node* popup = f.s->createRoot("Popup");
  popup->setLocalScale({0.01f, 0.01f, 1});
  popup->setAsFirstSibling();
  popup->addComponent<Canvas>()->sortingOrder = 10;
  f.handler(f.image("panel", {0, 0}, 400, popup), "panel");
  f.tap({0.2f, 0});
  EXPECT_EQ(f.log, (Lines{"panel down", "panel up", "panel click"}));
}

TEST(EventSystem, ImageWithoutHandlersBlocksWhatIsUnderIt) {
  Fixture f;
  f.handler(f.image("button", {0, 0}), "button");
  Node* cover = f.image("loading cover", {0, 0}, 2000);
  f.tap({0, 0});
  EXPECT_TRUE(f.log.empty());
  // A cover that does not catch input lets the press through.
  cover->getComponent<Image>()->raycastTarget = false;
  f.tap({0, 0});
  EXPECT_EQ(f.log, (Lines{"button down", "button up", "button click"}));
}

TEST(EventSystem, PressGoesToTheNearestEnabledHandlerAbove) {
  Fixture f;
  Node* parent = f.image("tool", {0, 0});
  Node* child = f.image("picture", {0, 0}, 100, parent);
  f.handler(parent, "tool");
  Handler* own = f.handler(child, "picture");
  own->setEnabled(false);
  f.tap({0, 0});
  EXPECT_EQ(f.log, (Lines{"tool down", "tool up", "tool click"}));
}

TEST(EventSystem, DragBeginsPastTheThresholdAndFollowsThePointer) {
  Fixture f;
  f.handler(f.image("brush", {0, 0}), "brush");
  f.press({0, 0});
  f.moveBy({3, 0});  // below 5 pixels: still a press
  EXPECT_EQ(f.log, (Lines{"brush down"}));
  f.moveBy({3, 0});
  f.w.step(kFrame);  // no movement: no drag event
  f.moveBy({10, 0});
  f.release();
  EXPECT_EQ(f.log, (Lines{"brush down", "brush begin", "brush drag 966", "brush drag 976", "brush up", "brush click",
                          "brush end"}));
  EXPECT_FALSE(f.events.isDragging());
}

TEST(EventSystem, DragThresholdScalesWithTheScreen) {
  Fixture f;
  f.w.service<Screen>().setSize(3840, 2160);
  EXPECT_FLOAT_EQ(f.events.dragThreshold(), 10);
  f.handler(f.image("brush", {0, 0}), "brush");
  f.press({0, 0});
  f.moveBy({8, 0});
  EXPECT_EQ(f.log, (Lines{"brush down"}));
  f.moveBy({2, 0});
  EXPECT_EQ(f.log, (Lines{"brush down", "brush begin", "brush drag 1930"}));
}

TEST(EventSystem, HandlerDisabledMidDragGetsNoDragEnd) {
  Fixture f;
  Node* needle = f.image("needle", {0, 0});
  Handler* h = f.handler(needle, "needle");
  Handler* other = f.handler(needle, "other");
  // The needle touches a stitch on its second drag step and switches itself off; the other
  // handler is switched off at drag begin, before its own turn.
  int drags = 0;
  h->onEvent = [&](const std::string& what) {
    if (what == "begin") other->setEnabled(false);
    if (what.rfind("drag", 0) == 0 && ++drags == 2) h->setEnabled(false);
  };
  f.press({0, 0});
  f.moveBy({10, 0});
  f.moveBy({10, 0});
  f.moveBy({10, 0});
  f.release();
  EXPECT_EQ(f.log, (Lines{"needle down", "other down", "needle begin", "needle drag 970", "needle drag 980"}));
}

TEST(EventSystem, DragToAnotherNodeTakesThePressOver) {
  Fixture f;
  Node* item = f.image("item", {0, 0});
  f.handler(item, "item");  // drag handler and press handler
  Node* label = f.image("label", {0, 0}, 50, item);
  auto* b = label->addComponent<Button>();  // a button on top of a draggable item
  auto* rx = f.s->createRoot("rx")->addComponent<Receiver>();
  b->addBinding({rx->node(), "SelectedRoomType", Value(1)});
  f.press({0, 0});
  f.moveBy({20, 0});
  f.moveBy({-20, 0});  // back over the button
  f.release();
  // The press went to the button, the drag to the item; no click after a drag took over.
  EXPECT_EQ(f.log, (Lines{"item begin", "item drag 980", "item drag 960", "item end"}));
  EXPECT_TRUE(rx->rooms.empty());
}

TEST(EventSystem, ButtonClickPassesItsArgumentOnlyWhenUsable) {
  Fixture f;
  auto* rx = f.s->createRoot("Main Camera 2")->addComponent<Receiver>();
  Node* node = f.image("bedroom", {0, 0});
  f.handler(f.canvas, "canvas");  // a click handler above the button
  auto* b = node->addComponent<Button>();
  b->addBinding({rx->node(), "SelectedRoomType", Value(2)});
  f.tap({0, 0});
  EXPECT_EQ(rx->rooms, (std::vector<int>{2}));

  // Not interactable: nothing, and the press does not fall through to the handler above.
  b->interactable = false;
  f.tap({0, 0});
  EXPECT_EQ(rx->rooms, (std::vector<int>{2}));
  EXPECT_TRUE(f.log.empty());

  // Released elsewhere: no click.
  b->interactable = true;
  f.press({0, 0});
  f.in.moveFinger(0, f.screenOf({3, 3}));
  f.w.step(kFrame);
  f.release();
  EXPECT_EQ(rx->rooms, (std::vector<int>{2}));

  // Pressed and released within one frame: a click.
  f.in.pressFinger(0, f.screenOf({0, 0}));
  f.in.releaseFinger(0);
  f.w.step(kFrame);
  EXPECT_EQ(rx->rooms, (std::vector<int>{2, 2}));
  EXPECT_FALSE(b->isPressed());
}

TEST(EventSystem, PressingAControlSelectsItAndPressingElsewhereClears) {
  Fixture f;
  Node* palette = f.image("palette", {-2, 0});
  palette->addComponent<Button>();
  Node* toggleNode = f.image("toggle", {2, 0});
  auto* toggle = toggleNode->addComponent<Toggle>();
  Node* locked = f.image("locked", {0, 3});
  locked->addComponent<Button>()->interactable = false;

  f.press({-2, 0});
  EXPECT_EQ(f.events.selected(), palette);
  EXPECT_TRUE(palette->getComponent<Button>()->isPressed());
  f.release();
  EXPECT_EQ(f.events.selected(), palette);  // stays selected after the release
  f.tap({0, -3});  // empty space
  EXPECT_EQ(f.events.selected(), nullptr);
  f.tap({2, 0});
  EXPECT_EQ(f.events.selected(), toggleNode);
  EXPECT_TRUE(toggle->isOn);
  f.tap({0, 3});
  EXPECT_EQ(f.events.selected(), nullptr);
  f.events.setSelected(palette);
  EXPECT_EQ(f.events.selected(), palette);
}

TEST(EventSystem, TopmostSceneCatchesInput) {
  Fixture f;
  f.handler(f.image("room picture", {0, 0}, 2000), "room");
  // The pixel-art scene over the room, with its own camera elsewhere in the world.
  Scene* art = f.w.createScene("Pixelart");
  Node* artCam = art->createRoot("art cam");
  artCam->setLocalPosition({100, 50, -10});
  artCam->addComponent<Camera>()->depth = 1;
  Node* artCanvas = art->createRoot("art canvas");
  artCanvas->setLocalScale({0.01f, 0.01f, 1});
  artCanvas->addComponent<Canvas>();
  f.handler(f.image("palette", {100, 50}, 100, artCanvas), "palette");

  Vec2 centre{960, 540};
  f.in.pressFinger(0, centre);
  f.in.releaseFinger(0);
  f.w.step(kFrame);
  EXPECT_EQ(f.log, (Lines{"palette down", "palette up", "palette click"}));
  f.log.clear();
  f.in.pressFinger(0, {100, 100});  // outside the palette: the room below gets it
  f.in.releaseFinger(0);
  f.w.step(kFrame);
  EXPECT_EQ(f.log, (Lines{"room down", "room up", "room click"}));
}

TEST(EventSystem, MouseDrivesThePointerToo) {
  Fixture f;
  f.handler(f.image("brush", {0, 0}), "brush");
  f.in.moveMouse({960, 540});
  f.in.pressMouse(0);
  f.w.step(kFrame);
  f.in.moveMouse({1000, 540});
  f.w.step(kFrame);
  f.in.releaseMouse(0);
  f.w.step(kFrame);
  EXPECT_EQ(f.log, (Lines{"brush down", "brush begin", "brush drag 1000", "brush up", "brush click", "brush end"}));
}

}  // namespace
}  // namespace gh
