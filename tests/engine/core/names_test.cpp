// Calls by name: node messages, argument conversion, fields through the reflection table.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/core/core_test_util.h"

namespace gh::test {
namespace {

// Sends messages to behaviours, sets their fields and starts their routines by string name, then
// checks what arrived. Receiver publishes names for its members in describe(); its Ping and Take
// methods each append one line of text to got, so a test can tell which method ran and what the
// argument became after conversion. OtherReceiver answers to the same name Ping, which lets one
// message reach two classes on one node. LogCapture gathers log lines so that reports of unknown
// names and unsuitable arguments can be counted.
class Receiver : public Behaviour {
  GH_CLASS(Receiver, Behaviour)
 public:
  static void describe(Reflect<Receiver>& r) {
    // These strings are the names the tests send, so they must stay equal to the ones in the case
    // table. The unknown-name test depends on "Nope" and "AlsoNope" staying absent from the list.
    r.method("Ping", &Receiver::Ping)
        .method("TakeBool", &Receiver::TakeBool)
        .method("TakeInt", &Receiver::TakeInt)
        .method("TakeFloat", &Receiver::TakeFloat)
        .method("TakeString", &Receiver::TakeString)
        .method("TakeVec2", &Receiver::TakeVec2)
        .method("TakeVec3", &Receiver::TakeVec3)
        .method("TakeColor", &Receiver::TakeColor)
        .method("TakeNode", &Receiver::TakeNode)
        .method("TakeSprite", &Receiver::TakeSprite)
        .method("Countdown", &Receiver::Countdown);
    // The "enabled" field is not listed here, yet the field test finds it through this class
    // because inherited fields are found too.
    r.field("speed", &Receiver::speed).field("label", &Receiver::label).field("targets", &Receiver::targets);
  }
  std::vector<std::string> got;
  float speed = 1;
  std::string label;
  std::vector<NodeRef> targets;
  // Raised before each wait, so it shows how far a Countdown has got, not how many have finished.
  int countdownSteps = 0;

