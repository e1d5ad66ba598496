// Resources over a temporary folder of small files written here: tiny PNGs from our own
// encoder, SVG text, a WAV header, a font and a prefab file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/gfx/file_bytes.h"
#include "engine/gfx/font.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/resources/resources.h"

namespace gh {
// The scenes module defines the real prefab; this test only needs something to point at.
struct Prefab {
  // Filled by the test's own loader with the file and the asset path joined by "|", so one string
  // comparison checks both arguments the loader was given.
  std::string source;
};

namespace {
namespace fs = std::filesystem;

// Gives each test a private temporary folder with two roots and a record of every log line. The
// helpers write files under the first root unless told otherwise. Files have to be written before
// make(), because a Resources lists its roots when it is built and sees later files only after
// rescan().
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "gh_res_XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
    // Afterwards tmpl holds the name of the folder that was created.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    rootA = dir / "a";
    rootB = dir / "b";
    setLogToStderr(false);
    // Lines of every level are kept, since the tests count reports by their text and not by their
    // severity.
    listener = addLogListener([this](LogLevel, const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to be gone before the fixture is destroyed, or
    // a later log line would call into a dead object.
    removeLogListener(listener);
    setLogToStderr(true);
    fs::remove_all(dir);
  }

  // A w x h PNG whose bottom-left pixel carries `tag` in red (to tell files apart).
  void png(const fs::path& rel, int w = 2, int h = 2, uint8_t tag = 1, const fs::path& root = {}) {
    auto t = Texture::create(w, h, {0, 0, 0, 255});
    t->setPixel32(0, 0, {tag, 0, 0, 255});
    // An empty root stands for rootA. A default argument cannot name the member itself, hence the
    // check here.
    fs::path f = (root.empty() ? rootA : root) / rel;
    fs::create_directories(f.parent_path());
    ASSERT_TRUE(savePng(*t, f));
  }
  void text(const fs::path& rel, const std::string& s, const fs::path& root = {}) {
    fs::path f = (root.empty() ? rootA : root) / rel;
    fs::create_directories(f.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // a Resources reads them. Binary mode matters because wav() sends its raw bytes through here
    // too.
    std::ofstream(f, std::ios::binary) << s;
  }
  void svg(const fs::path& rel, int w, int h) {
    text(rel, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                  std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                  "\" fill=\"#3366cc\"/></svg>");
  }
  // A mono 16-bit WAV of `frames` samples at 8 kHz.
  void wav(const fs::path& rel, uint32_t frames) {
    std::string b = "RIFF____WAVEfmt ";
    // Appends the low n bytes of v, lowest first, as WAV fields are stored: put(8000, 4) writes 40
    // 1F 00 00 in hex.
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // The format chunk: 16 bytes long, PCM, one channel, 8000 samples a second, 16000 bytes a
    // second (8000 times 2), 2 bytes a frame, 16 bits a sample. The rates and sizes depend on each
    // other, so change them together.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    b += "data";
    // Each frame is one 2-byte sample. 800 frames make 1600 bytes of silence, which at 8000 frames
    // a second last the 0.1 s the first test expects.
    put(frames * 2, 4);
    b.append(frames * 2, '\0');
    text(rel, b);
  }
  // Counts the lines that contain the text, each line once however often the text occurs in it.
  int countLogs(const std::string& needle) const {
    int n = 0;
    for (auto& l : logs) n += l.find(needle) != std::string::npos;
    return n;
  }
  // The order of the roots is their precedence: a name present in both is taken from rootA.
  Resources make() { return Resources({rootA, rootB}); }

  fs::path dir, rootA, rootB;
  std::vector<std::string> logs;
  int listener = 0;
};

TEST_F(ResourcesTest, PathsMatchWithoutRegardToCaseInEverySegment) {
  wav("Sounds/Click.wav", 800);
  png("Bed Room/Beds/3.png");
  Resources res = make();

  ClipPtr a = res.clip("Sounds/Click");
  ASSERT_NE(a, nullptr);
  // Besides case, the spellings vary a leading, a doubled and a trailing slash, and a backslash as
  // separator. Comparing pointers shows that they all reach one cached clip, not equal copies.
  for (const char* p : {"Sounds/cLICK", "sounds/click", "SOUNDS/CLICK", "/Sounds//Click/", "Sounds\\Click"})
    EXPECT_EQ(res.clip(p), a) << p;
  EXPECT_EQ(a->path, "Sounds/Click") << "the path as spelled on disk";
  EXPECT_NEAR(a->length, 0.1f, 1e-6);

  SpritePtr s = res.sprite("bed room/BEDS/3");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s, res.sprite("Bed Room/Beds/3"));
  EXPECT_EQ(s->path, "Bed Room/Beds/3");
  EXPECT_EQ(res.clip("Sounds/Clic"), nullptr);
  EXPECT_EQ(res.sprite("Bed Room/Beds"), nullptr) << "a folder is not a picture";
}

TEST_F(ResourcesTest, SpritesOfAFolderComeInNaturalOrderOfNames) {
  // Written out of order on purpose. Plain byte order would give 0, 1, 10, 2 and put B before a10.
  for (const char* n : {"10", "2", "1", "a10", "a2", "B", "0"}) png(fs::path("Castle/Castle") / (std::string(n) + ".png"));
  // An SVG among PNGs has to be merged into the same sequence, between 2 and 10, and not listed as
  // a group of its own.
  svg("Castle/Castle/3.svg", 10, 10);
  png("Castle/Castle/Inner/5.png");            // in a sub-folder: not part of the sheet
  text("Castle/Castle/notes.txt", "not a picture");
  wav("Castle/Castle/4.wav", 10);              // not a picture either
  Resources res = make();

  std::vector<std::string> names;
  for (auto& s : res.sprites("castle/CASTLE")) names.push_back(s->path);
  EXPECT_EQ(names, (std::vector<std::string>{"Castle/Castle/0", "Castle/Castle/1", "Castle/Castle/2", "Castle/Castle/3",
                                             "Castle/Castle/10", "Castle/Castle/a2", "Castle/Castle/a10",
                                             "Castle/Castle/B"}));
}

TEST_F(ResourcesTest, AssetsAreCachedByPath) {
  for (int i = 0; i < 3; ++i) png("Sheet/" + std::to_string(i) + ".png");
  text("Fonts/Quicksand.ttf", "font bytes");
  Resources res = make();

  auto sheet = res.sprites("Sheet");
  ASSERT_EQ(sheet.size(), 3u);
  // Comparing the vectors compares the pointers in them, so this holds only if the second call
  // returns the very same sprites in the same order.
  EXPECT_EQ(res.sprites("sheet"), sheet);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(res.sprite("Sheet/" + std::to_string(i)), sheet[i]);
  EXPECT_EQ(res.texture("Sheet/1"), sheet[1]->texture) << "a sprite draws the cached texture";
  EXPECT_EQ(res.texture("Sheet/1")->name, "Sheet/1");

  FontPtr f = res.font("fonts/quicksand");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f, res.font("Fonts/Quicksand"));
  EXPECT_EQ(f->path, "Fonts/Quicksand");
  EXPECT_EQ(f->file, rootA / "Fonts/Quicksand.ttf");
}

TEST_F(ResourcesTest, ReleasingForgetsOnlyPicturesNothingElseHolds) {
  png("Room/Bed.png", 2, 2, 7);
  png("Room/Lamp.png", 2, 2, 9);
  png("Room/Rug.png", 2, 2, 11);
  Resources res = make();
  SpritePtr bed = res.sprite("Room/Bed");      // a scene still shows it
  TexturePtr rug = res.texture("Room/Rug");    // a painter still writes into it
  // The result is dropped at once, which leaves the cache as the only holder of this picture.
  res.sprite("Room/Lamp");                      // shown once, then nobody's
  // A picture counts as held if either its sprite or its texture is: the bed is kept by a sprite,
  // the rug by a texture alone.
  EXPECT_EQ(res.releaseUnused(), 1u) << "only the lamp's picture was free";
  EXPECT_EQ(res.sprite("Room/Bed"), bed);
  EXPECT_EQ(res.texture("Room/Bed"), bed->texture);
  EXPECT_EQ(res.texture("Room/Rug"), rug);
  // The lamp comes back from its file, whole.
  SpritePtr lamp = res.sprite("Room/Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->texture->getPixel32(0, 0).r, 9);
  bed.reset();
  rug.reset();
  lamp.reset();
  // Sprite and texture of one picture count as one, so bed, rug and lamp give 3.
  EXPECT_EQ(res.releaseUnused(), 3u);
  EXPECT_EQ(res.releaseUnused(), 0u);
}

TEST_F(ResourcesTest, AThumbnailIsTheSmallPictureWithoutTheFullOneKept) {
  png("Room/Backdrop.png", 400, 200, 5);
  png("Room/Knob.png", 8, 8, 6);
  Resources res = make();
  SpritePtr full = res.sprite("Room/Backdrop");
  // The longer side is brought down to 100, so 400 x 200 becomes 100 x 50. World size stays 4 x 2
  // units, which means the thumbnail has 25 pixels per unit where the full picture has 100.
  SpritePtr thumb = res.thumbnail("room/backdrop", 100);
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->texture->width, 100);
  EXPECT_EQ(thumb->texture->height, 50);
  EXPECT_EQ(thumb->path, "Room/Backdrop") << "it names the picture it shows";
  EXPECT_FLOAT_EQ(thumb->worldSize().x, full->worldSize().x) << "it takes the same room on screen";
  EXPECT_FLOAT_EQ(thumb->worldSize().y, full->worldSize().y);
  EXPECT_EQ(thumb->pivot, full->pivot);
  EXPECT_EQ(res.thumbnail("Room/Backdrop", 100), thumb);
  EXPECT_EQ(res.thumbnail("Room/Knob", 100), res.sprite("Room/Knob")) << "a picture that small is itself";
  EXPECT_EQ(res.thumbnail("Room/Nothing", 100), nullptr);

  // Made while the full picture is not loaded, the thumbnail does not keep it.
  full.reset();
  // The thumbnail at 100 is still held by thumb and stays. The knob adds one entry, not two,
  // because its thumbnail is its own sprite.
  EXPECT_EQ(res.releaseUnused(), 2u) << "the full backdrop and the knob";
  // Assigning over thumb also lets go of the thumbnail at 100, which is the one entry freed next.
  thumb = res.thumbnail("Room/Backdrop", 50);
  EXPECT_EQ(thumb->texture->width, 50);
  EXPECT_EQ(res.releaseUnused(), 1u) << "only the thumbnail at 100, which nothing holds";
  EXPECT_EQ(res.releaseUnused(), 0u) << "the full picture was never kept for the one at 50";
  thumb.reset();
  EXPECT_EQ(res.releaseUnused(), 1u);
}

TEST_F(ResourcesTest, AMissingPathReturnsNullAndIsLoggedOnce) {
  png("Sheet/1.png");
  Resources res = make();
  EXPECT_EQ(res.sprite("Nothing/Here"), nullptr);
  // Another spelling, and then another kind of request, count as the same missing path. The one
  // report carries the spelling that was asked for first.
  EXPECT_EQ(res.sprite("nothing/here"), nullptr);
  EXPECT_EQ(res.texture("Nothing/Here"), nullptr);
  EXPECT_EQ(countLogs("resource not found: Nothing/Here"), 1);
  EXPECT_EQ(countLogs("resource not found"), 1);

  EXPECT_EQ(res.clip("Sounds/Nope"), nullptr);
  EXPECT_EQ(res.clip("Sounds/Nope"), nullptr);
  EXPECT_EQ(countLogs("resource not found: Sounds/Nope"), 1);

  EXPECT_TRUE(res.sprites("Empty Folder").empty());
  EXPECT_TRUE(res.sprites("Empty Folder").empty());
  EXPECT_EQ(countLogs("resource not found: Empty Folder"), 1);
  EXPECT_EQ(res.font("Fonts/None"), nullptr);
  EXPECT_EQ(res.prefab("Prefabs/None"), nullptr);
  // One each for Nothing/Here, Sounds/Nope, Empty Folder, Fonts/None and Prefabs/None.
  EXPECT_EQ(countLogs("resource not found"), 5);
}

TEST_F(ResourcesTest, SvgSpritesAreAHundredSvgPixelsPerWorldUnitAtAnyScale) {
  svg("Props/Bed.svg", 250, 100);
  png("Props/Lamp.png", 50, 200);
  {
    Resources res = make();
    SpritePtr bed = res.sprite("Props/Bed");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->texture->width, 250);
    EXPECT_FLOAT_EQ(bed->worldSize().x, 2.5f);
    EXPECT_FLOAT_EQ(bed->worldSize().y, 1.0f);
    EXPECT_EQ(bed->pivot, (Vec2{0.5f, 0.5f}));
  }
  Resources sharp = make();
  // Set before anything is loaded, so the bed is first rasterised at this scale: 250 x 100 becomes
  // 500 x 200. Pixels per unit double along with it, and 500 / 200 is still 2.5 units.
  sharp.setSvgScale(2);
  SpritePtr bed = sharp.sprite("Props/Bed");
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->texture->width, 500);
  EXPECT_EQ(bed->texture->height, 200);
  EXPECT_FLOAT_EQ(bed->pixelsPerUnit, 200);
  EXPECT_FLOAT_EQ(bed->worldSize().x, 2.5f);
  EXPECT_FLOAT_EQ(bed->worldSize().y, 1.0f);
  SpritePtr lamp = sharp.sprite("Props/Lamp");  // PNGs are not scaled
  EXPECT_FLOAT_EQ(lamp->pixelsPerUnit, kSourcePixelsPerUnit);
  EXPECT_FLOAT_EQ(lamp->worldSize().y, 2.0f);
}

