// The index of the resource roots, built once: for every file with a known extension, its
// key (relative path without extension, lower-cased in every segment) and the folder it lies
// in. Lookups are then hash-table reads instead of disk scans, and letter case never matters.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gh {

class ResourceIndex {
 public:
  struct Entry {
    std::filesystem::path file;
    std::string path;  ///< relative path without extension, as spelled on disk, '/' separated
    std::string ext;   ///< lower-cased, with the dot (".png")
    int root = 0;      ///< index of the root it was found under
  };

  /// Scans the roots (in order; missing ones are skipped) for files with these extensions
  /// (lower-case, with the dot). Replaces what was indexed before.
  void build(const std::vector<std::filesystem::path>& roots, const std::vector<std::string>& extensions);

  /// The key a resource path stands for: '\' as '/', empty and "." segments dropped, ASCII
  /// letters lower-cased ("Sounds//cLICK/" -> "sounds/click").
  static std::string keyOf(std::string_view resourcePath);

  /// The files of a key, in root order (several when extensions or roots differ); null if none.
  const std::vector<Entry>* find(std::string_view key) const;
  /// Keys of the files directly in a folder (given by its key), each once; null if none.
  const std::vector<std::string>* filesIn(std::string_view folderKey) const;
  /// The preferred entry of a key: first root that has one, then the first of the extensions.
  const Entry* pick(std::string_view key, const std::vector<std::string>& extensions) const;
  size_t size() const { return files_.size(); }

 private:
  std::unordered_map<std::string, std::vector<Entry>> files_;
  std::unordered_map<std::string, std::vector<std::string>> folders_;
};

}  // namespace gh
