// The share sheet: offering one file with a subject and a text to other apps.
//
// ShareSheet is the interface; it also keeps the last share offered, which the desktop shows
// to the player (a later panel or toast reads lastShare() and notices a new one by
// shareCount()). DesktopShareSheet stands in for the system sheet: it copies the file into
// "Shared/" under the data folder and logs the subject and the text. FakeShareSheet, the test
// double, only records.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

struct SharedItem {
  std::filesystem::path file;  ///< the shared file (on the desktop: the copy under Shared/)
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  /// Offers `file` with a subject and a text. Returns false (logged) when the file cannot be
  /// offered; lastShare() then stays as it was.
  virtual bool shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) = 0;

  /// The most recent successful share, if any.
  const std::optional<SharedItem>& lastShare() const { return last_; }
  /// How many shares have succeeded; grows by one with each.
  uint64_t shareCount() const { return count_; }

 protected:
  void remember(SharedItem item);

 private:
  std::optional<SharedItem> last_;
  uint64_t count_ = 0;
};

/// Copies shared files into <data folder>/Shared/ and logs the subject and the text.
class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(std::filesystem::path dataFolder);
  /// The folder the copies go to.
  const std::filesystem::path& folder() const { return folder_; }
  static constexpr const char* kFolderName = "Shared";

  bool shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) override;

 private:
  std::filesystem::path folder_;
};

/// Test double: records every share; the file is not read.
class FakeShareSheet : public ShareSheet {
 public:
  std::vector<SharedItem> shares;
  /// When true every share fails.
  bool failShares = false;

  bool shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) override;
};

}  // namespace gh
