// The bedroom scene file: it loads without problems and gives the controller what the chores
// and the decoration panel reach by index and tag.
#include <gtest/gtest.h>

#include "engine/scenes/scene_manager.h"
#include "rooms_fixture.h"

namespace gh::game::test {
namespace {

class BedroomScene : public RoomFixture {};

TEST_F(BedroomScene, LoadsWithoutProblemsAtItsBuildIndex) {
  LogLines log;
  loadRoom(kRoomBedRoom);
  for (auto& p : game().scenes().lastProblems()) ADD_FAILURE() << p;
  EXPECT_EQ(game().scenes().currentSceneName(), "Bed Room");
  ASSERT_NE(bed(), nullptr);
  EXPECT_NE(camera, nullptr);
}

}  // namespace
}  // namespace gh::game::test
