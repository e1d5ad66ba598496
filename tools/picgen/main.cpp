// picgen: rasterises the game's SVG pictures at build time, so that the game loads them as
// ready textures instead of running the SVG rasteriser at every scene load.
//
//   picgen SOURCE_ROOT OUT_DIR [--jobs N] [--stamp FILE]
//
// Every SOURCE_ROOT/<path>.svg becomes OUT_DIR/<path>.svg.ghpic (the layout
// Resources::preparedFileOf expects), rasterised exactly as the runtime would at SVG scale 1.
// Pictures whose prepared file is already made from the same bytes are left alone, so a
// build after editing one SVG rasterises that one only; several are rasterised at once.
// Pictures of 1024 pixels a side or more (the rooms' backdrops) also get a thumbnail of at most
// 256 pixels a side, OUT_DIR/<path>.svg.thumb256.ghpic, for the decoration lists' slots;
// full-screen ones (1920 a side) one of 1280, OUT_DIR/<path>.svg.thumb1280.ghpic, for the
// advert panel.
// Prepared files whose SVG is gone are removed. The stamp file is touched at the end (the
// build's output for the whole folder).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/gfx/file_bytes.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/prepared_picture.h"
#include "engine/gfx/texture.h"
#include "engine/resources/resources.h"

namespace fs = std::filesystem;

