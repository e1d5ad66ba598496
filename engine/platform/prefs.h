// The preferences store: the little the game keeps across restarts, integers and strings by
// key.
//
// Preferences is the interface the game uses. MemoryPreferences keeps the values in memory
// only (the test double, and the base of the file store). FilePreferences keeps them in one
// file, "prefs.json", in the persistent data folder, and rewrites that file at once, and
// atomically, on every change: a crash or a power cut in the middle of a write leaves the
// previous file or the new one, never a broken one. A file that cannot be read as
// preferences (corrupt, truncated, not an object, not a regular file, over 1 MiB) is treated
// as absent: a warning names the file and the game goes on with its defaults. Before the
// first write after such a read, the damaged file is moved aside to prefs.json.damaged
// (replacing an older one), so whatever it still holds is not written over.
//
// Types: a key holds either an integer (32 bits) or a string. Reading it as the other type
// gives the fallback, as an absent key does, with a warning once per key ("Sound" stored as 1
// read with getString gives ""); setting it with the other type replaces the value and its
// type. hasKey is true for either type. In the file, a value of another kind (a fraction, a
// list, an integer beyond 32 bits) is left out with a warning, and the other keys are kept.
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gh {

class Preferences {
 public:
  virtual ~Preferences() = default;
  /// The integer under `key`; `fallback` when the key is absent or holds a string.
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  /// The string under `key`; `fallback` when the key is absent or holds an integer.
  virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
  /// Stores the value (written at once by stores that persist).
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  /// Whether the key holds a value of either type.
  virtual bool hasKey(std::string_view key) const = 0;
  /// The key's value as a whole number: an integer, or a string that is one in decimal ("1",
  /// as other tools store numbers); nullopt otherwise. Never warns about the type.
  virtual std::optional<int> getNumber(std::string_view key) const = 0;
  /// Removes the key (nothing happens when it is absent).
  virtual void deleteKey(std::string_view key) = 0;
  /// Removes every key.
  virtual void deleteAll() = 0;
};

/// Preferences held in memory; nothing survives the object. Used as the test double.
class MemoryPreferences : public Preferences {
 public:
  using Value = std::variant<int, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  int getInt(std::string_view key, int fallback = 0) const override;
  std::string getString(std::string_view key, std::string_view fallback = {}) const override;
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  std::optional<int> getNumber(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;

  /// Every stored value, sorted by key.
  const Map& values() const { return values_; }
  /// Number of changes made so far (sets and deletions), for tests that check writes.
  int changeCount() const { return changes_; }

 protected:
  /// Called after every change; stores that persist write here.
  virtual void changed() {}
  Map values_;

 private:
  void touch();
  int changes_ = 0;
};

/// Preferences kept in <data folder>/prefs.json.
class FilePreferences : public MemoryPreferences {
 public:
  /// What the constructor found on the disk.
  enum class LoadResult { Absent, Loaded, Corrupt };

  /// Reads <dataFolder>/prefs.json if there is one; the folder is created at the first write.
  explicit FilePreferences(std::filesystem::path dataFolder);
  /// Writes what is still pending.
  ~FilePreferences() override;

  const std::filesystem::path& file() const { return file_; }
  LoadResult loadResult() const { return loadResult_; }
  /// Whether the most recent write reached the disk (a failed write is logged; the values
  /// stay in memory and the next change tries again).
  bool lastWriteOk() const { return lastWriteOk_; }

  /// With batching on, changes are written by flush() (the program calls it at the end of
  /// every frame) instead of one write per change: a frame that stores a whole list of keys
  /// writes the file once. Off by default: every change is written at once.
  void setBatched(bool batched);
  /// Writes the pending changes, if any.
  void flush();
  bool hasPendingChanges() const { return pending_; }
  /// Read-only: the values change in memory only and nothing is written (a data folder that
  /// cannot be written; the program has said so once).
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool readOnly() const { return readOnly_; }

  /// The file name inside the data folder.
  static constexpr const char* kFileName = "prefs.json";
  /// Added to the file's name for the damaged file kept aside.
  static constexpr const char* kDamagedSuffix = ".damaged";
  /// A larger file is not read (preferences are a few hundred bytes).
  static constexpr size_t kMaxFileBytes = 1 << 20;

 protected:
  void changed() override;

 private:
  void load();
  void write();
  bool keepDamagedFile();
  bool batched_ = false;
  bool pending_ = false;
  std::filesystem::path folder_;
  std::filesystem::path file_;
  LoadResult loadResult_ = LoadResult::Absent;
  bool lastWriteOk_ = true;
  bool damagedKept_ = false;
  bool readOnly_ = false;
};

}  // namespace gh
