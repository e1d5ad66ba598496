// The in-memory preferences and the prefs.json file store (the one place that knows the
// file's JSON form: an object whose members are numbers or strings).
#include "engine/platform/prefs.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace gh {

// ---------------------------------------------------------------- in memory

namespace {

// A key read as the other type than it holds reads as absent; said once per key and type,
// since the game may read the same key every frame.
void warnWrongType(std::string_view key, const char* holds, const char* read) {
  logOnce("prefs-type:" + std::string(key) + ":" + read, LogLevel::Warning,
          "preferences: key \"" + std::string(key) + "\" holds " + holds + ", read as " + read +
              "; taken as absent");
}

}  // namespace

int MemoryPreferences::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  warnWrongType(key, "a string", "an integer");
  return fallback;
}

std::string MemoryPreferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  warnWrongType(key, "an integer", "a string");
  return std::string(fallback);
}

void MemoryPreferences::setInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(value));
  touch();
}

void MemoryPreferences::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  touch();
}

bool MemoryPreferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<int> MemoryPreferences::getNumber(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  const std::string& s = std::get<std::string>(it->second);
  long long n = 0;
  size_t i = s.size() > 1 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    n = n * 10 + (s[i] - '0');
    if (n > INT_MAX + 1LL) return std::nullopt;
  }
  if (s[0] == '-') n = -n;
  if (n < INT_MIN || n > INT_MAX) return std::nullopt;
  return static_cast<int>(n);
}

void MemoryPreferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  touch();
}

void MemoryPreferences::deleteAll() {
  values_.clear();
  touch();
}

void MemoryPreferences::touch() {
  ++changes_;
  changed();
}

// ---------------------------------------------------------------- the file

using nlohmann::json;

FilePreferences::FilePreferences(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder)), file_(folder_ / kFileName) {
  load();
}

void FilePreferences::load() {
  std::error_code ec;
  // symlink_status: a link to something odd (a device, a FIFO) is still "there".
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
    loadResult_ = LoadResult::Absent;
    return;
  }
  auto corrupt = [&](const std::string& why) {
    logWarning("preferences: " + file_.string() + " is unreadable (" + why + "); using defaults");
    values_.clear();
    loadResult_ = LoadResult::Corrupt;
  };
  std::string error;
  std::optional<std::string> text = readRegularFile(file_, kMaxFileBytes, &error);
  if (!text) return corrupt(error);
  json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return corrupt("not valid JSON");
  if (!doc.is_object()) return corrupt("not a JSON object");

  for (auto& item : doc.items()) {
    // Plain references, not a structured binding: a lambda may capture these in every
    // compiler (clang before 16 refuses to capture a binding).
    const std::string& key = item.key();
    json& v = item.value();
    // One odd value (hand-edited, or from a later version) should not cost every other key.
    auto skip = [&](const char* why) {
      logWarning("preferences: " + file_.string() + ": key \"" + key + "\" " + why + "; ignored");
    };
    if (v.is_string()) {
      values_.insert_or_assign(key, Value(v.get<std::string>()));
    } else if (v.is_number_integer()) {  // signed or unsigned
      // As a double, which holds every int exactly (read as signed, 18446744073709551615
      // would pass for -1).
      const double d = v.get<double>();
      if (d >= INT_MIN && d <= INT_MAX) values_.insert_or_assign(key, Value(static_cast<int>(d)));
      else skip("is an integer too large to keep");
    } else {
      skip("is neither an integer nor a string");
    }
  }
  loadResult_ = LoadResult::Loaded;
}

bool FilePreferences::keepDamagedFile() {
  // The player's progress may still be in there: it is moved aside, not written over.
  const std::filesystem::path kept = file_.string() + kDamagedSuffix;
  std::error_code ec;
  std::filesystem::remove_all(kept, ec);  // an older damaged file gives way to this one
  std::filesystem::rename(file_, kept, ec);
  std::error_code gone;
  if (ec && std::filesystem::exists(std::filesystem::symlink_status(file_, gone))) {
    logWarning("preferences: cannot keep the damaged " + file_.string() + " as " + kept.string() + " (" +
               ec.message() + "); changes are not saved");
    return false;
  }
  logWarning("preferences: the damaged file is kept as " + kept.string());
  return true;
}

void FilePreferences::changed() {
  if (batched_) pending_ = true;
  else write();
}

FilePreferences::~FilePreferences() { flush(); }

void FilePreferences::setBatched(bool batched) {
  batched_ = batched;
  if (!batched) flush();
}

void FilePreferences::flush() {
  if (pending_) write();
}

void FilePreferences::write() {
  pending_ = false;
  if (readOnly_) return;
  if (loadResult_ == LoadResult::Corrupt && !damagedKept_) {
    if (!keepDamagedFile()) {
      lastWriteOk_ = false;
      return;
    }
    damagedKept_ = true;
  }
  json doc = json::object();
  for (auto& [key, v] : values_) {
    if (const int* i = std::get_if<int>(&v))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(v);
  }
  // Invalid UTF-8 in a key or value is replaced rather than failing the whole write.
  std::string text = doc.dump(1, ' ', false, json::error_handler_t::replace);
  text += '\n';

  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::string error;
  bool ok = writeFileAtomically(file_, text, &error);
  // Logged when saving starts failing, not again on every following change.
  if (!ok && lastWriteOk_) logWarning("preferences: cannot save " + file_.string() + ": " + error);
  lastWriteOk_ = ok;
}

}  // namespace gh
