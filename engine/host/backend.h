// What a platform backend gives the program: frames of time, input, sound, and pictures.
// The desktop backend opens an SDL window; the headless one runs fixed frames with a silent
// recording mixer and draws only when asked for a picture.
#pragma once
#include <memory>
#include <string>

#include "engine/gfx/texture.h"

namespace gh {

class DrawList;
class Mixer;
class World;

class Backend {
 public:
  virtual ~Backend() = default;
  /// Feeds this frame's events into the world's InputState (and its Screen size). Returns
  /// false when the player closed the window.
  virtual bool pumpEvents(World& world) = 0;
  /// Game seconds of the coming frame.
  virtual float frameSeconds() = 0;
  /// Real seconds of the coming frame (headless: the same fixed step).
  virtual float realSeconds() { return frameSeconds(); }
  /// Shows the frame (nothing when headless).
  virtual void present(World& world, const DrawList& list) = 0;
  /// Draws the list into a picture of the screen's size.
  virtual bool capture(const DrawList& list, int widthPx, int heightPx, Texture& out) = 0;
  /// One frame's share of making a capture of the list over a few frames (uploading its
  /// pictures, then drawing it). True once the picture waits for takePreparedCapture() (or
  /// when there is nothing to prepare: that gives false, and capture() draws at once).
  virtual bool prepareCapture(const DrawList&, int /*widthPx*/, int /*heightPx*/) { return true; }
  /// The picture prepareCapture() made, if one waits at that size.
  virtual bool takePreparedCapture(int /*widthPx*/, int /*heightPx*/, Texture& /*out*/) { return false; }
  virtual std::shared_ptr<Mixer> mixer() = 0;
  virtual bool headless() const = 0;
};

}  // namespace gh
