// Resources over prepared pictures: a prepared raster of one of the game's own SVGs gives the
// very texture and sprite the SVG gives; one made from other bytes or at another scale is
// passed over silently; a damaged one is passed over with a warning. In each case the
// picture still loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/file_bytes.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/prepared_picture.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/resources/resources.h"

namespace gh {
namespace {
namespace fs = std::filesystem;

// The source tree's resources (this file is tests/engine/resources/prepared_pictures_test.cpp).
fs::path gameResources() { return fs::path(GH_SOURCE_ROOT) / "assets" / "resources"; }

// Real pictures of several kinds: full-screen backgrounds, a prop, an icon with transparency.
const std::vector<std::string> kRealPictures{"Hall/Background", "Map/Background", "Bed Room/Beds/3",
                                             "Main Menu/Candle Ring", "UI/Label"};

// A file that cannot be read fails the test but does not stop it; the caller goes on with whatever
// was read, possibly nothing.
std::vector<uint8_t> bytesOf(const fs::path& f) {
  std::vector<uint8_t> b;
  EXPECT_TRUE(readFileBytes(f, b)) << f;
  return b;
}

// What picgen writes for an SVG: its raster at scale 1 in the prepared format.
std::vector<uint8_t> prepare(const std::vector<uint8_t>& svg, float scale = 1) {
  // The SVG's bytes and the scale are handed to the encoder along with the raster. They tie the
  // prepared file to its source, which is how an edited SVG or another scale is noticed later.
  PictureResult r = decodePicture(svg, PictureFormat::Svg, scale);
  EXPECT_TRUE(r) << r.error;
  // Without a picture there is no texture to dereference, so a failed decode returns no bytes.
  return r ? encodePreparedPicture(*r.texture, r.rasterScale, scale, svg) : std::vector<uint8_t>{};
}

// Each test gets a temporary folder of its own, with the SVGs under "res" and the prepared files
// under "pictures". Neither exists until write() puts something there. Warnings are collected,
// because a warning is all that tells a damaged prepared file from a stale one.
class PreparedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "gh_prep_XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so it needs a writable buffer, and dir
    // may be set only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    root = dir / "res";
    prepared = dir / "pictures";
    setLogToStderr(false);
    listener = addLogListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Warning) warnings.push_back(line);
    });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it has to go before the fixture does.
    removeLogListener(listener);
    setLogToStderr(true);
    fs::remove_all(dir);
  }
  // Writing to an existing file replaces it, which the stale test uses to edit an SVG. The
  // assertion leaves only this helper; the test that called it goes on.
  void write(const fs::path& f, const std::vector<uint8_t>& b) {
    fs::create_directories(f.parent_path());
    ASSERT_TRUE(writeFileBytes(f, b));
  }
  // One flat colour over the whole 30 x 20 picture: any inner pixel shows the fill, and another
  // fill means other bytes.
  std::vector<uint8_t> svgOf(const std::string& fill) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\"><rect width=\"30\" "
                    "height=\"20\" fill=\"" + fill + "\"/></svg>";
    return {s.begin(), s.end()};
  }
  fs::path preparedOf(const std::string& rel) { return Resources::preparedFileOf(prepared, root, root / rel); }
  std::unique_ptr<Resources> withPrepared(std::vector<fs::path> roots) {
    auto r = std::make_unique<Resources>(std::move(roots));
    r->setPreparedPictures(prepared);
    return r;
  }
  Color32 middle(const TexturePtr& t) { return t->getPixel32(t->width / 2, t->height / 2); }

  fs::path dir, root, prepared;
  std::vector<std::string> warnings;
  int listener = 0;
};

// The null checks return from this function before anything is dereferenced, but the caller's loop
// continues, so each broken picture is reported under its own name.
void expectSameSprite(const SpritePtr& want, const SpritePtr& got, const std::string& what) {
  ASSERT_NE(want, nullptr) << what;
  ASSERT_NE(got, nullptr) << what;
  EXPECT_EQ(got->texture->width, want->texture->width) << what;
  EXPECT_EQ(got->texture->height, want->texture->height) << what;
  EXPECT_TRUE(got->texture->pixels == want->texture->pixels) << what << ": pixels differ";
  EXPECT_FLOAT_EQ(got->pixelsPerUnit, want->pixelsPerUnit) << what;
  EXPECT_EQ(got->worldSize(), want->worldSize()) << what;
  EXPECT_EQ(got->texture->name, want->texture->name) << what;
}