namespace {

// The SVG scale the game rasterises at (Resources' default).
constexpr float kSvgScale = 1;

bool isSvg(const fs::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

bool upToDate(const fs::path& out, const std::vector<uint8_t>& source) {
  std::ifstream in(out, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> header(gh::kPreparedHeaderSize);
  in.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size()));
  if (in.gcount() != std::streamsize(header.size())) return false;
  return gh::preparedPictureIsCurrent(header, source, kSvgScale);
}

// The longest side of the picture of a prepared file (its header gives the size: magic, then
// width and height as little-endian u32); 0 when it cannot be read.
uint32_t longestSide(const fs::path& prepared) {
  std::ifstream in(prepared, std::ios::binary);
  unsigned char header[16] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  auto u32 = [&](int at) {
    return static_cast<uint32_t>(header[at]) | static_cast<uint32_t>(header[at + 1]) << 8 |
           static_cast<uint32_t>(header[at + 2]) << 16 | static_cast<uint32_t>(header[at + 3]) << 24;
  };
  return std::max(u32(8), u32(12));
}

// Writes beside the target and renames, so an interrupted build never leaves half a file.
bool writeAtomically(const fs::path& out, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(out.parent_path(), ec);
  fs::path tmp = out;
  tmp += ".tmp";
  gh::IoResult io = gh::writeFileBytes(tmp, bytes);
  if (!io) {
    error = io.error;
    return false;
  }
  fs::rename(tmp, out, ec);
  if (ec) {
    error = out.string() + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// Whether every thumbnail the picture of a prepared file needs is made from these bytes.
bool thumbnailsUpToDate(const fs::path& outDir, const fs::path& sourceRoot, const fs::path& svg, const fs::path& prepared,
                        const std::vector<uint8_t>& source) {
  const uint32_t side = longestSide(prepared);
  for (const auto& size : gh::Resources::kPreparedThumbnailSizes)
    if (side >= static_cast<uint32_t>(size.fromSide) &&
        !upToDate(gh::Resources::preparedThumbnailFileOf(outDir, sourceRoot, svg, size.side), source))
      return false;
  return true;
}

// The picture made small at each thumbnail side it is big enough for; a thumbnail left from
// a bigger version of the picture goes. Its raster scale counts its own pixels, so it shows
// at the picture's size.
bool writeThumbnails(const fs::path& outDir, const fs::path& sourceRoot, const fs::path& svg, const gh::PictureResult& r,
                     const std::vector<uint8_t>& source, std::string& error) {
  const gh::Texture& full = *r.texture;
  for (const auto& size : gh::Resources::kPreparedThumbnailSizes) {
    const fs::path thumb = gh::Resources::preparedThumbnailFileOf(outDir, sourceRoot, svg, size.side);
    std::error_code ec;
    if (std::max(full.width, full.height) < size.fromSide) {
      fs::remove(thumb, ec);
      continue;
    }
    gh::TexturePtr small = gh::shrunkToFit(full, size.side);
    float scale = r.rasterScale * static_cast<float>(small->width) / static_cast<float>(full.width);
    if (!writeAtomically(thumb, gh::encodePreparedPicture(*small, scale, kSvgScale, source), error)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path sourceRoot, outDir, stamp;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--jobs" && i + 1 < args.size()) jobs = std::max(1, std::atoi(args[++i].c_str()));
    else if (args[i] == "--stamp" && i + 1 < args.size()) stamp = args[++i];
    else if (sourceRoot.empty()) sourceRoot = args[i];
    else if (outDir.empty()) outDir = args[i];
    else sourceRoot.clear(), outDir.clear(), i = args.size();
  }
  if (sourceRoot.empty() || outDir.empty()) {
    std::fprintf(stderr, "usage: picgen SOURCE_ROOT OUT_DIR [--jobs N] [--stamp FILE]\n");
    return 2;
  }

  std::vector<fs::path> svgs;
  std::unordered_set<std::string> wanted;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(sourceRoot, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && isSvg(it->path())) {
      svgs.push_back(it->path());
      wanted.insert(gh::Resources::preparedFileOf(outDir, sourceRoot, it->path()).string());
      for (const auto& size : gh::Resources::kPreparedThumbnailSizes)
        wanted.insert(gh::Resources::preparedThumbnailFileOf(outDir, sourceRoot, it->path(), size.side).string());
    }
  if (ec) {
    std::fprintf(stderr, "picgen: cannot list %s: %s\n", sourceRoot.c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(svgs.begin(), svgs.end());

  std::atomic<size_t> next{0};
  std::atomic<int> made{0}, failed{0};
  std::mutex printing;
  auto work = [&] {
    for (size_t i; (i = next++) < svgs.size();) {
      const fs::path& svg = svgs[i];
      fs::path out = gh::Resources::preparedFileOf(outDir, sourceRoot, svg);
      std::vector<uint8_t> source;
      std::string error;
      if (gh::IoResult io = gh::readFileBytes(svg, source); !io) error = io.error;
      else if (upToDate(out, source) && thumbnailsUpToDate(outDir, sourceRoot, svg, out, source)) continue;
      else if (gh::PictureResult r = gh::decodePicture(source, gh::PictureFormat::Svg, kSvgScale); !r) error = r.error;
      else if (writeAtomically(out, gh::encodePreparedPicture(*r.texture, r.rasterScale, kSvgScale, source), error) &&
               writeThumbnails(outDir, sourceRoot, svg, r, source, error)) {
        ++made;
        continue;
      }
      // A picture that cannot be prepared is not fatal: the game rasterises it (and reports
      // the same problem) at run time. A prepared file left from an older version goes.
      fs::remove(out, ec);
      std::lock_guard lock(printing);
      std::fprintf(stderr, "picgen: %s: %s\n", svg.c_str(), error.c_str());
      ++failed;
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < std::min<size_t>(jobs, svgs.size()); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  int removed = 0;
  if (fs::is_directory(outDir, ec)) {
    std::vector<fs::path> old;
    for (auto it = fs::recursive_directory_iterator(outDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file() && !wanted.count(it->path().string())) old.push_back(it->path());
    for (const auto& p : old) removed += fs::remove(p, ec) ? 1 : 0;
  }

  std::printf("picgen: %zu pictures, %d rasterised, %d removed, %d failed\n", svgs.size(), made.load(), removed,
              failed.load());
  if (!stamp.empty()) {
    fs::create_directories(stamp.parent_path(), ec);
    std::ofstream(stamp, std::ios::trunc) << "pictures prepared\n";
  }
  return 0;
}
