// Names called by string: every method name the game's code passes to a tween completion, a
// scheduled call, a node message or a routine start, every name a room table hands to those,
// and every method a scene, prefab or animation file binds, must be in some class's reflection
// table. A name that finds nothing only writes a warning in the game and ends a chain of chores
// for good, so it must be caught here rather than by a child stuck in a room.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/room_table.h"
#include "game/state/rooms.h"
#include "tests/game/game_fixture.h"

namespace gh::game::test {
namespace {

std::string readText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct NameUse {
  std::string name;
  std::string where;  ///< file:line
  bool routine = false;
};

std::string lineOf(const fs::path& file, const std::string& text, size_t at) {
  return file.lexically_relative(sourceRoot()).string() + ":" +
         std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

void collect(const fs::path& file, const std::string& text, const std::regex& re, bool routine, std::vector<NameUse>& out) {
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[1].str(), lineOf(file, text, static_cast<size_t>(it->position(0))), routine});
}

/// The name literals of the game's source files.
std::vector<NameUse> namesInCode() {
  // Calls that take a method name, and the tween parameters that name one (matched without
  // regard to case, as the tween requests do).
  static const std::regex calls(R"re(\b(?:invoke|invokeRepeating|cancelInvoke|sendMessage|callMethod)\(\s*"([^"]+)")re");
  static const std::regex routines(R"re(\b(?:startRoutine|stopRoutine)\(\s*"([^"]+)")re");
  static const std::regex tweenParams(R"re(\{\s*"(?:[oO][nN](?:complete|COMPLETE|Complete|update|UPDATE|Update|start|START|Start))"\s*,\s*"([^"]+)")re");
  std::vector<NameUse> out;
  for (auto& e : fs::recursive_directory_iterator(sourceRoot() / "game")) {
    const fs::path& p = e.path();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    const std::string text = readText(p);
    collect(p, text, calls, false, out);
    collect(p, text, routines, true, out);
    collect(p, text, tweenParams, false, out);
  }
  return out;
}

/// The "method" values of the scene, prefab and animation-controller files.
std::vector<NameUse> namesInAssets() {
  static const std::regex method(R"re("method"\s*:\s*"([^"]+)")re");
  std::vector<NameUse> out;
  for (const char* folder : {"scenes", "resources"}) {
    for (auto& e : fs::recursive_directory_iterator(sourceRoot() / "assets" / folder)) {
      if (e.path().extension() != ".json") continue;
      collect(e.path(), readText(e.path()), method, false, out);
    }
  }
  return out;
}

/// Every reflected method of every registered class, by name: whether one of them is a routine.
std::map<std::string, bool> reflectedMethods() {
  std::map<std::string, bool> m;
  for (const ClassInfo* c : allClasses())
    for (; c; c = c->base)
      for (const MethodInfo& mi : c->methods) m[mi.name] = m[mi.name] || mi.isRoutine;
  return m;
}

TEST(NameContracts, EveryNameTheCodeAndTheAssetsCallExistsInAReflectionTable) {
  const auto methods = reflectedMethods();
  std::vector<NameUse> uses = namesInCode();
  const size_t inCode = uses.size();
  for (NameUse& u : namesInAssets()) uses.push_back(std::move(u));

  std::set<std::string> seen;
  for (const NameUse& u : uses) {
    seen.insert(u.name);
    auto it = methods.find(u.name);
    if (it == methods.end()) ADD_FAILURE() << u.where << ": \"" << u.name << "\" is in no reflection table";
    else if (u.routine && !it->second) ADD_FAILURE() << u.where << ": \"" << u.name << "\" is started as a routine but is a plain method";
  }
  // The scan reads each kind of call: one known name of each kind was found.
  for (const char* known : {"LoadScene",          // invoke
                            "HideTrash",          // sendMessage
                            "HideMonster",        // startRoutine
                            "BrushAnimation",     // a tween's completion
                            "SelectedRoomType",   // a scene button
                            "OpenMouth"})         // an animation event
    EXPECT_TRUE(seen.count(known)) << known << " was not found by the scan";
  EXPECT_LT(inCode, uses.size());
}

// The names a room's table hands to the shared operations are its controller's own.
TEST(NameContracts, EachRoomTableNamesMethodsOfItsController) {
  for (int room = 0; room < kRoomCount; ++room) {
    const RoomTable& t = roomTable(room);
    const char* controller = kRooms[static_cast<size_t>(room)].controller;
    EXPECT_EQ(t.room, room) << "the table of room " << room << " says it is room " << t.room;
    const ClassInfo* c = findClass(controller);
    if (!c) {
      ADD_FAILURE() << "room " << room << ": no class " << controller;
      continue;
    }
    for (const char* name : {t.chainMethod, t.resumeMethod, t.standByCompletion}) {
      if (!name || !*name) continue;
      EXPECT_NE(c->findMethod(name), nullptr) << controller << " has no method " << name;
    }
  }
}

// The fixture side of the contract: a miss is seen, whichever way the name was called.
class Receiver : public Behaviour {
  GH_CLASS(Receiver, Behaviour)
 public:
  static void describe(Reflect<Receiver>&) {}
};

class NameMisses : public GameFixture {
 protected:
  std::vector<std::string> missesAfter(const std::function<void(Behaviour&)>& call) {
    std::vector<std::string> lines;
    int id = addLogListener([&](LogLevel, const std::string& s) {
      if (isNameNotFound(s)) lines.push_back(s);
    });
    Node* n = game().root("Receiver");
    call(*n->addComponent<Receiver>());
    game().step(3);
    removeLogListener(id);
    forgiveNamesNotFound();
    return lines;
  }
};

TEST_F(NameMisses, EachWayOfCallingByNameReportsAMiss) {
  struct Case {
    const char* how;
    std::function<void(Behaviour&)> call;
  };
  const Case cases[] = {
      {"callMethod", [](Behaviour& b) { b.callMethod("NoSuchStep"); }},
      {"invoke", [](Behaviour& b) { b.invoke("NoSuchStep", 0); }},
      {"startRoutine", [](Behaviour& b) { b.startRoutine("NoSuchStep"); }},
      {"sendMessage", [](Behaviour& b) { b.node()->sendMessage("NoSuchStep"); }},
  };
  for (const Case& c : cases) {
    resetLogOnce();
    auto lines = missesAfter(c.call);
    ASSERT_EQ(lines.size(), 1u) << c.how;
    EXPECT_NE(lines[0].find("NoSuchStep"), std::string::npos) << c.how;
  }
}

}  // namespace
}  // namespace gh::game::test