TEST_F(PreparedPictures, GameSvgsLoadFromPreparedFilesAsTheSameSprites) {
  const fs::path game = gameResources();
  for (const auto& path : kRealPictures) {
    fs::path svg = game / (path + ".svg");
    ASSERT_TRUE(fs::exists(svg)) << svg;
    write(Resources::preparedFileOf(prepared, game, svg), prepare(bytesOf(svg)));
  }
  // Two separate instances, so neither can hand out a picture the other has cached.
  Resources plain({game});
  auto fast = withPrepared({game});
  for (const auto& path : kRealPictures) expectSameSprite(plain.sprite(path), fast->sprite(path), path);
  // A damaged file would fall back to the SVG and give the same sprite. The empty list shows that
  // this did not happen.
  EXPECT_TRUE(warnings.empty());
}

// Pictures the build prepared (build/generated/pictures beside build/tests/test_resources)
// match their SVGs as the game loads them.
TEST_F(PreparedPictures, BuildsPreparedPicturesMatchTheirSvgs) {
  std::error_code ec;
  // The link points at the running test program. Going up twice, from the program to its folder
  // and from there to the build folder, leads to the generated pictures wherever the test is
  // started from.
  fs::path built = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "generated" / "pictures";
  const fs::path game = gameResources();
  if (ec || !fs::is_directory(built)) GTEST_SKIP() << "no prepared pictures in this build (target pictures)";
  Resources plain({game});
  Resources fast({game});
  fast.setPreparedPictures(built);
  for (const auto& path : kRealPictures) {
    fs::path svg = game / (path + ".svg");
    std::vector<uint8_t> file = bytesOf(Resources::preparedFileOf(built, game, svg));
    // The status is checked directly because a stale file is passed over silently: the sprites
    // below would still match, rasterised from the SVG.
    EXPECT_EQ(decodePreparedPicture(file, bytesOf(svg), 1).status, PreparedStatus::Ok)
        << path << ": the build's prepared file is not current (build target pictures)";
    expectSameSprite(plain.sprite(path), fast.sprite(path), path);
  }
}

