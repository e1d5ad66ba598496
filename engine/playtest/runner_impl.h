// The runner's state and its parts, shared by the files that make it up: selectors.cpp finds
// the nodes a script names and their screen points, checks.cpp evaluates `expect`, `until`
// and `if`, runner.cpp plays the commands. Private to engine/playtest.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"
#include "engine/playtest/runner.h"

namespace gh {
class Camera;
class Component;
class InputState;
}  // namespace gh

namespace gh::playtest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kDefaultMove = 0.3f;  ///< seconds of a moveto / drag without "over"

/// The first live component of that class, in scene order.
Component* firstLive(World& w, const std::string& cls);
/// Pixel (x, y) of the picture the node shows (sprite, UI image or textured quad), counted
/// from the picture's bottom-left corner; false with the reason when there is none.
bool picturePixel(const Node& n, int x, int y, Color32& out, std::string& why);

struct Runner::Impl {
  Environment env;
  std::vector<std::string> logLines;
  int logId = 0;
  size_t soundMark = 0;
  std::string file;
  /// Log lines already looked at for "name not found".
  size_t namesChecked = 0;

  World& world() { return *env.world; }
  InputState& input();
  void frame() { env.frame(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  static int framesFor(double seconds);

  // ------------------------------------------------------------ selectors.cpp
  Node* resolve(const Selector& s, std::string& why);
  /// One selector per element of the list-of-nodes field CLASS.FIELD.
  bool listSelectors(const Selector& s, std::vector<Selector>& out, std::string& why);
  /// The screen point a selector stands for (its world position through the camera that
  /// shows it, or the centre of one of its picture's pixels).
  bool pointOf(const Selector& s, Vec2& out, std::string& why);
  /// The camera a player sees the node through.
  const Camera* cameraFor(const Node& n);

  // ------------------------------------------------------------ checks.cpp
  bool check(const Check& c, std::string& why, bool missingIsFalse);

  // ------------------------------------------------------------ runner.cpp
  bool execute(const Line& line, std::string& error);
  bool runLines(const std::vector<Line>& lines, std::string& error);
  /// A call by name that found nothing while the line ran fails the script at that line: the
  /// chain it belonged to has silently stopped.
  bool noNameNotFound(int line, std::string& error);
  bool fail(int line, const std::string& why, std::string& error) {
    error = file + ":" + std::to_string(line) + ": " + why;
    return false;
  }
  void moveFinger(Vec2 from, Vec2 to, double seconds);
  Vec2 fingerPos();
};

}  // namespace gh::playtest
