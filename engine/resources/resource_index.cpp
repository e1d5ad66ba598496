// Building the resource index from the roots on disk.
#include "engine/resources/resource_index.h"

#include <algorithm>

#include "engine/core/text.h"

namespace gh {
namespace fs = std::filesystem;

// Cuts the path at both kinds of slash and joins the kept segments with '/', so "./Bed Room\Beds"
// becomes "bed room/beds". A ".." segment is kept as it stands.
std::string ResourceIndex::keyOf(std::string_view resourcePath) {
  std::string key;
  size_t i = 0;
  // With <= the loop also runs at the end position, where the segment is empty and is dropped. An
  // empty path therefore gives the empty key, under which build files the pictures lying directly
  // in a root.
  while (i <= resourcePath.size()) {
    size_t e = i;
    while (e < resourcePath.size() && resourcePath[e] != '/' && resourcePath[e] != '\\') ++e;
    std::string_view seg = resourcePath.substr(i, e - i);
    if (!seg.empty() && seg != ".") {
      if (!key.empty()) key += '/';
      key += seg;
    }
    i = e + 1;
  }
  return toLower(key);
}

// Walks each root, gathers its entries, sorts them and only then appends them to the tables.
// Pointers handed out by find, filesIn or pick do not survive this call, since both tables are
// emptied first.
void ResourceIndex::build(const std::vector<fs::path>& roots, const std::vector<std::string>& extensions) {
  files_.clear();
  folders_.clear();
  for (int r = 0; r < static_cast<int>(roots.size()); ++r) {
    std::error_code ec;
    if (!fs::is_directory(roots[r], ec)) continue;
    std::vector<Entry> found;
    fs::recursive_directory_iterator it(roots[r], fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      // A separate error code keeps a failed query on one file from ending the walk, which stops
      // when ec is set.
      std::error_code fe;
      if (!it->is_regular_file(fe)) continue;
      const fs::path& p = it->path();
      std::string ext = toLower(p.extension().string());
      if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
      fs::path rel = p.lexically_relative(roots[r]);
      // Takes off the last extension only: "a.b.png" is indexed as "a.b".
      rel.replace_extension();
      found.push_back({p, rel.generic_string(), ext, r});
    }
    // Directory order is the file system's; sort so that the same tree always indexes alike
    // (which of two names differing only in case wins, for one).
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
    for (auto& e : found) {
      std::string key = toLower(e.path);
      size_t slash = key.rfind('/');
      std::string folder = slash == std::string::npos ? std::string() : key.substr(0, slash);
      auto& list = files_[key];
      // The list is empty only for the first file of a key, so a folder with star.svg and star.png
      // names the key once.
      if (list.empty()) folders_[folder].push_back(key);
      list.push_back(std::move(e));
    }
  }
}

const std::vector<ResourceIndex::Entry>* ResourceIndex::find(std::string_view key) const {
  auto it = files_.find(std::string(key));
  return it == files_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ResourceIndex::filesIn(std::string_view folderKey) const {
  auto it = folders_.find(std::string(folderKey));
  return it == folders_.end() ? nullptr : &it->second;
}

// An earlier root beats any extension; inside one root the lower position in extensions wins. With
// {".svg", ".png"}, a .png in root 0 is picked over an .svg in root 1, but loses to an .svg in
// root 0.
const ResourceIndex::Entry* ResourceIndex::pick(std::string_view key, const std::vector<std::string>& extensions) const {
  const auto* list = find(key);
  if (!list) return nullptr;
  const Entry* best = nullptr;
  size_t bestRank = 0;
  for (const Entry& e : *list) {
    auto at = std::find(extensions.begin(), extensions.end(), e.ext);
    if (at == extensions.end()) continue;
    size_t rank = static_cast<size_t>(at - extensions.begin());
    if (!best || e.root < best->root || (e.root == best->root && rank < bestRank)) {
      best = &e;
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace gh
