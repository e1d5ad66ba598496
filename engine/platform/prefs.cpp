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

int MemoryPreferences::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

std::string MemoryPreferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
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
  if (!std::filesystem::exists(file_, ec)) {
    loadResult_ = LoadResult::Absent;
    return;
  }
  auto corrupt = [&](const std::string& why) {
    logWarning("preferences: " + file_.string() + " is unreadable (" + why + "); using defaults");
    values_.clear();
    loadResult_ = LoadResult::Corrupt;
  };
  std::optional<std::string> text = readWholeFile(file_);
  if (!text) return corrupt("cannot be read");
  json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return corrupt("not valid JSON");
  if (!doc.is_object()) return corrupt("not a JSON object");

  for (auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      values_.insert_or_assign(key, Value(v.get<std::string>()));
    } else if (v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX) {
      values_.insert_or_assign(key, Value(static_cast<int>(v.get<long long>())));
    } else {
      // One odd value (hand-edited, or from a later version) should not cost every other key.
      logWarning("preferences: " + file_.string() + ": key \"" + key + "\" is neither an integer nor a string; ignored");
    }
  }
  loadResult_ = LoadResult::Loaded;
}

void FilePreferences::changed() {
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