TEST_F(ResourcesTest, EarlierRootsWinAndSvgIsPreferredWithinARoot) {
  // The red tags differ between the files, so the pixel read below tells which root the picture
  // came from.
  png("Promos/1.png", 2, 2, 10, rootA);
  png("Promos/1.png", 2, 2, 20, rootB);
  png("Promos/2.png", 2, 2, 30, rootB);  // only in the second root
  svg("Icons/Star.svg", 30, 30);
  png("Icons/Star.png", 5, 5);
  Resources res = make();
  EXPECT_EQ(res.texture("Promos/1")->getPixel32(0, 0).r, 10);
  EXPECT_EQ(res.texture("Promos/2")->getPixel32(0, 0).r, 30);
  EXPECT_EQ(res.sprites("Promos").size(), 2u) << "a name in both roots is one sprite";
  EXPECT_EQ(res.texture("Icons/Star")->width, 30);
  // resolve looks only for the extensions it is given, so the PNG is found although loading the
  // same name prefers the SVG.
  EXPECT_EQ(res.resolve("Icons/Star", {".png"}), rootA / "Icons/Star.png");
  // An extension may lack its dot and differ in case. With both files present, the one listed
  // first wins.
  EXPECT_EQ(res.resolve("icons/star", {"PNG", ".svg"}), rootA / "Icons/Star.png");
  EXPECT_EQ(res.resolve("Icons/Star", {".wav"}), fs::path());
}

