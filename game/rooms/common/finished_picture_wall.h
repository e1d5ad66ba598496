// FinishedPictureWall: the colour-by-number picture a child finished hangs in its room, a
// framed miniature on a free piece of the room's wall, whenever the room is decorated or
// resumed, and at once when a picture is finished over the room (recordFinishedPicture).
//
// Which pictures are finished is kept in the preferences ("FinishedPictures<room>", the
// pictures in the order finished), so the frame is still there after a restart. The room shows
// the one finished last. The node, "Finished Picture", is a root of the room's scene: the frame
// (a sprite one world unit wide, scaled to `kSide`) with the picture as its child.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class FinishedPictureWall : public Behaviour {
  GH_CLASS(FinishedPictureWall, Behaviour)
 public:
  static void describe(Reflect<FinishedPictureWall>& r);

  int room = 0;
  /// The picture hanging now (-1: none yet).
  int shown = -1;

  /// Makes sure the room of `roomScene` has its wall (once), showing its last finished picture.
  static void hangIn(World& world, Scene& roomScene, int room);
  void update() override;
  /// Shows the room's last finished picture (nothing when there is none).
  void refresh();

  static constexpr const char* kNodeName = "Finished Picture";
  static constexpr float kSide = 1.3f;  ///< world units, the frame's side
  struct Spot {
    Vec2 at;      ///< world
    float scale;  ///< of kSide
  };
  /// The free piece of wall of each room (0 bedroom ... 4 the castle's left tower).
  static Spot spotOf(int room);

 private:
  int seen_ = -1;
};

}  // namespace gh::game
