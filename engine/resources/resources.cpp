// Resource lookups over the index, loading on first use and caching by key.
#include "engine/resources/resources.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#if !defined(__EMSCRIPTEN__)
#include <system_error>
#include <thread>
#endif

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/gfx/font.h"
#include "engine/gfx/file_bytes.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/prepared_picture.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/resources/natural_order.h"
#include "engine/resources/resource_index.h"

namespace gh {
namespace fs = std::filesystem;

namespace {
// The order is the preference that pick applies within a root, so an .svg hides a .png of the same
// name. The entries must be lower-case with the dot, as the index stores them.
const std::vector<std::string> kPictureExts{".svg", ".png", ".jpg", ".jpeg"};
const std::vector<std::string> kSoundExts{".wav", ".ogg"};
const std::vector<std::string> kFontExts{".ttf", ".otf"};
const std::vector<std::string> kPrefabExts{".json"};

// What build is told to index. An extension left out here can't be found by any lookup, resolve
// included.
std::vector<std::string> allExtensions() {
  std::vector<std::string> all;
  for (const auto* list : {&kPictureExts, &kSoundExts, &kFontExts, &kPrefabExts}) all.insert(all.end(), list->begin(), list->end());
  return all;
}

// Returns a view into its argument, which must outlive it; a path without a slash comes back
// whole.
std::string_view lastSegment(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

struct Resources::Impl {
  ResourceIndex index;
  float svgScale = 1;
  fs::path preparedDir;
  // Points at Resources::roots_; Entry::root is a position in that list.
  const std::vector<fs::path>* roots = nullptr;
  PrefabLoader prefabLoader;

  struct Picture {
    TexturePtr texture;
    // Raster pixels per authored pixel, kept beside the texture because a sprite made later must
    // use the scale of this raster and not the current svgScale.
    float rasterScale = 1;
  };
  // The map keeps its elements in place when it grows, so the pointer picture() returns stays good
  // until the entry is erased.
  std::unordered_map<std::string, Picture> pictures;
  std::unordered_map<std::string, SpritePtr> sprites;
  std::unordered_map<std::string, SpritePtr> thumbnails;  // by key and "#" largest side
  std::unordered_map<std::string, ClipPtr> clips;
  std::unordered_map<std::string, FontPtr> fonts;
  std::unordered_map<std::string, PrefabPtr> prefabs;
  std::unordered_set<std::string> broken;  // files that exist but failed to load (logged)
  std::unordered_set<std::string> missing;  // paths already reported as not found

  // Spellings that differ only in case or doubled slashes share a key and are logged once between
  // them.
  void notFound(std::string_view path) {
    std::string key = ResourceIndex::keyOf(path);
    if (missing.insert(key).second) logWarning("resource not found: " + std::string(path));
  }

  // The entry a resource path names; a trailing known extension in the path is tolerated.
  const ResourceIndex::Entry* lookup(std::string_view path, const std::vector<std::string>& exts, std::string& key) {
    // The whole key is tried first, so a file whose name really ends in such a suffix wins.
    // "Sounds/Click.wav" then finds nothing as "sounds/click.wav", and is retried as
    // "sounds/click".
    key = ResourceIndex::keyOf(path);
    if (const auto* e = index.pick(key, exts)) return e;
    size_t dot = key.rfind('.');
    // A dot followed by a slash belongs to a folder name, as in "v1.2/click", and is no extension.
    if (dot != std::string::npos && key.find('/', dot) == std::string::npos &&
        std::find(exts.begin(), exts.end(), key.substr(dot)) != exts.end()) {
      std::string bare = key.substr(0, dot);
      if (const auto* e = index.pick(bare, exts)) {
        // The caller caches under the bare key, so the path with and without its extension gives
        // the same asset.
        key = bare;
        return e;
      }
    }
    return nullptr;
  }

  // Finds the entry, then the cached texture, and reads the file only when both steps leave it no
  // choice. keyOut receives the key the picture is cached under, which sprite() needs for its own
  // cache.
  const Picture* picture(std::string_view path, std::string* keyOut = nullptr) {
    std::string key;
    const auto* e = lookup(path, kPictureExts, key);
    if (keyOut) *keyOut = key;
    if (!e) {
      notFound(path);
      return nullptr;
    }
    if (auto it = pictures.find(key); it != pictures.end()) return &it->second;
    PictureResult r = load(*e, key);
    // Nothing is cached on failure; load has put the key in broken, so the next request ends there
    // without reading the file.
    if (!r) return nullptr;
    return &pictures.emplace(key, Picture{r.texture, r.rasterScale}).first->second;
  }

  // The picture read from its file, not cached; a failure is logged once and remembered.
  PictureResult load(const ResourceIndex::Entry& e, const std::string& key) {
    // Returns before the logging below, so a repeated request for a bad file stays silent.
    if (broken.count(key)) return {nullptr, 1, "failed before"};
    // Without a prepared folder an SVG takes the same way as the other formats.
    PictureResult r = e.ext == ".svg" && !preparedDir.empty() ? loadSvg(e) : loadPicture(e.file, svgScale);
    if (!r) {
      broken.insert(key);
      logError("cannot load picture " + e.path + ": " + r.error);
      return r;
    }
    r.texture->name = e.path;
    return r;
  }

  SpritePtr thumbnail(std::string_view path, int maxSide) {
    std::string key;
    const auto* e = lookup(path, kPictureExts, key);
    if (!e) {
      notFound(path);
      return nullptr;
    }
    std::string thumbKey = key + "#" + std::to_string(maxSide);
    if (auto it = thumbnails.find(thumbKey); it != thumbnails.end()) return it->second;
    // Made at build time beside the prepared picture: nothing to decode or shrink mid-play
    // (a decoration list opening six backdrops, or the advert panel over a scene's leaving,
    // would otherwise stop the game for a moment). Reading it is cheaper than shrinking the
    // picture even when that is loaded, and gives the same pixels.
    for (const auto& size : Resources::kPreparedThumbnailSizes)
      if (maxSide == size.side)
        if (SpritePtr s = preparedThumbnail(*e, maxSide)) {
          thumbnails.emplace(std::move(thumbKey), s);
          return s;
        }
    // From the cached picture when it is loaded already; else read for this alone.
    Picture full;
    if (auto it = pictures.find(key); it != pictures.end()) full = it->second;
    else if (PictureResult r = load(*e, key)) full = {r.texture, r.rasterScale};
    else return nullptr;
    if (full.texture->width <= maxSide && full.texture->height <= maxSide) {
      pictures.emplace(key, full);
      return sprite(e->path);
    }
    TexturePtr small = shrunkToFit(*full.texture, maxSide);
    small->name = e->path;
    // As many pixels per unit fewer as the picture has pixels fewer: the same size on screen.
    float ppu = kSourcePixelsPerUnit * full.rasterScale * static_cast<float>(small->width) /
                static_cast<float>(full.texture->width);
    SpritePtr s = Sprite::fromTexture(std::move(small), ppu, {0.5f, 0.5f}, e->path);
    thumbnails.emplace(std::move(thumbKey), s);
    return s;
  }

  // The build's thumbnail of an SVG when it was made from these very bytes; null otherwise.
  SpritePtr preparedThumbnail(const ResourceIndex::Entry& e, int side) {
    fs::path file = Resources::preparedThumbnailFileOf(preparedDir, (*roots)[e.root], e.file, side);
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return nullptr;
    std::vector<uint8_t> source, prepared;
    if (!readFileBytes(e.file, source) || !readFileBytes(file, prepared)) return nullptr;
    PreparedPicture p = decodePreparedPicture(prepared, source, svgScale);
    if (p.status != PreparedStatus::Ok) {
      if (p.status == PreparedStatus::Corrupt) logWarning("ignoring prepared thumbnail " + file.string() + ": " + p.picture.error);
      return nullptr;
    }
    p.picture.texture->name = e.path;
    // The thumbnail's raster scale counts its own pixels: the same size on screen as the picture.
    return Sprite::fromTexture(std::move(p.picture.texture), kSourcePixelsPerUnit * p.picture.rasterScale, {0.5f, 0.5f},
                               e.path);
  }

  // An SVG from its prepared raster when that was made from these very bytes, else rasterised.
  PictureResult loadSvg(const ResourceIndex::Entry& e) {
    // The source is read even when a prepared raster exists, since decodePreparedPicture needs
    // these bytes to compare. The fallback below rasterises the same bytes without another read.
    std::vector<uint8_t> source;
    IoResult io = readFileBytes(e.file, source);
    if (!io) return {nullptr, 1, io.error};
    fs::path preparedFile = Resources::preparedFileOf(preparedDir, (*roots)[e.root], e.file);
    std::vector<uint8_t> prepared;
    std::error_code ec;
    // A prepared file that is absent or can't be read is passed over without a message, and the
    // SVG is rasterised instead.
    if (fs::is_regular_file(preparedFile, ec) && readFileBytes(preparedFile, prepared)) {
      PreparedPicture p = decodePreparedPicture(prepared, source, svgScale);
      if (p.status == PreparedStatus::Ok) return std::move(p.picture);
      // Stale is expected after editing an SVG without building; damage is worth a word.
      if (p.status == PreparedStatus::Corrupt)
        logWarning("ignoring prepared picture " + preparedFile.string() + ": " + p.picture.error);
    }
    PictureResult r = decodePicture(source, PictureFormat::Svg, svgScale);
    if (!r) r.error = e.file.string() + ": " + r.error;
    return r;
  }

  // Goes through picture() even for a cached sprite, as that is what turns the path into the right
  // key. The sprite shares the cached texture and makes no copy of it.
  SpritePtr sprite(std::string_view path) {
    std::string key;
    const Picture* p = picture(path, &key);
    if (!p) return nullptr;
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    // The key is already the one that matched, so a plain pick finds the entry again and can't
    // return null here.
    const auto* e = index.pick(key, kPictureExts);
    // An SVG of 64 px at scale 2 has 128 pixels and 200 pixels per unit, so it stays 0.64 units
    // wide.
    SpritePtr s = Sprite::fromTexture(p->texture, kSourcePixelsPerUnit * p->rasterScale, {0.5f, 0.5f}, e->path);
    sprites.emplace(key, s);
    return s;
  }
};

// The implementation keeps the address of the member roots_, not of the parameter. That address
// holds for the object's life, because a class with a unique_ptr member and a declared destructor
// can be neither copied nor moved.
Resources::Resources(std::vector<fs::path> roots) : impl_(std::make_unique<Impl>()), roots_(std::move(roots)) {
  impl_->roots = &roots_;
  rescan();
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Resources::~Resources() = default;

// Entry pointers taken from the index before this call are dead after it; the caches hold no such
// pointers.
void Resources::rescan() { impl_->index.build(roots_, allExtensions()); }

// Zero, negative and NaN scales all fail the comparison and become 1.
void Resources::setSvgScale(float scale) { impl_->svgScale = scale > 0 ? scale : 1; }
float Resources::svgScale() const { return impl_->svgScale; }

void Resources::setPreparedPictures(fs::path dir) { impl_->preparedDir = std::move(dir); }
const fs::path& Resources::preparedPictures() const { return impl_->preparedDir; }

fs::path Resources::preparedThumbnailFileOf(const fs::path& preparedDir, const fs::path& root, const fs::path& file,
                                            int side) {
  fs::path prepared = preparedFileOf(preparedDir, root, file);
  if (prepared.empty()) return {};
  prepared.replace_extension(".thumb" + std::to_string(side) + ".ghpic");
  return prepared;
}

// The suffix is added to the full file name, so star.svg and star.png would not collide: with root
// "res" and folder "out", "res/icons/star.svg" maps to "out/icons/star.svg.ghpic".
fs::path Resources::preparedFileOf(const fs::path& preparedDir, const fs::path& root, const fs::path& file) {
  if (preparedDir.empty()) return {};
  fs::path rel = file.lexically_relative(root);
  // A file outside the root would lead out of the prepared folder, so it gets an empty path.
  if (rel.empty() || *rel.begin() == "..") return {};
  return preparedDir / (rel.string() + ".ghpic");
}

SpritePtr Resources::sprite(std::string_view path) { return impl_->sprite(path); }

// A limit of zero or less is raised to 1, so the shrunk picture is asked for with at least one
// pixel a side.
SpritePtr Resources::thumbnail(std::string_view path, int maxSide) { return impl_->thumbnail(path, std::max(maxSide, 1)); }

TexturePtr Resources::texture(std::string_view path) {
  const Impl::Picture* p = impl_->picture(path);
  return p ? p->texture : nullptr;
}

// Picks one picture for each key of the folder, sorts them, then loads them through the ordinary
// sprite cache. Keys with only sounds, fonts or prefabs are passed over, and subfolders are not
// entered.
std::vector<SpritePtr> Resources::sprites(std::string_view folder) {
  std::vector<SpritePtr> out;
  const auto* keys = impl_->index.filesIn(ResourceIndex::keyOf(folder));
  std::vector<const ResourceIndex::Entry*> pictures;
  if (keys)
    for (const auto& key : *keys)
      if (const auto* e = impl_->index.pick(key, kPictureExts)) pictures.push_back(e);
  // A folder that exists but holds no picture is reported in the same way as one that doesn't
  // exist.
  if (pictures.empty()) {
    impl_->notFound(folder);
    return out;
  }
  // The index lists keys in byte order, where "10" comes before "2"; comparing the last segments
  // naturally puts 2 first.
  std::sort(pictures.begin(), pictures.end(), [](const ResourceIndex::Entry* a, const ResourceIndex::Entry* b) {
    return naturalLess(lastSegment(a->path), lastSegment(b->path));
  });
  // A picture that can't be loaded is left out, so the result can be shorter than the folder's
  // list.
  for (const auto* e : pictures)
    if (SpritePtr s = impl_->sprite(e->path)) out.push_back(std::move(s));
  return out;
}

std::shared_ptr<PictureBatch> Resources::batchOf(const std::vector<std::string>& paths,
                                                 const std::vector<std::string>& folders) {
  auto batch = std::make_shared<PictureBatch>();
  Impl& m = *impl_;
  batch->svgScale_ = m.svgScale;
  if (m.preparedDir.empty()) return batch;
  std::unordered_set<std::string> seen;
  auto add = [&](const ResourceIndex::Entry* e, const std::string& key) {
    if (!e || e->ext != ".svg" || m.pictures.count(key) || m.broken.count(key) || !seen.insert(key).second) return;
    fs::path prepared = preparedFileOf(m.preparedDir, roots_[e->root], e->file);
    if (!prepared.empty()) batch->items_.push_back({key, e->path, e->file, std::move(prepared), nullptr, 1});
  };
  for (const std::string& path : paths) {
    // Only what looks like a resource path: a scene's strings are mostly names and words.
    if (path.empty() || path.size() > 200) continue;
    std::string key;
    add(m.lookup(path, kPictureExts, key), key);
  }
  for (const std::string& folder : folders)
    if (const auto* keys = m.index.filesIn(ResourceIndex::keyOf(folder)))
      for (const auto& key : *keys)
        if (const auto* e = m.index.pick(key, kPictureExts)) add(e, ResourceIndex::keyOf(e->path));
  return batch;
}

void Resources::adopt(const PictureBatch& batch) {
  Impl& m = *impl_;
  if (batch.svgScale_ != m.svgScale) return;  // read at another scale than pictures now get
  for (const PictureBatch::Item& it : batch.items_) {
    if (!it.texture || m.pictures.count(it.key)) continue;
    it.texture->name = it.path;
    m.pictures.emplace(it.key, Impl::Picture{it.texture, it.rasterScale});
  }
}

unsigned Resources::loadingThreads() {
#if defined(__EMSCRIPTEN__)
  return 1;
#else
  // A few are enough: past four, the memory the pictures go into is what they wait for.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
#endif
}

void PictureBatch::read(size_t i) {
  Item& it = items_.at(i);
  if (it.texture) return;
  std::vector<uint8_t> source, prepared;
  if (!readFileBytes(it.source, source) || !readFileBytes(it.prepared, prepared)) return;
  PreparedPicture p = decodePreparedPicture(prepared, source, svgScale_);
  if (p.status != PreparedStatus::Ok) return;  // the game's own load says why, if it must
  it.texture = std::move(p.picture.texture);
  it.rasterScale = p.picture.rasterScale;
}

void PictureBatch::readAll(unsigned threads) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < items_.size();) read(i);
  };
#if !defined(__EMSCRIPTEN__)
  std::vector<std::thread> helpers;
  const size_t wanted = std::min<size_t>(threads, items_.size() / 2);
  try {
    for (size_t t = 1; t < wanted; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to be had: the ones there are (this one at least) read the rest.
  }
  work();
  for (std::thread& t : helpers) t.join();
#else
  (void)threads;
  work();
#endif
}

// A use count of 1 means the cache is the sole owner. Sprites are erased but not counted, because
// each shares its texture with a cached picture. Clips, fonts and prefabs are left alone.
size_t Resources::releaseUnused() {
  // Sprites first: a sprite only the cache holds lets go of its texture, which may then be
  // held by the picture cache alone.
  auto onlyCached = [](const auto& kv) { return kv.second.use_count() == 1; };
  std::erase_if(impl_->sprites, onlyCached);
  size_t thumbnails = std::erase_if(impl_->thumbnails, onlyCached);
  return thumbnails + std::erase_if(impl_->pictures, [](const auto& kv) { return kv.second.texture.use_count() == 1; });
}

// The slot is made only after the lookup succeeds, so unknown paths leave no empty entries in the
// cache.
ClipPtr Resources::clip(std::string_view path) {
  std::string key;
  const auto* e = impl_->lookup(path, kSoundExts, key);
  if (!e) {
    impl_->notFound(path);
    return nullptr;
  }
  auto& slot = impl_->clips[key];
  if (!slot) slot = AudioClip::fromFile(e->path, e->file);
  return slot;
}

// Records the path and file only; the font file isn't opened here.
FontPtr Resources::font(std::string_view path) {
  std::string key;
  const auto* e = impl_->lookup(path, kFontExts, key);
  if (!e) {
    impl_->notFound(path);
    return nullptr;
  }
  auto& slot = impl_->fonts[key];
  if (!slot) {
    auto f = std::make_shared<Font>();
    f->path = e->path;
    f->file = e->file;
    slot = std::move(f);
  }
  return slot;
}

PrefabPtr Resources::prefab(std::string_view path) {
  std::string key;
  const auto* e = impl_->lookup(path, kPrefabExts, key);
  if (!e) {
    impl_->notFound(path);
    return nullptr;
  }
  // A cached null is a hit too, which keeps a prefab that failed from being loaded again.
  if (auto it = impl_->prefabs.find(key); it != impl_->prefabs.end()) return it->second;
  // The missing loader is not remembered as a failure, so the same path works once a loader is
  // installed.
  if (!impl_->prefabLoader) {
    logOnce("resources:no-prefab-loader", LogLevel::Error, "no prefab loader installed; cannot load " + e->path);
    return nullptr;
  }
  // A prefab that fails to load is remembered as null: its loader has reported why, once.
  PrefabPtr p = impl_->prefabLoader(e->file, e->path);
  impl_->prefabs.emplace(key, p);
  return p;
}

// Brings the extensions to the form the index uses, so "PNG" becomes ".png", then uses the same
// lookup as the loading methods. Their order matters only within one root.
fs::path Resources::resolve(std::string_view path, const std::vector<std::string>& extensions) const {
  std::vector<std::string> exts;
  for (auto ext : extensions) {
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!ext.empty() && ext[0] != '.') ext.insert(ext.begin(), '.');
    exts.push_back(std::move(ext));
  }
  std::string key;
  const auto* e = impl_->lookup(path, exts, key);
  return e ? e->file : fs::path();
}

void Resources::setPrefabLoader(PrefabLoader loader) {
  impl_->prefabLoader = std::move(loader);
  // Results of an earlier loader (nulls, for one) no longer hold.
  impl_->prefabs.clear();
}

}  // namespace gh
