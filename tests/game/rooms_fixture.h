// A room played through the input system: the game's world (GameFixture) with the sound
// manager in place, the room's scene loaded by build index, and a finger that presses, drags
// and taps at the screen points of world positions, one 1/60 s frame per step, as a child's
// finger would.
#pragma once
#include <string>
#include <string_view>

#include "engine/components/camera.h"
#include "engine/core/node.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/rooms/bedroom/bed_room.h"
#include "game/rooms/common/room_controller.h"
#include "game/state/rooms.h"
#include "game_fixture.h"

namespace gh::game::test {

class RoomFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    prepare();
  }

  /// What the main menu leaves behind for a room: the sound manager, the input services.
  void prepare() {
    createSoundManagerNode(world(), *world().persistentScene());
    world().service<InputState>();
    world().service<EventSystem>();
  }

  void restartGame() {
    restart();
    prepare();
  }

  /// Loads room `room` as the map does (by build index) and runs until its controllers have
  /// started; fails when the scene at that index is not that room's.
  void loadRoom(int room) {
    loadBuildIndex(buildIndexOfRoom(room));
    auto* rc = world().findObjectOfType<RoomController>(true);
    ASSERT_NE(rc, nullptr) << "no room controller at build index " << buildIndexOfRoom(room);
    ASSERT_EQ(rc->table().room, room) << "build index " << buildIndexOfRoom(room) << " holds another room";
  }

  /// Loads a scene by build index and runs until its controllers have started.
  void loadBuildIndex(int buildIndex) {
    game().scenes().loadScene(buildIndex);
    game().step(2);  // the load at the end of the first frame, the starts in the second
    camera = nullptr;
    world().forEachNode([&](Node& n) {
      if (auto* c = n.getComponent<Camera>(); c && n.scene() && n.scene()->buildIndex() == buildIndex) camera = c;
      return camera == nullptr;
    });
  }

  BedRoom* bed() { return world().findObjectOfType<BedRoom>(true); }
  InputState& input() { return world().service<InputState>(); }
  RecordingMixer& mixer() { return *game().mixer; }
  /// Sounds started from now on are those after this index.
  size_t mark() { return mixer().starts().size(); }
  bool heardSince(std::string_view path, size_t since) { return mixer().wasStarted(path, since); }

  void step(int frames = 1) { game().step(frames); }
  void stepSeconds(float s) { game().stepSeconds(s); }

  /// The screen point of a world point through the room's camera (it keeps working after the
  /// camera node is retagged for the decoration phase).
  Vec2 screenOf(Vec3 worldPoint) const {
    Vec3 s = camera ? camera->worldToScreen(worldPoint) : Vec3{};
    return {s.x, s.y};
  }
  Vec2 screenOf(const Node* n) const { return screenOf(n->position()); }

  void press(Vec3 at) {
    finger_ = screenOf(at);
    input().pressFinger(0, finger_);
    step();
  }
  /// Moves the held finger to a world point in per-frame steps over `seconds`.
  void moveTo(Vec3 at, float seconds = 0.4f) {
    Vec2 from = finger_, to = screenOf(at);
    int frames = seconds <= 0 ? 1 : static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      finger_ = from + (to - from) * t;
      input().moveFinger(0, finger_);
      step();
    }
  }
  /// One frame with the held finger moved to a screen point.
  void moveFingerTo(Vec2 screen) {
    finger_ = screen;
    input().moveFinger(0, finger_);
    step();
  }
  void release() {
    input().releaseFinger(0, finger_);
    step();
  }
  /// Press at one world point, move to another, release.
  void drag(Vec3 from, Vec3 to, float seconds = 0.4f, bool lift = true) {
    press(from);
    moveTo(to, seconds);
    if (lift) release();
  }
  void drag(const Node* from, Vec3 to, float seconds = 0.4f, bool lift = true) { drag(from->position(), to, seconds, lift); }
  void tap(const Node* n) {
    press(n->position());
    release();
  }

  Camera* camera = nullptr;

 private:
  Vec2 finger_;
};

}  // namespace gh::game::test