  void Ping() { got.push_back("ping"); }
  void TakeBool(bool b) { got.push_back(b ? "true" : "false"); }
  void TakeInt(int i) { got.push_back("int " + std::to_string(i)); }
  void TakeFloat(float f) { got.push_back("float " + std::to_string(f)); }
  void TakeString(const std::string& s) { got.push_back("string " + s); }
  void TakeVec2(Vec2 v) { got.push_back("vec2 " + std::to_string(v.x) + " " + std::to_string(v.y)); }
  void TakeVec3(Vec3 v) { got.push_back("vec3 " + std::to_string(v.z)); }
  void TakeColor(Color c) { got.push_back("color " + std::to_string(c.a)); }
  // A null node gets its own text, which also keeps name() from being called on a null pointer.
  void TakeNode(Node* n) { got.push_back(n ? "node " + n->name() : "node null"); }
  void TakeSprite(SpritePtr s) { got.push_back(s ? "sprite" : "sprite null"); }
  // With steps = 3 the count is 1 at the start and 3 after two frames, but a third frame is needed
  // to leave the last wait and end. With 0 steps it ends without counting or waiting.
  Routine Countdown(int steps) {
    for (int i = 0; i < steps; ++i) {
      ++countdownSteps;
      co_await WaitFrame{};
    }
  }
};

class OtherReceiver : public Behaviour {
  GH_CLASS(OtherReceiver, Behaviour)
 public:
  static void describe(Reflect<OtherReceiver>& r) { r.method("Ping", &OtherReceiver::Ping); }
  int pings = 0;
  void Ping() { ++pings; }
};

// The listener holds this object's address, so a capture must stay in place until its destructor
// removes the listener. Stderr output is off for the same span.
struct LogCapture {
  std::vector<std::string> lines;
  int id;
  LogCapture() {
    setLogToStderr(false);
    id = addLogListener([this](LogLevel, const std::string& s) { lines.push_back(s); });
  }
  ~LogCapture() {
    removeLogListener(id);
    setLogToStderr(true);
  }
};

TEST(Names, EveryArgumentTypeReachesItsMethod) {
  World w;
  Node* n = w.createScene("s")->createRoot("n");
  auto* r = n->addComponent<Receiver>();
  Node* other = n->createChild("other");
  struct Case { const char* method; Value arg; std::string expect; } cases[] = {
      {"Ping", {}, "ping"},
      {"TakeBool", true, "true"},
      {"TakeInt", 7, "int 7"},
      {"TakeInt", 2.9f, "int 2"},  // numbers convert among themselves
      {"TakeFloat", 0.5f, "float 0.500000"},
      {"TakeFloat", 3, "float 3.000000"},
      {"TakeString", std::string("hi"), "string hi"},
      {"TakeVec2", Vec2{1, 2}, "vec2 1.000000 2.000000"},
      {"TakeVec3", Vec3{0, 0, 4}, "vec3 4.000000"},
      {"TakeVec3", Vec2{1, 1}, "vec3 0.000000"},
      {"TakeColor", Color{1, 1, 1, 0.25f}, "color 0.250000"},
      {"TakeNode", NodeRef(other), "node other"},
      {"TakeSprite", SpritePtr{}, "sprite null"},
  };
  for (auto& c : cases) {
    // Cleared for each case, so the size check below proves that this one message made exactly one
    // call.
    r->got.clear();
    EXPECT_TRUE(n->sendMessage(c.method, c.arg)) << c.method;
    ASSERT_EQ(r->got.size(), 1u) << c.method;
    EXPECT_EQ(r->got[0], c.expect) << c.method;
  }
}

TEST(Names, MessageReachesEveryBehaviourThatHasTheMethod) {
  World w;
  Node* n = w.createScene("s")->createRoot("n");
  auto* a = n->addComponent<Receiver>();
  auto* b = n->addComponent<OtherReceiver>();
  b->setEnabled(false);  // disabled behaviours still receive messages
  n->sendMessage("Ping");
  EXPECT_EQ(a->got.size(), 1u);
  EXPECT_EQ(b->pings, 1);
  n->setActive(false);  // an inactive node receives nothing
  EXPECT_FALSE(n->sendMessage("Ping"));
  EXPECT_EQ(b->pings, 1);
}

TEST(Names, UnknownNameIsLoggedOnceAndNeverCrashes) {
  // Forgets which once-only reports were already made; otherwise an earlier use of the same names
  // in this process could lower the counts below.
  resetLogOnce();
  LogCapture cap;
  World w;
  Node* n = w.createScene("s")->createRoot("n");
  auto* r = n->addComponent<Receiver>();
  EXPECT_FALSE(n->sendMessage("Nope"));
  EXPECT_FALSE(n->sendMessage("Nope"));
  EXPECT_FALSE(r->callMethod("AlsoNope"));
  EXPECT_FALSE(r->callMethod("AlsoNope"));
  // Four failed calls with two different names leave two lines, one for each name.
  EXPECT_EQ(cap.lines.size(), 2u);
  // A wrong argument type calls with a default value and says so once.
  r->got.clear();
  n->sendMessage("TakeInt", std::string("x"));
  n->sendMessage("TakeInt", std::string("y"));
  EXPECT_EQ(r->got, (std::vector<std::string>{"int 0", "int 0"}));
  // The two lines from the unknown names plus one for TakeInt; the second bad string adds nothing.
  EXPECT_EQ(cap.lines.size(), 3u);
}

TEST(Names, RoutineMethodStartsByNameWithItsArgument) {
  World w;
  Node* n = w.createScene("s")->createRoot("n");
  auto* r = n->addComponent<Receiver>();
  RoutineHandle h = r->startRoutine("Countdown", 3);
  EXPECT_TRUE(r->isRunning(h));
  EXPECT_EQ(r->countdownSteps, 1);  // runs at once up to its first wait
  // The first two steps raise the count to 2 and 3; the third only resumes the routine past its
  // last wait so that it ends.
  for (int i = 0; i < 3; ++i) w.step(kFrame);
  EXPECT_EQ(r->countdownSteps, 3);
  EXPECT_FALSE(r->isRunning(h));
  // A message to a routine method starts it too.
  n->sendMessage("Countdown", 1);
  // The message alone takes the count from 3 to 4, with no step in between, because the new
  // routine runs at once to its first wait.
  EXPECT_EQ(r->countdownSteps, 4);
}

TEST(Names, FieldsSetAndReadThroughTheTable) {
  World w;
  Node* n = w.createScene("s")->createRoot("n");
  auto* r = n->addComponent<Receiver>();
  const ClassInfo& ci = r->classInfo();
  ASSERT_NE(ci.findField("speed"), nullptr);
  EXPECT_EQ(ci.findField("speed")->type, FieldType::Float);
  EXPECT_EQ(ci.findField("targets")->type, FieldType::NodeList);
  ci.findField("speed")->set(*r, FieldValue(2.5f));
  ci.findField("label")->set(*r, FieldValue(std::string("hello")));
  ci.findField("targets")->set(*r, FieldValue(std::vector<NodeRef>{NodeRef(n)}));
  ci.findField("enabled")->set(*r, FieldValue(false));  // inherited from Component
  EXPECT_EQ(r->speed, 2.5f);
  EXPECT_EQ(r->label, "hello");
  ASSERT_EQ(r->targets.size(), 1u);
  EXPECT_EQ(r->targets[0].get(), n);
  EXPECT_FALSE(r->enabled());
  // std::get throws when another type is held, so this checks the stored type as well as the
  // number.
  EXPECT_EQ(std::get<float>(ci.findField("speed")->get(*r)), 2.5f);
  EXPECT_EQ(ci.findField("nope"), nullptr);
}

}  // namespace
}  // namespace gh::test
