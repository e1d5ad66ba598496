// The problems found while reading and building a scene or prefab file. Every problem is one
// line naming the file and the JSON path of what is wrong, e.g.
//   assets/scenes/Bed Room.json: /nodes/3/components/Image/sprite: resource not found "Bed Room/Bed"
// Loading goes on after a problem: what can be built is built, and the lines are logged.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

/// JSON path of a member / an element below `where` ("" is the document), with JSON Pointer
/// escaping: jsonChild("/nodes", 3) is "/nodes/3".
std::string jsonChild(std::string_view where, std::string_view key);
std::string jsonChild(std::string_view where, size_t index);

/// A file as problems name it: relative to the working folder when it lies below it
/// ("assets/scenes/Bed Room.json"), else as given.
std::string displayPath(const std::filesystem::path& file);

class LoadReport {
 public:
  explicit LoadReport(std::string file = {}) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }
  /// A problem at a JSON path ("/nodes/0/name") of this report's file.
  void add(std::string_view where, std::string_view message) { addIn(file_, where, message); }
  /// A problem found in another file while loading this one (a prefab built into a scene).
  void addIn(std::string_view file, std::string_view where, std::string_view message);
  /// A problem with no JSON path (the file is missing, unreadable, not JSON).
  void addPlain(std::string_view message);
  /// Takes the problems of another file's report (a controller file read for this one).
  void merge(const LoadReport& other) {
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
  }
  const std::vector<std::string>& problems() const { return problems_; }
  bool ok() const { return problems_.empty(); }
  /// Writes every problem to the log as an error.
  void log() const;

 private:
  std::string file_;
  std::vector<std::string> problems_;
};

}  // namespace gh
