// Where the game keeps its data on a desktop: the XDG base-directory rules, and what to do
// when the folder cannot be written.
//
// The folder is $XDG_DATA_HOME/<org>/<app> when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/<org>/<app>. As the rules say, an empty or relative XDG_DATA_HOME is
// ignored (it never means the current folder or the root); a HOME that is unset or not
// absolute gives way to the user's home folder from the password database. Whenever the
// choice is not the usual one, notes say why, so the player (or a grown-up) learns where the
// progress goes. With no home folder at all there is no data folder: the game plays without
// saving.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gh {

struct DataFolderChoice {
  std::filesystem::path folder;    ///< empty: no usable place; nothing can be saved
  std::vector<std::string> notes;  ///< why the choice is unusual (one sentence each); empty when usual
};

/// Reads an environment variable (nullopt when unset); the real environment by default.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

/// The data folder of org/app under the rules above. `env` and `passwdHome` (the password
/// database's home folder, empty when none) stand in for the system in tests.
DataFolderChoice chooseDataFolder(const std::string& org, const std::string& app, const EnvLookup& env,
                                  const std::string& passwdHome);
/// The same from the real environment and password database.
DataFolderChoice chooseDataFolder(const std::string& org, const std::string& app);

/// How the game may use a data folder.
enum class DataFolderAccess {
  Writable,  ///< exists (or was just made) and can be written
  ReadOnly,  ///< exists and can be read, but not written: play with what it holds, save nothing
  Unusable,  ///< cannot be made, or is not a folder
};
struct DataFolderState {
  DataFolderAccess access = DataFolderAccess::Unusable;
  std::string reason;  ///< why it is not writable (empty when it is)
};
/// Makes the folder if it is missing, then finds out whether it can be written: by creating
/// and removing a probe file, which (unlike a permission check) also sees a read-only mount
/// and holds for root.
DataFolderState prepareDataFolder(const std::filesystem::path& folder);

}  // namespace gh
