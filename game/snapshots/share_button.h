// ShareButton: shares pictures through the share sheet, on the main camera node of the rooms
// and of the main menu.
//
// ShareScreenshotWithText writes the picture (a room snapshot, or the game's icon from the
// main menu) to "<data folder>/screenshot.png", atomically (a kill or a full disk leaves the
// old file or the new one, never a cut one), and offers it with the game's subject and text,
// the store page of the game as the link. A picture that could not be written is not shared
// at all, and the caller hears of it.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class ShareButton : public Behaviour {
  GH_CLASS(ShareButton, Behaviour)
 public:
  static void describe(Reflect<ShareButton>& r);

  std::string ScreenshotName = "screenshot.png";
  /// The link at the end of the share text (the store page, set before each share).
  std::string url;

  /// Shares `texture` (or, when null, the screen as the engine captures it) with the game's
  /// subject and text. `done`, when given, hears whether the picture reached the share sheet.
  void ShareScreenshotWithText(TexturePtr texture, std::function<void(bool shared)> done = {});

  Routine delayedShare(std::string screenShotPath);

  static constexpr const char* kShareSubject = "Glimmerhall";
  static constexpr const char* kShareText = "Cleanliness is a state of purity, clarity and precision.";
  static constexpr float kFileWaitSeconds = 0.05f;
  /// A file that is still not there after this long is not coming: the share is given up.
  static constexpr float kFileWaitLimitSeconds = 5.0f;

  /// The text offered with a share: kShareText, a line break, the link, a line break.
  static std::string shareText(const std::string& link);
  /// A file name every file system we target takes: the characters some of them refuse
  /// (':' of a time stamp above all, and < > " / \ | ? * and control characters) become '-'.
  static std::string safeFileName(std::string name);

 private:
  std::function<void(bool)> pendingDone_;  // of the share delayedShare is waiting to make
};

}  // namespace gh::game
