// ScreenCapture: the picture of the screen that snapshots are made from.
//
// A backend service (the SDL renderer reads its frame back; the headless backend draws into
// memory): the game asks for the whole screen at the end of a frame and names the nodes that
// must not appear in the picture (the user-interface layer, the advert overlay). The game
// also hides those nodes before it asks, so a capture that simply reads back the frame just
// drawn is correct too.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace gh::game {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  /// The whole screen (screen width × height pixels, row 0 at the bottom), drawn without the
  /// `hidden` nodes and their subtrees. With opaque, every alpha is 255 (a picture with red,
  /// green and blue only); otherwise alpha is kept. Null when no picture can be made.
  virtual TexturePtr captureScreen(const std::vector<NodeRef>& hidden, bool opaque) = 0;
  /// One frame's share of getting the capture ready (the pictures the screen shows uploaded
  /// to the drawer that makes it), so that captureScreen costs one frame no more than the
  /// drawing. True when it is ready; asked once a frame until then, a few frames at most.
  virtual bool prepareCapture(const std::vector<NodeRef>& /*hidden*/) { return true; }
};

}  // namespace gh::game
