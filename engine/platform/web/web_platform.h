// The platform services of the browser build: links open in a new tab, kept pictures are
// offered as a download (and a copy stays in the browser's storage, beside the game's data),
// shares go through the browser's share sheet with the picture file where the browser allows
// it, else as a download. The page's side of each lives in web/pre.js.
#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/gallery.h"
#include "engine/platform/share.h"

namespace gh {

/// Opens allowed addresses with window.open in a new tab (the grown-up check comes first, in
/// the game). The web has no quit: the game stays on its page until the tab closes.
class WebApplication : public Application {
 public:
  using Application::Application;

 protected:
  bool launch(const std::string& url) override;
};

/// Keeps each picture in the data folder's Pictures/<album>/ (stored in IndexedDB with the
/// rest of the data) and offers it to the player as a download.
class WebGallery : public DesktopGallery {
 public:
  explicit WebGallery(const std::filesystem::path& dataFolder) : DesktopGallery(dataFolder / "Pictures") {}
  std::optional<std::filesystem::path> saveImage(std::string_view album, std::string_view fileName,
                                                 std::span<const uint8_t> bytes) override;
};

/// Keeps a copy under Shared/ like the desktop, then hands the file to the Web Share API
/// (navigator.share with files) where the browser can share files, else downloads it.
class WebShareSheet : public DesktopShareSheet {
 public:
  using DesktopShareSheet::DesktopShareSheet;
  bool shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) override;
};

/// The MIME type of a picture file by its extension (image/png, image/jpeg), else
/// application/octet-stream.
std::string mimeTypeOf(const std::filesystem::path& file);

}  // namespace gh
