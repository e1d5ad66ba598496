// BackendScreenCapture: the screen capture of snapshots over a platform backend — the frame's
// draw list drawn into a picture of the screen's size by the backend (SDL reads back its
// renderer; the headless backend draws in memory).
#pragma once
#include "game/snapshots/screen_capture.h"

namespace gh {
class Backend;
class World;
}  // namespace gh

namespace gh::game {

class BackendScreenCapture : public ScreenCapture {
 public:
  BackendScreenCapture(World& world, Backend& backend) : world_(world), backend_(backend) {}

  /// Hidden nodes with a canvas have it switched off for the picture (their behaviours go on
  /// as they were); other hidden nodes are deactivated for the moment of the capture.
  TexturePtr captureScreen(const std::vector<NodeRef>& hidden, bool opaque) override;
  bool prepareCapture(const std::vector<NodeRef>& hidden) override;

 private:
  /// Calls use(list) with the frame's draw list built without the hidden nodes.
  template <class Use>
  void withHidden(const std::vector<NodeRef>& hidden, Use use);

  World& world_;
  Backend& backend_;
  bool prepared_ = false;  // the backend holds the picture prepareCapture made
};

}  // namespace gh::game