TEST_F(ResourcesTest, APathMayCarryItsExtension) {
  wav("Sounds/Pick.wav", 80);
  png("Pattern.png");
  Resources res = make();
  EXPECT_EQ(res.clip("Sounds/Pick.wav"), res.clip("Sounds/Pick"));
  EXPECT_EQ(res.sprite("pattern.PNG"), res.sprite("Pattern"));
  EXPECT_EQ(res.clip("Pattern.png"), nullptr) << "a picture is not a sound";
}

TEST_F(ResourcesTest, TheIndexIsBuiltOnceAndRescanFindsNewFiles) {
  png("Sheet/1.png");
  Resources res = make();
  png("Sheet/2.png");
  EXPECT_EQ(res.sprites("Sheet").size(), 1u) << "no disk scan per call";
  // Asked for before the rescan on purpose: the sprite found afterwards shows that a remembered
  // miss does not outlive rescan().
  EXPECT_EQ(res.sprite("Sheet/2"), nullptr);
  SpritePtr one = res.sprite("Sheet/1");
  res.rescan();
  EXPECT_EQ(res.sprites("Sheet").size(), 2u);
  EXPECT_NE(res.sprite("Sheet/2"), nullptr);
  EXPECT_EQ(res.sprite("Sheet/1"), one) << "caches survive a rescan";
}

