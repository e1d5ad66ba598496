// The share sheet's memory of the last share, the desktop stand-in and the test double.
#include "engine/platform/share.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/gallery.h"
#include "engine/platform/url_policy.h"

namespace gh {

void ShareSheet::remember(SharedItem item) {
  last_ = std::move(item);
  ++count_;
}

DesktopShareSheet::DesktopShareSheet(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder) / kFolderName) {}

bool DesktopShareSheet::shareFile(const std::filesystem::path& file, std::string_view subject,
                                  std::string_view text) {
  auto fail = [&](const std::string& why) {
    logWarning("share: cannot share " + file.string() + ": " + why);
    return false;
  };
  std::optional<std::string> name = sanitiseFileName(file.filename().string());
  if (!name) return fail("no file name");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file");
  // Read whole before writing, so sharing a file that already lies in Shared/ works too.
  std::string why;
  std::optional<std::string> bytes = readRegularFile(file, kMaxPictureFileBytes, &why);
  if (!bytes) return fail("cannot be read: " + why);
  std::filesystem::create_directories(folder_, ec);
  if (ec) return fail("cannot create " + folder_.string() + ": " + ec.message());
  const std::filesystem::path copy = folder_ / *name;
  std::string error;
  if (!writeFileAtomically(copy, *bytes, &error)) return fail(error);

  // One log line: the text's line breaks are shown as \n.
  logInfo("share: \"" + printableForLog(subject) + "\" \"" + printableForLog(text) + "\" " + copy.string());
  remember({copy, std::string(subject), std::string(text)});
  return true;
}

bool FakeShareSheet::shareFile(const std::filesystem::path& file, std::string_view subject, std::string_view text) {
  if (failShares) return false;
  SharedItem item{file, std::string(subject), std::string(text)};
  shares.push_back(item);
  remember(std::move(item));
  return true;
}

}  // namespace gh
