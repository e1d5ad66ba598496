// Shared by the tween tests: a behaviour that records every method called on it by name (with
// the argument, the frame and where its node stood at that moment), and a small world fixture.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace gh::test {

class Probe : public Behaviour {
  GH_CLASS(Probe, Behaviour)
 public:
  struct Call {
    std::string method;
    Value arg;
    uint64_t frame;
    Vec3 position;  // the node's local position when the call came
  };
  static void describe(Reflect<Probe>& r) {
    r.method("Done", &Probe::Done)
        .method("DoneBool", &Probe::DoneBool)
        .method("DoneInt", &Probe::DoneInt)
        .method("DoneFloat", &Probe::DoneFloat)
        .method("DoneText", &Probe::DoneText)
        .method("DoneVec2", &Probe::DoneVec2)
        .method("DoneVec3", &Probe::DoneVec3)
        .method("DoneColor", &Probe::DoneColor)
        .method("DoneNode", &Probe::DoneNode)
        .method("Started", &Probe::Started)
        .method("Again", &Probe::Again);
  }
  std::vector<Call> calls;
  int againTurns = 0;  // Again() requests another quarter turn while this is above 0

  void Done() { put("Done", {}); }
  void DoneBool(bool v) { put("DoneBool", v); }
  void DoneInt(int v) { put("DoneInt", v); }
  void DoneFloat(float v) { put("DoneFloat", v); }
  void DoneText(std::string v) { put("DoneText", std::move(v)); }
  void DoneVec2(Vec2 v) { put("DoneVec2", v); }
  void DoneVec3(Vec3 v) { put("DoneVec3", v); }
  void DoneColor(Color v) { put("DoneColor", v); }
  void DoneNode(NodeRef v) { put("DoneNode", v); }
  void Started() { put("Started", {}); }
  // A turn that asks for the next turn from its own completion.
  void Again() {
    put("Again", {});
    if (againTurns-- > 0)
      tween::rotateBy(node(), {{"z", 90}, {"time", 1}, {"oncomplete", "Again"}});
  }

  size_t countOf(const std::string& method) const {
    size_t n = 0;
    for (auto& c : calls) n += c.method == method;
    return n;
  }
  const Call* last(const std::string& method) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->method == method) return &*it;
    return nullptr;
  }

 private:
  void put(const char* m, Value v) {
    calls.push_back({m, std::move(v), world()->time().frameCount, node()->localPosition()});
  }
};

/// Collects log lines (and keeps them off stderr) while alive.
struct LogCapture {
  std::vector<std::string> lines;
  int id;
  LogCapture() {
    resetLogOnce();  // lines already written once by earlier tests come again
    setLogToStderr(false);
    id = addLogListener([this](LogLevel, const std::string& s) { lines.push_back(s); });
  }
  ~LogCapture() {
    removeLogListener(id);
    setLogToStderr(true);
  }
  bool has(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

/// A world with one root node carrying a Probe.
class TweenFixture : public ::testing::Test {
 protected:
  World world;
  Scene* scene = world.createScene("s");
  Node* node = scene->createRoot("n");
  Probe* probe = node->addComponent<Probe>();

  void steps(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.step(dt);
  }
  Node* makeProbeNode(const char* name) {
    Node* n = scene->createRoot(name);
    n->addComponent<Probe>();
    return n;
  }
  static Probe* probeOf(Node* n) { return n->getComponent<Probe>(); }
  size_t count() const { return tween::count(node); }
  float x() const { return node->localPosition().x; }
};

}  // namespace gh::test