TEST_F(PreparedPictures, ThePreparedRasterIsWhatLoads) {
  // A prepared file for these very bytes is trusted: its pixels are used, not the SVG's.
  auto svg = svgOf("#ff0000");
  write(root / "Props/Box.svg", svg);
  // Blue on purpose, while the SVG is red. Encoded with the red SVG's bytes, it counts as current,
  // and the colour that loads tells which of the two was used.
  auto other = Texture::create(30, 20, {0, 0, 255, 255});
  write(preparedOf("Props/Box.svg"), encodePreparedPicture(*other, 1, 1, svg));
  auto res = withPrepared({root});
  SpritePtr box = res->sprite("props/box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(middle(box->texture), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(box->texture->name, "Props/Box");
  // The sprite and the texture lookup share one texture object, also when it comes from a prepared
  // file.
  EXPECT_EQ(res->texture("Props/Box"), box->texture);
}

TEST_F(PreparedPictures, ABackdropsThumbnailComesFromTheBuildAtTheSizeOfItsPicture) {
  // A backdrop-sized picture: its thumbnail is the build's (blue here, the SVG is red), as
  // big on screen as the picture, and nothing of the full picture is decoded for it. A stale
  // thumbnail (the SVG edited since) is passed over and the picture shrunk instead.
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\"><rect width=\"1920\" "
                  "height=\"1080\" fill=\"#ff0000\"/></svg>";
  std::vector<uint8_t> svg(s.begin(), s.end());
  write(root / "Kitchen/0.svg", svg);
  auto thumb = Texture::create(256, 144, {0, 0, 255, 255});
  const fs::path thumbFile = Resources::preparedThumbnailFileOf(prepared, root, root / "Kitchen/0.svg");
  EXPECT_EQ(thumbFile.filename(), "0.svg.thumb256.ghpic");
  write(thumbFile, encodePreparedPicture(*thumb, 256.0f / 1920.0f, 1, svg));
  auto res = withPrepared({root});
  SpritePtr t = res->thumbnail("Kitchen/0", Resources::kPreparedThumbnailSide);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(middle(t->texture), (Color32{0, 0, 255, 255})) << "the build's thumbnail";
  EXPECT_EQ(t->texture->width, 256);
  EXPECT_NEAR(t->worldSize().x, 19.2f, 1e-3f);
  EXPECT_NEAR(t->worldSize().y, 10.8f, 1e-3f);
  EXPECT_EQ(t->path, "Kitchen/0");
  EXPECT_EQ(res->thumbnail("Kitchen/0", Resources::kPreparedThumbnailSide), t) << "cached";

  // The advert panel's large thumbnail likewise, even with the full picture loaded already
  // (reading the build's is cheaper than shrinking that, and gives the same pixels).
  auto large = Texture::create(1280, 720, {0, 255, 0, 255});
  const fs::path largeFile =
      Resources::preparedThumbnailFileOf(prepared, root, root / "Kitchen/0.svg", Resources::kPreparedLargeThumbnailSide);
  EXPECT_EQ(largeFile.filename(), "0.svg.thumb1280.ghpic");
  write(largeFile, encodePreparedPicture(*large, 1280.0f / 1920.0f, 1, svg));
  auto withFull = withPrepared({root});
  ASSERT_NE(withFull->sprite("Kitchen/0"), nullptr);
  SpritePtr l = withFull->thumbnail("Kitchen/0", Resources::kPreparedLargeThumbnailSide);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(middle(l->texture), (Color32{0, 255, 0, 255})) << "shrunk from the loaded picture";
  EXPECT_EQ(l->texture->width, 1280);
  EXPECT_NEAR(l->worldSize().x, 19.2f, 1e-3f);

  std::string edited = s;
  edited.insert(edited.find("<rect"), "<!-- edited after the build -->");
  write(root / "Kitchen/0.svg", {edited.begin(), edited.end()});
  auto fresh = withPrepared({root});
  SpritePtr shrunk = fresh->thumbnail("Kitchen/0", Resources::kPreparedThumbnailSide);
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(middle(shrunk->texture), (Color32{255, 0, 0, 255})) << "a stale thumbnail was used";
  EXPECT_NEAR(shrunk->worldSize().x, 19.2f, 1e-3f);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PreparedPictures, AStaleFileIsPassedOverSilently) {
  write(root / "Props/Box.svg", svgOf("#ff0000"));
  // Prepared from the red SVG. The next line replaces that SVG with a green one, so the bytes no
  // longer agree.
  write(preparedOf("Props/Box.svg"), prepare(svgOf("#ff0000")));
  write(root / "Props/Box.svg", svgOf("#00ff00"));  // edited after the build
  write(root / "Props/Scaled.svg", svgOf("#ff0000"));
  write(preparedOf("Props/Scaled.svg"), prepare(svgOf("#ff0000"), 1));

  auto res = withPrepared({root});
  EXPECT_EQ(middle(res->texture("Props/Box")), (Color32{0, 255, 0, 255}));
  auto sharp = withPrepared({root});
  sharp->setSvgScale(2);  // a scale-1 raster does not stand for a scale-2 one
  SpritePtr scaled = sharp->sprite("Props/Scaled");
  ASSERT_NE(scaled, nullptr);
  // At scale 2 the 30 wide SVG is rasterised to 60 pixels at 200 per unit, so it still covers 0.3
  // units. Had the prepared raster been used, the width would be 30.
  EXPECT_EQ(scaled->texture->width, 60);
  EXPECT_FLOAT_EQ(scaled->pixelsPerUnit, 200);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PreparedPictures, ADamagedFileFallsBackToTheSvgWithAWarning) {
  const auto svg = svgOf("#ff0000");
  const auto good = prepare(svg);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto flipped = good;
  // Flipping all bits of the third byte after the header is sure to change it while the length
  // stays right, so only a check of the contents can notice.
  flipped[kPreparedHeaderSize + 2] ^= 0xFF;  // in the pixels
  // The name of a case is also its file name. Each one has the same intact red SVG beside it, so
  // only the prepared file can cause the warning.
  const std::vector<Case> cases{
      {"Empty", {}},
      {"Truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() - 9)},
      {"HeaderOnly", std::vector<uint8_t>(good.begin(), good.begin() + kPreparedHeaderSize)},
      {"Flipped", flipped},
      {"Garbage", svg},
  };
  for (const auto& c : cases) {
    write(root / (std::string(c.name) + ".svg"), svg);
    write(preparedOf(std::string(c.name) + ".svg"), c.bytes);
  }
  auto res = withPrepared({root});
  for (const auto& c : cases) {
    // Cleared for each case, so the count below belongs to this one picture.
    warnings.clear();
    TexturePtr t = res->texture(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->width, 30) << c.name;
    EXPECT_EQ(middle(t), (Color32{255, 0, 0, 255})) << c.name;
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_NE(warnings[0].find("prepared picture"), std::string::npos) << warnings[0];
  }
}

TEST_F(PreparedPictures, WithoutAFolderOrAFileTheSvgIsRasterised) {
  write(root / "Props/Box.svg", svgOf("#ff0000"));
  Resources none({root});
  EXPECT_EQ(middle(none.texture("Props/Box")), (Color32{255, 0, 0, 255}));
  // SetUp only puts the path together and nothing has been written there, so a missing folder must
  // behave like having none set: the SVG is used, without a warning.
  auto missing = withPrepared({root});  // the folder does not even exist
  EXPECT_EQ(middle(missing->texture("Props/Box")), (Color32{255, 0, 0, 255}));
  EXPECT_TRUE(warnings.empty());
}

TEST(PreparedPictureFiles, MirrorTheRootsLayout) {
  // The prepared name keeps ".svg" and adds its own ending, and the folders below the root are
  // repeated.
  EXPECT_EQ(Resources::preparedFileOf("/gen/pictures", "/src/res", "/src/res/Bed Room/Beds/3.svg"),
            fs::path("/gen/pictures/Bed Room/Beds/3.svg.ghpic"));
  // An empty path means there is no prepared file: the picture lies outside the root, or no folder
  // for prepared pictures is set.
  EXPECT_EQ(Resources::preparedFileOf("/gen/pictures", "/src/res", "/elsewhere/3.svg"), fs::path());
  EXPECT_EQ(Resources::preparedFileOf("", "/src/res", "/src/res/3.svg"), fs::path());
}

// Pictures read ahead on other threads (a scene's, a room's sprite sheets): only prepared
// pictures that are not cached yet are read; what a batch read is the picture the game's own
// load gives (same pixels, scale and name) and is cached from then on; strings that name no
// picture and pictures the batch cannot read (a stale prepared file) are passed over without
// a word, and those still load as ever.
TEST_F(PreparedPictures, PicturesReadAheadOnOtherThreadsAreTheOnesTheGameLoads) {
  for (const char* name : {"Sheet/0", "Sheet/1", "Sheet/2", "Props/Box", "Props/Stale"}) {
    write(root / (std::string(name) + ".svg"), svgOf("#ff0000"));
    write(preparedOf(std::string(name) + ".svg"), prepare(svgOf("#ff0000")));
  }
  write(root / "Props/Stale.svg", svgOf("#00ff00"));  // edited after the build
  write(root / "Props/Plain.png", encodePng(*Texture::create(4, 4, {0, 0, 255, 255})));
  auto res = withPrepared({root});
  SpritePtr cached = res->sprite("Props/Box");
  std::shared_ptr<PictureBatch> batch =
      res->batchOf({"Props/Box", "props/stale", "Props/Plain", "Body", "a word", "", "Sheet/1"}, {"Sheet"});
  EXPECT_EQ(batch->size(), 4u) << "the sheet's three and the stale one: not the cached, the PNG or the words";
  batch->readAll(3);
  res->adopt(*batch);
  auto fresh = withPrepared({root});
  for (const char* name : {"Sheet/0", "Sheet/1", "Sheet/2", "Props/Stale"}) {
    SCOPED_TRACE(name);
    TexturePtr t = res->texture(name);
    ASSERT_NE(t, nullptr);
    TexturePtr want = fresh->texture(name);
    EXPECT_EQ(t->pixels, want->pixels);
    EXPECT_EQ(t->name, want->name);
    EXPECT_NEAR(res->sprite(name)->worldSize().x, fresh->sprite(name)->worldSize().x, 1e-5f);
  }
  EXPECT_EQ(middle(res->texture("Props/Stale")), (Color32{0, 255, 0, 255})) << "the stale raster was used";
  EXPECT_EQ(res->sprite("Props/Box"), cached);
  EXPECT_EQ(res->batchOf({"Sheet/0"}, {"Sheet"})->size(), 0u) << "read again";
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace gh