TEST_F(ResourcesTest, ABrokenPictureIsNullAndReportedOnce) {
  text("Bad.png", "this is not a png");
  Resources res = make();
  EXPECT_EQ(res.sprite("Bad"), nullptr);
  EXPECT_EQ(res.texture("Bad"), nullptr);
  EXPECT_EQ(countLogs("cannot load picture Bad"), 1);
  // The file was found and only its decoding failed, so it must not be reported as missing as
  // well.
  EXPECT_EQ(countLogs("resource not found"), 0);
}

TEST_F(ResourcesTest, PrefabsGoThroughTheInstalledLoader) {
  text("Prefabs/Dust.json", "{}");
  text("Prefabs/Broken.json", "{");
  Resources res = make();
  // This null is not remembered as a failure: the same prefab loads below once a loader is
  // installed.
  EXPECT_EQ(res.prefab("Prefabs/Dust"), nullptr) << "no loader yet";
  EXPECT_EQ(countLogs("no prefab loader installed"), 1);

  int calls = 0;
  res.setPrefabLoader([&](const fs::path& file, std::string_view path) -> PrefabPtr {
    ++calls;
    if (file.filename() == "Broken.json") return nullptr;
    // The path arrives as spelled on disk and without its extension, even though the request is in
    // lower case.
    return std::make_shared<const Prefab>(Prefab{file.string() + "|" + std::string(path)});
  });
  PrefabPtr p = res.prefab("prefabs/dust");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->source, (rootA / "Prefabs/Dust.json").string() + "|Prefabs/Dust");
  EXPECT_EQ(res.prefab("Prefabs/Dust"), p);
  EXPECT_EQ(res.prefab("Prefabs/Broken"), nullptr);
  EXPECT_EQ(res.prefab("Prefabs/Broken"), nullptr);
  EXPECT_EQ(calls, 2) << "each file is loaded once, failures included";
}

TEST_F(ResourcesTest, MissingRootsAreSkipped) {
  Resources res({dir / "does not exist", rootA});
  // rootA does not exist either until this call creates it, so both roots are missing when res is
  // built. The rescan then picks up the one that has appeared.
  png("Only.png");
  res.rescan();
  EXPECT_NE(res.sprite("Only"), nullptr);
}

}  // namespace
}  // namespace gh
