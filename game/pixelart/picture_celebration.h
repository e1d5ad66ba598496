// PictureCelebration: a finished picture is celebrated. Confetti bursts over the screen, the
// princess says "You did it! What a beautiful picture!", and once the view has zoomed out the
// picture shrinks into a frame; the framed picture goes into the photo album (once a visit:
// a picture finished, reopened and left again is not saved a second time in that visit).
//
// The album file is "picture_<room>_<picture>.png", the finished colour picture drawn large
// (kAlbumScale pixels a cell) so that it is a picture worth keeping, not 32 pixels.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class PictureCelebration : public Behaviour {
  GH_CLASS(PictureCelebration, Behaviour)
 public:
  static void describe(Reflect<PictureCelebration>& r);

  /// Its children carry the confetti's particle effects, one colour each.
  NodeRef confetti;
  /// The frame around the picture (a sprite on the image board, hidden until the end).
  NodeRef frame;
  /// The scale the picture (the image board) shrinks to inside its frame.
  float framedScale = 0.82f;

  /// Starts the celebration (the colour-by-number controller calls it when the last cell is
  /// coloured). A second call while one runs does nothing.
  void celebrate();
  bool celebrating() const { return running_; }
  /// Back to before: the picture full size, no frame (another picture is shown in its place).
  void reset();
  /// Where the finished picture went in the album, or empty.
  const std::string& albumFile() const { return albumFile_; }

  static constexpr const char* kAlbum = "Glimmerhall";
  static constexpr int kAlbumScale = 16;
  static constexpr float kVoiceDelaySeconds = 1.2f;
  static constexpr float kFrameDelaySeconds = 0.7f;
  static constexpr float kFrameSeconds = 0.6f;
  static inline const char* kVoiceLine = "Sounds/Pixel Art/You Did It";

  /// The album file name of a picture of a room.
  static std::string albumName(const std::string& room, int picture);

 private:
  Routine Celebrate();
  void saveToAlbum();
  bool running_ = false;
  bool saved_ = false;
  std::string albumFile_;
  int saveGeneration_ = 0;  // counts reset(): which picture a save that ends belongs to
};

}  // namespace gh::game
