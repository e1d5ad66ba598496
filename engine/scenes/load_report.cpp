// Formatting and logging of load problems.
#include "engine/scenes/load_report.h"

#include "engine/core/log.h"

namespace gh {

// Builds the text of load problems, each as "file: where: message", and keeps them in the order
// found until log writes them out. Readers extend the where part with jsonChild as they descend,
// and displayPath gives the file part.
std::string jsonChild(std::string_view where, std::string_view key) {
  std::string out(where);
  out += '/';
  for (char c : key) {
    // Escaping keeps a "/" inside a key from reading as another level: the key "a/b~c" becomes
    // "a~1b~0c".
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string jsonChild(std::string_view where, size_t index) {
  std::string out(where);
  out += '/';
  out += std::to_string(index);
  return out;
}

std::string displayPath(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec || !file.is_absolute()) return file.lexically_normal().generic_string();
  std::filesystem::path rel = file.lexically_normal().lexically_relative(cwd);
  // A relative path that starts with ".." lies outside the working folder, and an empty one means
  // no relative form exists, as between two Windows drives.
  if (rel.empty() || *rel.begin() == "..") return file.lexically_normal().generic_string();
  return rel.generic_string();
}

void LoadReport::addIn(std::string_view file, std::string_view where, std::string_view message) {
  std::string line(file);
  line += ": ";
  line += where.empty() ? std::string_view("/") : where;
  line += ": ";
  line += message;
  problems_.push_back(std::move(line));
}

void LoadReport::addPlain(std::string_view message) { problems_.push_back(file_ + ": " + std::string(message)); }

void LoadReport::log() const {
  for (const std::string& p : problems_) logError(p);
}

}  // namespace gh
