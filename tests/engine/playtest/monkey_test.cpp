// The monkey against a small room: a thing to drag, a place to drop it, a button that stays
// and one that leaves. It should play the room rather than leave it, replay from its seed, and
// report an engine check with the events that led to it.
#include <gtest/gtest.h>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_handlers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/playtest/monkey.h"

namespace gh::playtest {
namespace {

class Toy : public Behaviour, public DragHandler {
  GH_CLASS(Toy, Behaviour)
 public:
  static void describe(Reflect<Toy>& r) {
    r.method("Stay", &Toy::Stay);
    r.method("Leave", &Toy::Leave);
  }
  int drags = 0, stays = 0, leaves = 0;
  int failOnLeave = -1;  // the Leave that writes an error, or -1
  void onBeginDrag(PointerEvent&) override { ++drags; }
  void Stay() { ++stays; }
  void Leave() {
    if (++leaves == failOnLeave) log(LogLevel::Error, "the toy broke");
  }
};
GH_REGISTER(Toy)

struct Room {
  World w;
  Toy* toy = nullptr;
  explicit Room(int failOnLeave = -1) {
    w.service<EventSystem>();
    Scene* s = w.createScene("Toy Room", 2);
    Node* cam = s->createRoot("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();
    Node* canvas = s->createRoot("Canvas");
    canvas->setLocalScale({0.01f, 0.01f, 1});
    auto button = [&](const char* name, float x, const char* method) {
      Node* n = canvas->createChild(name);
      n->setLocalPosition({x, 300, 0});
      auto* im = n->addComponent<Image>();
      im->width = im->height = 120;
      n->addComponent<Button>()->addBinding({NodeRef(cam), method, Value()});
    };
    Node* thing = canvas->createChild("Thing");
    thing->setLocalPosition({-300, -200, 0});
    auto* im = thing->addComponent<Image>();
    im->width = im->height = 120;
    toy = thing->addComponent<Toy>();
    toy->failOnLeave = failOnLeave;
    // The controller's methods live on the camera node, as a room's do.
    auto* controller = cam->addComponent<Toy>();
    button("Stay", -200, "Stay");
    button("Home", 200, "Leave");
    Node* bin = s->createRoot("Bin");
    bin->setLocalPosition({3, -2, 0});
    bin->addComponent<BoxCollider2D>()->size = {1, 1};
    counters = controller;
  }
  Toy* counters = nullptr;
  MonkeyGame game() {
    MonkeyGame g;
    g.world = &w;
    g.frame = [this] { w.step(1.0f / 60); };
    g.quitRequested = [] { return false; };
    g.leaving = {"Leave"};
    g.milestones = {"Stay"};
    return g;
  }
};

TEST(Monkey, DragsWhatCanBeDraggedAndRarelyTapsTheWayOut) {
  setLogToStderr(false);
  Room room;
  MonkeyResult r = runMonkey([&] { return room.game(); }, 600, 11);
  EXPECT_EQ(r.failures, 0);
  EXPECT_GT(room.toy->drags, 200);              // a good share of events drag the thing
  EXPECT_GT(room.counters->stays, 20);          // live buttons get tapped
  EXPECT_LT(room.counters->leaves * 10, room.counters->stays);  // the way out only now and then
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
  setLogToStderr(false);
  Room a, b;
  runMonkey([&] { return a.game(); }, 300, 5);
  runMonkey([&] { return b.game(); }, 300, 5);
  EXPECT_EQ(a.toy->drags, b.toy->drags);
  EXPECT_EQ(a.counters->stays, b.counters->stays);
  EXPECT_EQ(a.counters->leaves, b.counters->leaves);
}

TEST(Monkey, AnErrorIsAFailureWithTheEventsBeforeIt) {
  setLogToStderr(false);
  Room room(1);
  room.counters->failOnLeave = 1;
  MonkeyResult r = runMonkey([&] { return room.game(); }, 3000, 3);
  ASSERT_EQ(r.failures, 1);
  EXPECT_NE(r.firstFailure.find("the toy broke"), std::string::npos) << r.firstFailure;
  ASSERT_FALSE(r.trace.empty());
  EXPECT_LE(r.trace.size(), 20u);
  EXPECT_NE(r.trace.back().find("tap"), std::string::npos) << r.trace.back();
}

}  // namespace
}  // namespace gh::playtest
