// ScreenshotManager: a service any scene can use to capture the screen and to write pictures
// into the persistent data folder and the photo gallery. (The room's save and share buttons
// are RoomSnapshotButtons, in room_snapshot_buttons.h, and do not use it.)
//
// It is a singleton made on first use: a node "ScreenshotManager" among the nodes that
// survive scene loads, so a save in flight is not cut short by a scene change. Results come
// back through three events: OnScreenshotTaken (the captured picture), OnScreenshotSaved and
// OnImageSaved (the saved file's path, or the status word "TIMEOUT" or "DENIED").
//
// Where the files go (P = the persistent data folder; names pass through sanitiseFileName, as
// every gallery name does, so no name reaches outside its folder; every file is written
// atomically):
//   SaveScreenshot            P/<fileName>_QORV.<ext>        (on the device P/<album>/...)
//   SaveImage                 P/MyWork/<fileName>_<yyyy-MM-dd_HH-mm-ss>.<ext>
//   SaveImageGallery          P/<product name, lower case, no spaces>/<same, no spaces>.<ext>
//   SaveTempImage             P/<folderName>/<fileName without spaces>.<ext>
//   SaveTempImageInspiration  P/InspirationTemp/<fileName without spaces>.<ext>
//   SaveAssets                <filePath>/Assets/<fileName>.<ext>
//   DeleteTempImage           removes P/Temp/<Name>
// <ext> is "png" when the file type is "png" (SaveAssets: contains "png", any letter case)
// and "jpg" otherwise, and the bytes are encoded to match.
//
// On the device a gallery component (GalleryComponent) takes a saved file's path and answers
// with a SaveStatus; Save asks it up to 30 times, 0.5 s of real time apart, until it answers
// something other than NOTSAVED. Without one (the desktop) Save reports the path at once and
// writes nothing: the screenshot reaches the desktop's photo gallery only.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/gfx/texture.h"

namespace gh::game {

enum class ImageType { IMAGE = 0, SCREENSHOT = 1 };
enum class SaveStatus { NOTSAVED = 0, SAVED = 1, DENIED = 2, TIMEOUT = 3 };

/// The device's gallery component: hands a saved picture file to the system's gallery.
class GalleryComponent {
 public:
  virtual ~GalleryComponent() = default;
  /// Takes the file's path; answers a SaveStatus number (NOTSAVED while it is still busy).
  virtual int addImageToGallery(const std::string& path) = 0;
};

/// A list of handlers, raised in the order they subscribed.
template <class Arg>
class ScreenshotEvent {
 public:
  using Handler = std::function<void(Arg)>;
  /// Returns the id to unsubscribe with.
  int subscribe(Handler h) {
    handlers_.emplace_back(next_, std::move(h));
    return next_++;
  }
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
  }
  bool hasSubscribers() const { return !handlers_.empty(); }
  void raise(const Arg& value) {
    auto copy = handlers_;  // a handler may unsubscribe while it runs
    for (auto& [id, h] : copy) h(value);
  }
  void clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

class ScreenshotManager : public Behaviour {
  GH_CLASS(ScreenshotManager, Behaviour)
 public:
  static void describe(Reflect<ScreenshotManager>& r);

  /// The one instance, its node, and the device's gallery component (none on the desktop).
  static inline CompRef<ScreenshotManager> instance;
  static inline NodeRef go;
  static inline GalleryComponent* obj = nullptr;

  static inline ScreenshotEvent<TexturePtr> OnScreenshotTaken;
  static inline ScreenshotEvent<std::string> OnScreenshotSaved;
  static inline ScreenshotEvent<std::string> OnImageSaved;

  /// The instance, made (with its node) when there is none; binds the gallery component the
  /// world's services offer.
  static ScreenshotManager& Instance(World& world);

  /// Captures screenArea (x, y, width, height in screen pixels; all zero: the whole screen)
  /// at the end of this frame and saves it; see GrabScreenshot.
  static void SaveScreenshot(World& world, const std::string& fileName, const std::string& albumName,
                             const std::string& fileType, PixelRect screenArea);
  static bool SaveImage(World& world, const Texture& texture, const std::string& fileName, const std::string& category,
                        const std::string& fileType);
  static bool SaveImageGallery(World& world, const Texture& texture, const std::string& fileName,
                               const std::string& fileType);
  static bool SaveTempImage(World& world, const Texture& texture, const std::string& fileName,
                            const std::string& fileType, const std::string& folderName);
  static bool SaveTempImageInspiration(World& world, const Texture& texture, const std::string& fileName,
                                       const std::string& fileType);
  static bool SaveAssets(World& world, const Texture& texture, const std::string& fileName,
                         const std::string& filePath, const std::string& fileType);
  /// Removes the first entry of P/Temp/ named exactly Name; a failure is only logged.
  static void DeleteTempImage(World& world, const std::string& Name);

  // --- timed routines ---
  Routine GrabScreenshot(std::string fileName, std::string albumName, std::string fileType, PixelRect screenArea);
  Routine Save(std::vector<uint8_t> bytes, std::string fileName, std::string path, ImageType imageType);
  /// Waits `delay` seconds of real time (not scaled by the game's time scale).
  Routine Wait(float delay);

  void awake() override;
  void onDestroy() override;

  static constexpr const char* kNodeName = "ScreenshotManager";
  static constexpr int kMaxGalleryTries = 30;
  static constexpr float kGalleryRetrySeconds = 0.5f;
  /// The extension for a file type: ".png" for "png", ".jpg" for anything else.
  static std::string extensionFor(const std::string& fileType);
};

}  // namespace gh::game
