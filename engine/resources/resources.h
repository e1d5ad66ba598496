// Loading assets by resource path ("Sounds/Click", "Bed Room/Beds/3", "Brushes/4/2").
//
// A resource path names a file under one of the resource roots without its extension; the
// match ignores letter case in every path segment ("Sounds/cLICK" finds Sounds/Click.wav).
// Pictures are .svg, .png or .jpg; sounds .wav or .ogg; fonts .ttf/.otf; prefabs .json.
// A path that names nothing returns null and is logged once.
//
// The roots are indexed once, when the Resources is made (rescan() indexes them again), and
// every asset is cached: the same path, in any letter case, gives the same pointer. A sprite
// sheet is a folder of numbered pictures; sprites(folder) lists it in natural order.
//
// SVG pictures are rasterised at the SVG raster scale (1 by default: an SVG authored at N px
// becomes N px). Whatever the scale, their sprites get 100 * scale pixels per unit, so an SVG
// of N px is always N / 100 world units: a bigger scale only makes them sharper.
//
// With setPreparedPictures(dir), an SVG is first looked for already rasterised under dir
// (tools/picgen writes <dir>/<path under its root>.svg.ghpic at build time). The prepared
// raster is used only when it was made from this very SVG at the current scale; otherwise
// (edited since, missing, damaged) the SVG is rasterised as without it.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace gh {

/// Pictures to read and decode away from the game's thread (see Resources::batchOf): each one
/// is read from its files alone, touching nothing shared, so any thread may read any of them
/// while another reads the rest.
class PictureBatch {
 public:
  size_t size() const { return items_.size(); }
  /// Reads and decodes picture i (once; a picture that cannot be read this way is left out).
  void read(size_t i);
  /// Reads them all, on up to `threads` threads at once, the calling one among them.
  void readAll(unsigned threads);

 private:
  friend class Resources;
  struct Item {
    std::string key, path;
    std::filesystem::path source, prepared;
    TexturePtr texture;
    float rasterScale = 1;
  };
  std::vector<Item> items_;
  float svgScale_ = 1;
};

class Resources {
 public:
  /// roots: folders searched in order (the source tree's assets/resources, the generated
  /// sounds of the build, ...).
  explicit Resources(std::vector<std::filesystem::path> roots);
  ~Resources();

  /// A picture as a sprite over its whole texture, pivot in the middle, 100 authored pixels
  /// per world unit.
  SpritePtr sprite(std::string_view path);
  /// Every sprite directly in that folder, in natural order of names ("2" before "10").
  std::vector<SpritePtr> sprites(std::string_view folder);
  /// The picture made small, to show it in a button or a list: at most maxSide pixels a side,
  /// the same size in world units, pivot and path as sprite(path) (a picture that small
  /// already gives sprite(path) itself). The full picture is not kept for it: a room can show
  /// every backdrop in its list while holding only the one on the wall. Cached like sprites.
  SpritePtr thumbnail(std::string_view path, int maxSide);
  /// The picture's texture, shared with its sprite (changing its pixels changes both).
  TexturePtr texture(std::string_view path);
  /// The sound's clip: the file and its length; the backend decodes it when first played.
  ClipPtr clip(std::string_view path);
  FontPtr font(std::string_view path);
  /// Loaded once by the installed loader; a file it fails on stays null.
  PrefabPtr prefab(std::string_view path);

  /// The file a resource path names, given the extensions to try (among the known ones
  /// above; ".png" or "png", any case), earlier roots first; empty when none. Logs nothing.
  std::filesystem::path resolve(std::string_view path, const std::vector<std::string>& extensions) const;
  /// Loader for prefabs (the scene module installs it; the resources module knows no JSON).
  using PrefabLoader = std::function<PrefabPtr(const std::filesystem::path& file, std::string_view path)>;
  void setPrefabLoader(PrefabLoader loader);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  /// Raster scale for SVG pictures loaded from now on (those already cached stay as they are).
  void setSvgScale(float scale);
  float svgScale() const;
  /// Folder of pictures rasterised at build time, mirroring the roots; empty: none.
  void setPreparedPictures(std::filesystem::path dir);
  const std::filesystem::path& preparedPictures() const;
  /// Where the prepared raster of a picture file found under `root` lies (whether or not
  /// it exists); empty when no folder is set.
  static std::filesystem::path preparedFileOf(const std::filesystem::path& preparedDir,
                                              const std::filesystem::path& root, const std::filesystem::path& file);
  /// Side of the thumbnails prepared at build time (the decoration lists' slots), and the
  /// least side a picture must have to get one.
  static constexpr int kPreparedThumbnailSide = 256;
  static constexpr int kThumbnailFromSide = 1024;
  /// The large thumbnails prepared at build time (a full-screen picture in the advert panel),
  /// and the least side a picture must have to get one.
  static constexpr int kPreparedLargeThumbnailSide = 1280;
  static constexpr int kLargeThumbnailFromSide = 1920;
  /// The sides the build prepares thumbnails at, each with the least side of a picture that
  /// gets one.
  struct PreparedThumbnailSize {
    int side, fromSide;
  };
  static constexpr PreparedThumbnailSize kPreparedThumbnailSizes[] = {
      {kPreparedThumbnailSide, kThumbnailFromSide}, {kPreparedLargeThumbnailSide, kLargeThumbnailFromSide}};
  /// Where the build keeps the prepared thumbnail of a picture at that side (beside its
  /// prepared picture).
  static std::filesystem::path preparedThumbnailFileOf(const std::filesystem::path& preparedDir,
                                                       const std::filesystem::path& root,
                                                       const std::filesystem::path& file,
                                                       int side = kPreparedThumbnailSide);
  /// The pictures among these paths and in these folders (a sprite sheet's) that are not
  /// cached yet and that the build prepared, to read on any thread; strings that name no
  /// picture are passed over without a word. adopt() then puts what was read into the cache,
  /// on the game's thread (the pictures the batch could not read load as ever when asked for).
  std::shared_ptr<PictureBatch> batchOf(const std::vector<std::string>& paths,
                                        const std::vector<std::string>& folders = {});
  void adopt(const PictureBatch& batch);
  /// Threads a scene's load reads its pictures on (the game's own among them).
  static unsigned loadingThreads();
  /// Indexes the roots again (files added since are found; the caches are kept).
  void rescan();
  /// Forgets the cached pictures (and thumbnails) that nothing else holds any more, so that a scene's pictures
  /// leave memory with the scene (the scene manager calls it after a scene goes). Asked for
  /// again, such a picture is loaded afresh. Returns how many pictures were let go.
  size_t releaseUnused();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::filesystem::path> roots_;
};

}  // namespace gh
