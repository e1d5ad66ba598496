// A font asset: which file a resource path named. Text is shaped and drawn by the backend,
// which keeps what it builds from the file (an opened face per size) in backendData.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace gh {

struct Font {
  std::string path;            ///< resource path, as the file is spelled on disk ("Fonts/Quicksand")
  std::filesystem::path file;  ///< the .ttf or .otf file
  /// Owned by the backend that draws text with this font; opaque to the engine.
  mutable std::shared_ptr<void> backendData;
};

}  // namespace gh
