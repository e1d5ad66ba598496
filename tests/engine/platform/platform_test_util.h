// Helpers shared by the platform tests: a scratch folder that is removed afterwards, and a
// capture of the engine log.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace gh::test {

/// A fresh, empty folder under the system's temporary folder; removed with its content.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gh-platform-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Collects every log line written while it lives (and keeps them off stderr).
class LogCapture {
 public:
  LogCapture() {
    id_ = addLogListener([this](LogLevel l, const std::string& s) { lines.emplace_back(l, s); });
    setLogToStderr(false);
  }
  ~LogCapture() {
    removeLogListener(id_);
    setLogToStderr(true);
  }
  /// Lines of that level containing `text`.
  int count(LogLevel level, std::string_view text = {}) const {
    int n = 0;
    for (auto& [l, s] : lines)
      if (l == level && s.find(text) != std::string::npos) ++n;
    return n;
  }
  int warnings(std::string_view text = {}) const { return count(LogLevel::Warning, text); }
  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  int id_ = 0;
};

}  // namespace gh::test
