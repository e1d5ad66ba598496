// Helpers shared by the core tests: a behaviour that writes every hook into a journal.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace gh::test {

// Lets core tests see which hooks ran and in what order. A Recorder adds its label and the hook's
// name to a Journal, and several recorders can share one journal to give a single sequence. The
// journal is held by plain pointer and must outlive its recorders, because onDestroy writes to it
// too.
inline constexpr float kFrame = 1.0f / 60.0f;

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  void clear() { lines.clear(); }
};

class Recorder : public Behaviour {
  GH_CLASS(Recorder, Behaviour)
 public:
  Recorder() = default;
  Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
  Journal* journal = nullptr;
  std::string label;
  void awake() override { put("awake"); }
  void onEnable() override { put("onEnable"); }
  void start() override { put("start"); }
  void update() override { put("update"); }
  void lateUpdate() override { put("lateUpdate"); }
  void onDisable() override { put("onDisable"); }
  void onDestroy() override { put("onDestroy"); }

 private:
  void put(const char* hook) {
    // A default-constructed Recorder has no journal and records nothing.
    if (journal) journal->add(label + "." + hook);
  }
};

inline Recorder* addRecorder(Node* n, Journal& j, std::string label) {
  return n->addComponent<Recorder>(&j, std::move(label));
}

}  // namespace gh::test
