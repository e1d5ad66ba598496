// A sound asset: which file a resource path named and, when its headers tell it cheaply, how
// long it plays. The backend decodes the file itself the first time it plays the clip and
// keeps what it decoded in backendData, so the engine never holds sample data.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/value.h"

namespace gh {

struct AudioClip {
  std::string path;            ///< resource path, as spelled on disk ("Sounds/Click")
  std::filesystem::path file;  ///< the .wav or .ogg file; empty for clips made in code
  float length = 0;            ///< seconds of one play-through; 0 when not known
  /// Owned by the backend that plays this clip (decoded samples); opaque to the engine.
  mutable std::shared_ptr<void> backendData;

  /// A clip for a file, its length read from the file's headers.
  static ClipPtr fromFile(std::string path, std::filesystem::path file);
  /// A clip with no file (tests, generated sounds).
  static ClipPtr make(std::string path, float lengthSeconds);
};

/// Seconds of sound in a WAV (PCM or any format with a byte rate) or Ogg (Vorbis or Opus)
/// file, read from its headers without decoding; 0 when the file is missing or not understood.
float readClipLength(const std::filesystem::path& file);

}  // namespace gh
