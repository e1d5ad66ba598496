// The game's world (GameFixture) for tests of the front-end scenes (main menu, room map),
// pressed through the input system: a finger tap on a node and a count of the sounds started.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/components/camera.h"
#include "engine/core/node.h"
#include "engine/input/input_state.h"
#include "game/ui/grown_up_check.h"
#include "game_fixture.h"

namespace gh::game::test {

class FrontendFixture : public GameFixture {
 protected:
  /// A finger press and release on the node, one frame each.
  void tap(Node* n) {
    ASSERT_NE(n, nullptr);
    Vec3 s = worldToScreenPoint(world(), n->position());
    auto& input = world().service<InputState>();
    input.pressFinger(0, {s.x, s.y});
    game().step();
    input.releaseFinger(0, {s.x, s.y});
    game().step();
  }
  /// Answers the grown-up check that is showing, tapping the keys it asks for through the
  /// input system once its panel has popped in.
  void passGrownUpCheck() {
    game().stepSeconds(0.3f);
    GrownUpCheck* check = GrownUpCheck::showing(world());
    ASSERT_NE(check, nullptr) << "no grown-up check is showing";
    std::vector<NodeRef> keys = check->answerButtons;
    for (auto& k : keys) tap(k.get());
  }
  /// How many times the sound at that path has been started.
  int starts(const std::string& path) {
    const auto& all = game().mixer->starts();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto& s) { return s.path == path; }));
  }
};

}  // namespace gh::game::test
