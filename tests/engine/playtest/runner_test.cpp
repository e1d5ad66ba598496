// Running playtest lines against a small world: selectors, pointer input, checks, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_mixer.h"
#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/picture_labels.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_handlers.h"
#include "engine/platform/prefs.h"
#include "engine/playtest/runner.h"

namespace gh::playtest {
namespace {

// Each test builds a Fixture, a one-scene world whose three slot buttons call Board::Choose on the
// camera node, and passes script text to run, which parses it and plays it with a new Runner. The
// effects are read back by checks inside the script and by the C++ side: the counters on the
// behaviours and the stored preferences. World and preferences live as long as the Fixture, so a
// second run in one test starts from what the first left behind. Scripts reach Board through its
// reflected names, as in Board.slots[2] or @Choose(2).
class Board : public Behaviour {
  GH_CLASS(Board, Behaviour)
 public:
  static void describe(Reflect<Board>& r) {
    r.field("panel", &Board::panel).field("slots", &Board::slots).field("score", &Board::score);
    r.field("order", &Board::order);
    r.method("Choose", &Board::Choose);
  }
  NodeRef panel;
  std::vector<NodeRef> slots;
  int score = 0;
  int order = 0;  // the chosen numbers as digits, in the order they were chosen
  void Choose(int k) {
    score += k;
    // Appends k as the next decimal digit: choosing 1, 2, 3 takes order from 0 to 1, 12 and 123.
    // This needs a k of one digit, and the fixture's buttons pass 1 to 3. The sum in score cannot
    // tell one order from another.
    order = order * 10 + k;
  }
};

// A class with a static field and no instance in the world.
class Scoreboard : public Behaviour {
  GH_CLASS(Scoreboard, Behaviour)
 public:
  static void describe(Reflect<Scoreboard>& r) { r.staticField("best", &Scoreboard::best); }
  static inline int best = 4;
};
GH_REGISTER(Scoreboard)

class Dragged : public Behaviour, public DragHandler {
  GH_CLASS(Dragged, Behaviour)
 public:
  int ends = 0;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent&) override { ++ends; }
};
void Dragged::onDrag(PointerEvent&) {}

// Labels over a 4 x 2 picture without a node per label: label (x, y) covers picture pixels
// 2x, 2x + 1 in each direction, as a picture numbered in blocks of two pixels would be.
class Numbers : public Component, public PictureLabels {
  GH_CLASS(Numbers, Component)
 public:
  std::vector<PictureLabel> cells;  // 2 x 1, row 0 at the bottom
  // Both pixel rows share the one row of labels, so y is only checked against the range: (1, 1)
  // gives 1 / 2 = 0 and cells[0], (3, 0) gives cells[1]. Empty cells get the same false as a pixel
  // outside the picture. Once filled, cells must hold two entries, since x = 2 and x = 3 read the
  // second.
  bool labelAtPixel(int x, int y, PictureLabel& out) const override {
    if (x < 0 || y < 0 || x >= 4 || y >= 2 || cells.empty()) return false;
    out = cells[static_cast<size_t>(x / 2)];
    return true;
  }
};
GH_REGISTER(Numbers)

struct Fixture {
  World w;
  std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();
  MemoryPreferences prefs;
  Board* board = nullptr;
  Dragged* dragged = nullptr;
  Node* canvas = nullptr;
  std::filesystem::path dataDir;

  // Slot centres are 300 apart and the images 200 wide, which leaves a gap of 100 between
  // neighbours, so a tap aimed at one slot cannot land on the next. The canvas scale of 0.01
  // brings the offsets -300, 0 and 300 to -3, 0 and 3 in the world. The order in which the
  // children are made matters too, because selectors such as /Canvas/[1] count them.
  Fixture() {
    w.service<EventSystem>();
    w.service<AudioSystem>().setMixer(mixer);
    Scene* s = w.createScene("Test Room", 2);
    Node* cam = s->createRoot("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();
    board = cam->addComponent<Board>();
    canvas = s->createRoot("Canvas");
    canvas->setLocalScale({0.01f, 0.01f, 1});
    Node* panel = canvas->createChild("Panel");
    panel->setTag("Panel");
    for (int i = 0; i < 3; ++i) {
      Node* slot = panel->createChild("Slot" + std::to_string(i));
      slot->setLocalPosition({-300.0f + 300.0f * i, 0, 0});
      auto* im = slot->addComponent<Image>();
      im->width = im->height = 200;
      auto* b = slot->addComponent<Button>();
      // The bound argument is one more than the slot's index: Slot0 calls Choose(1), and
      // @Choose(2) names Slot1, not Slot2.
      b->addBinding({NodeRef(cam), "Choose", Value(i + 1)});
      board->slots.push_back(slot);
    }
    board->panel = panel;
    Node* label = canvas->createChild("Label");
    label->addComponent<Text>()->text = "Well done!";
    Node* handle = canvas->createChild("Handle");
    handle->setLocalPosition({0, -300, 0});
    auto* im = handle->addComponent<Image>();
    im->width = im->height = 150;
    dragged = handle->addComponent<Dragged>();
    prefs.setString("lck", "0,1,1,1");
  }

  // The pointers and the frame lambda refer to this Fixture, so the Environment must not outlive
  // it. It is built anew for each run, which is why a test may set dataDir after constructing the
  // Fixture, as long as it does so before calling run.
  Environment env() {
    Environment e;
    e.world = &w;
    // Time in the world moves by a fixed 1/60 s a frame and not by the wall clock, so 0.1 s of
    // world time is 6 frames on any machine.
    e.frame = [this] { w.step(1.0f / 60); };
    e.mixer = mixer.get();
    e.prefs = &prefs;
    e.dataDir = dataDir;
    // Only selectedRoom has a value, the text 0. For any other key the answer is false and v is
    // left as it was.
    e.readGlobal = [](const std::string& k, std::string& v) {
      if (k != "selectedRoom") return false;
      v = "0";
      return true;
    };
    return e;
  }

  // False stands for a script that does not parse as well as for a line that fails while running;
  // error holds the reason in both cases. The fixed name t.play is what the expected messages
  // begin with, followed by the line number.
  bool run(const std::string& text, std::string& error) {
    Script s;
    if (!parseScript("t.play", text, s, error)) return false;
    Runner r(env());
    return r.run(s, error);
  }
};

TEST(Runner, SelectorsReachTheNodesTheyName) {
  setLogToStderr(false);
  Fixture f;
  std::string err;
  // The /.. step climbs from a slot to Panel, hence 3 children again. /Canvas/[1] is Label because
  // Panel was made before it and Handle after it. The buttons pass only 1, 2 and 3, so @Choose(9)
  // finds nothing, and an exists check can expect that without failing.
  EXPECT_TRUE(f.run(
      "expect children #Panel 3\n"
      "expect exists Board.slots[2] true\n"
      "expect exists Board.slots[2]/.. true\n"
      "expect children Board.slots[2]/.. 3\n"
      "expect text /Canvas/[1] \"Well done!\"\n"
      "expect exists /Canvas/Panel/Slot1 true\n"
      "expect exists @Choose(2) true\n"
      "expect exists @Choose(9) false\n"
      "expect field Board.score 0\n",
      err))
      << err;
}

TEST(Runner, TapsGoThroughTheInputSystemToTheRightButton) {
  Fixture f;
  std::string err;
  // The first tap adds 2. Board.slots[2] is bound to 3, so the second brings the score to 5; a tap
  // that hit a neighbour would give another sum.
  EXPECT_TRUE(f.run(
      "tap @Choose(2)\n"
      "expect field Board.score 2\n"
      "tap Board.slots[2]\n"
      "expect field Board.score 5\n",
      err))
      << err;
}

TEST(Runner, TapEachTapsEveryNodeOfAListInOrder) {
  Fixture f;
  std::string err;
  // The digits 123 prove the order as well as the number of taps; the score would be 6 for any
  // order.
  EXPECT_TRUE(f.run("tap each Board.slots\nexpect field Board.order 123\n", err)) << err;
}

TEST(Runner, StaticFieldsAreReadWithoutAnInstance) {
  Fixture f;
  std::string err;
  EXPECT_TRUE(f.run("expect field Scoreboard.best 4\n", err)) << err;
  EXPECT_FALSE(f.run("expect field Scoreboard.best 5\n", err));
  EXPECT_EQ(err, "t.play:1: expected Scoreboard.best = 5, found 4");
}

TEST(Runner, DragEndsOnTheHandler) {
  Fixture f;
  std::string err;
  EXPECT_TRUE(f.run("drag /Canvas/Handle to /Canvas/Panel/Slot0 over 0.2\n", err)) << err;
  // The pointer is over Slot0 when it is released, yet the end of the drag must reach the handle
  // it started on, and only once.
  EXPECT_EQ(f.dragged->ends, 1);
}

TEST(Runner, FailingLinesNameFileLineAndReason) {
  // Where a case has two lines, the first one succeeds, so the 2 in the message shows that the
  // failing line is counted and not simply the first. The other cases fail on their only line,
  // each for a different reason.
  struct Case { const char* text; const char* expect; } cases[] = {
      {"frames 2\nexpect children #Panel 4\n", "t.play:2: #Panel has 3 children, expected 4"},
      {"expect text /Canvas/Label \"Hello\"\n", "t.play:1: expected text \"Hello\", found \"Well done!\""},
      {"tap #Nothing\n", "t.play:1: no node is tagged \"Nothing\""},
      {"expect exists Board.slots[7] true\n", "t.play:1: Board.slots[7] does not exist: Board.slots has 3 entries, not [7]"},
      {"tap /Canvas/[9]\n", "t.play:1: /Canvas has 3 children, no [9]"},
      {"tap @Choose(5)\n", "t.play:1: no active button calls Choose(5)"},
      {"expect pref lck \"0,0,1,1\"\n", "t.play:1: expected pref lck = 0,0,1,1, found 0,1,1,1"},
      {"expect global selectedRoom 3\n", "t.play:1: expected selectedRoom = 3, found 0"},
      {"expect sound \"Sounds/Click\"\n", "t.play:1: sound \"Sounds/Click\" was not started"},
      {"until children #Panel 5 timeout 0.1\n", "t.play:1: still not true after 0.1 s"},
      {"expect scene \"Bed Room\"\n", "t.play:1: expected scene \"Bed Room\", found \"Test Room\""},
      {"tap each Board.panel\n", "t.play:1: Board.panel is not a list of nodes"},
      {"tap each Board.slots[1]\n", "t.play:1: tap each takes a list field, CLASS.FIELD"},
      {"expect field Scoreboard.worst 1\n", "t.play:1: no live behaviour of class Scoreboard"},
  };
  for (auto& c : cases) {
    // A new Fixture for each case keeps frames, taps and focus of one script out of the next.
    Fixture f;
    std::string err;
    EXPECT_FALSE(f.run(c.text, err)) << c.text;
    // rfind with position 0 can match only at the very start, so expect is a prefix and the
    // message may go on after it.
    EXPECT_EQ(err.rfind(c.expect, 0), 0u) << "got: " << err;
  }
}

// A wall of plaster (#E9E1D6) with one painted pixel (#FFC7D8) at (1, 2): the two colours
// differ by 22, 26 and 2 levels, so a tolerance of 25 tells them apart by green alone.
TEST(Runner, PixelChecksHoldEveryChannelWithinTheToleranceInColourLevels) {
  // The tolerance is inclusive and is held against each channel alone, alpha included, not against
  // a sum: the painted pixel is 22 + 26 + 2 = 50 levels from plaster in total, but passes at 26
  // because no single channel is further off.
  struct Case { const char* line; bool passes; } cases[] = {
      {"expect pixel /Canvas/Wall 0 0 \"#E9E1D6FF\"", true},
      {"expect pixel /Canvas/Wall 0 0 \"#e9e1d6ff\" 0", true},
      {"expect pixel /Canvas/Wall 1 2 \"#FFC7D8FF\"", true},
      {"expect pixel /Canvas/Wall 0 0 \"#EDE1D6FF\" 4", true},   // red 4 levels off
      {"expect pixel /Canvas/Wall 0 0 \"#EEE1D6FF\" 4", false},  // red 5 levels off
      {"expect pixel /Canvas/Wall 0 0 \"#E9E1D6FA\" 4", false},  // alpha 5 levels off
      {"expect pixel /Canvas/Wall 1 2 \"#E9E1D6FF\" 25", false}, // paint is not plaster
      {"expect pixel /Canvas/Wall 1 2 \"#E9E1D6FF\" 26", true},
      // Far inside what a tolerance of 1 or 2 once let through (1 x 255 levels).
      {"expect pixel /Canvas/Wall 0 0 \"#00000000\" 1", false},
      {"expect pixel /Canvas/Wall 0 0 \"#FF99B3FF\" 2", false},
      {"expect pixel /Canvas/Wall 4 0 \"#E9E1D6FF\"", false},  // outside the picture
  };
  for (auto& c : cases) {
    Fixture f;
    // The picture is 4 wide and 3 high, so x runs from 0 to 3 and y from 0 to 2. The case at 4 0
    // is the first column outside.
    TexturePtr wall = Texture::create(4, 3, Color32{0xE9, 0xE1, 0xD6, 0xFF});
    wall->setPixel32(1, 2, Color32{0xFF, 0xC7, 0xD8, 0xFF});
    Node* n = f.canvas->createChild("Wall");
    n->addComponent<Image>()->sprite = Sprite::fromTexture(wall, 1);
    std::string err;
    EXPECT_EQ(f.run(std::string(c.line) + "\n", err), c.passes) << c.line << ": " << err;
  }
  Fixture f;
  f.canvas->createChild("Wall")->addComponent<Image>()->sprite =
      Sprite::fromTexture(Texture::create(4, 3, Color32{0xE9, 0xE1, 0xD6, 0xFF}), 1);
  std::string err;
  EXPECT_FALSE(f.run("expect pixel /Canvas/Wall 0 0 \"#FF99B3FF\" 2\n", err));
  EXPECT_EQ(err, "t.play:1: /Canvas/Wall pixel 0,0: expected #FF99B3FF, found #E9E1D6FF");
  // print shows the colour that was found, so a script's author can read the real one.
  ::testing::internal::CaptureStdout();
  // Unlike an expect, print does not fail on a pixel outside the picture: it writes the reason in
  // place of the colour and the script goes on, so this run returns true.
  EXPECT_TRUE(f.run("print /Canvas/Wall pixel 3 2\nprint /Canvas/Wall pixel 9 9\n", err)) << err;
  std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("t.play:1: Canvas/Wall active=true"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" pixel 3,2=#E9E1D6FF\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" pixel 9,9=(pixel 9,9 is outside the picture)\n"), std::string::npos) << printed;
}

TEST(Runner, LabelsDrawnWithoutNodesAreReadByPicturePixel) {
  Fixture f;
  std::string err;
  // The same kind of check is made at three stages, with a message for each: no component offers
  // labels, one does but has no cells, and the cells are filled.
  EXPECT_FALSE(f.run("expect label 0 0 \"3\"\n", err));
  EXPECT_EQ(err, "t.play:1: no picture with labels is loaded");

  Node* layer = f.canvas->createChild("Numbers");
  // This is the Canvas component of the label layer; f.canvas is the parent node. The end of the
  // test switches each of them off in turn, by different means.
  auto* canvas = layer->addComponent<Canvas>();
  auto* numbers = layer->addComponent<Numbers>();
  // A pixel without a label does not count as hidden. If it did, a script could pass before the
  // labels were there.
  EXPECT_FALSE(f.run("expect label 0 0 hidden\n", err));
  EXPECT_EQ(err, "t.play:1: label 0,0: the picture has no such pixel (or no labels yet)");
  // The last member says whether the label is switched on: "3" is red and on, "12" is black and
  // off.
  numbers->cells = {{"3", Color(1, 0, 0, 1), true}, {"12", Color::black(), false}};

  // Pixel 2 0 belongs to the second label, as 2 / 2 = 1, so it reads "12". FA is 5 levels below
  // FF, which fails without a tolerance and passes with 5. In the last case the label is switched
  // off, so the block is skipped together with a check that could not hold.
  struct Case { const char* line; bool passes; } cases[] = {
      {"expect label 0 0 \"3\"", true},
      {"expect label 1 1 \"3\"", true},
      {"expect label 2 0 \"3\"", false},
      {"expect label 3 1 \"12\"", true},
      {"expect label 0 0 colour #FF0000FF", true},
      {"expect label 0 0 colour #FA0000FF", false},
      {"expect label 0 0 colour #FA0000FF 5", true},
      {"expect label 0 0 shown", true},
      {"expect label 0 0 hidden", false},
      {"expect label 2 1 hidden", true},
      {"expect label 4 0 hidden", false},  // no such pixel: neither shown nor hidden
      {"if label 2 0 shown\n  expect field Board.score 99\nend", true},
  };
  // The cases can share one Fixture because they only read; none taps or changes a label.
  for (auto& c : cases) EXPECT_EQ(f.run(std::string(c.line) + "\n", err), c.passes) << c.line << ": " << err;

  EXPECT_FALSE(f.run("expect label 2 0 shown\n", err));
  EXPECT_EQ(err, "t.play:1: label 2,0 (\"12\"): expected shown, it is switched off");
  // A label switched on is still not seen while its layer is not drawn.
  canvas->setEnabled(false);
  EXPECT_FALSE(f.run("expect label 0 0 shown\n", err));
  EXPECT_NE(err.find("under a disabled canvas"), std::string::npos) << err;
  canvas->setEnabled(true);
  f.canvas->setActive(false);
  // With the parent node inactive the label counts as hidden, but its text can still be checked:
  // comparing the text does not ask whether the label can be seen.
  EXPECT_TRUE(f.run("expect label 0 0 hidden\nexpect label 0 0 \"3\"\n", err)) << err;
}

TEST(Runner, ACallByNameThatFindsNothingFailsTheLineThatMadeIt) {
  Fixture f;
  // The button now has two bindings: Choose(1), which works, and one for a method name that Board
  // does not have.
  f.board->slots[0]->getComponent<Button>()->addBinding({NodeRef(f.board->node()), "Chose", Value(1)});
  resetLogOnce();
  std::string err;
  EXPECT_FALSE(f.run("frames 1\ntap Board.slots[0]\nframes 1\n", err));
  EXPECT_EQ(err, "t.play:2: name not found: no receiver for message Chose on Main Camera");
}

TEST(Runner, IfAndForBlocks) {
  Fixture f;
  std::string err;
  // The range includes both ends, so the loop taps all three slots: 1 + 2 + 3 = 6. The block for
  // the missing tag holds a check that would fail if it ran. The last block taps Slot0 once more,
  // which makes 7.
  EXPECT_TRUE(f.run(
      "for k in 0..2\n"
      "  tap Board.slots[$k]\n"
      "end\n"
      "expect field Board.score 6\n"
      "if exists #Nothing true\n"
      "  expect field Board.score 99\n"
      "end\n"
      "if exists #Panel true\n"
      "  tap Board.slots[0]\n"
      "end\n"
      "expect field Board.score 7\n",
      err))
      << err;
}

TEST(Runner, SetPrefStoresTextAndWholeNumbersAsTheGameWould) {
  Fixture f;
  std::string err;
  // The value's form decides its type: 1 is a whole number and is stored as an int, while 12b only
  // begins like one and stays text.
  EXPECT_TRUE(f.run("set pref lck \"0,0,0,1\"\nset pref Sound 1\nset pref Name \"12b\"\n", err)) << err;
  EXPECT_EQ(f.prefs.getString("lck", ""), "0,0,0,1");
  EXPECT_EQ(f.prefs.getInt("Sound", 0), 1);
  EXPECT_EQ(f.prefs.getString("Name", ""), "12b");
  // Globals can be read by a check but not set; the message points to the form that works.
  EXPECT_FALSE(f.run("set global selectedRoom 2\n", err));
  EXPECT_NE(err.find("set pref KEY VALUE"), std::string::npos) << err;
}

TEST(Runner, PreferencesAreReadAsTheTypeTheyHoldWithoutAWarning) {
  Fixture f;
  f.prefs.setInt("Sound", 1);
  resetLogOnce();
  std::vector<std::string> warnings;
  // The listener holds a reference to warnings, so it has to be removed before that vector goes
  // away. The EXPECT checks in between do not leave the test on failure, so the removal is
  // reached.
  int id = addLogListener([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) warnings.push_back(line);
  });
  std::string err;
  // Sound is held as an int and lck as text, and one kind of check has to read both. Asking for
  // the wrong type is what would put a line in warnings.
  EXPECT_TRUE(f.run(
      "expect pref Sound 1\n"
      "expect pref lck \"0,1,1,1\"\n"
      "if pref Sound 0\n"
      "  expect pref Sound 99\n"
      "end\n",
      err))
      << err;
  EXPECT_FALSE(f.run("expect pref Rated 1\n", err));
  EXPECT_EQ(err, "t.play:1: expected pref Rated = 1, found (absent)");
  removeLogListener(id);
  // front() needs a non-empty vector. The streamed part is evaluated only when the check fails,
  // and then there is at least one line.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(Runner, FilesInTheDataFolderByNameOrByPattern) {
  Fixture f;
  // The folder name is the same on every run, so whatever an earlier, interrupted run left there
  // is removed first; an old file could otherwise satisfy a pattern.
  f.dataDir = std::filesystem::path(::testing::TempDir()) / "runner_files";
  std::filesystem::remove_all(f.dataDir);
  std::filesystem::create_directories(f.dataDir / "Pictures" / "Album");
  std::ofstream(f.dataDir / "Pictures" / "Album" / "img_2026-12-24_16-40-02.png") << "png";
  std::filesystem::create_directories(f.dataDir / "Pictures" / "Album" / "img_folder.png");
  std::string err;
  // A star stands for any stretch of a file name, and the pattern must cover the whole name:
  // img_*.pngx does not match a name ending in .png. A folder that is not there, such as
  // Pictures/Other, simply holds no match and is not an error.
  EXPECT_TRUE(f.run(
      "expect file \"Pictures/Album/img_2026-12-24_16-40-02.png\" true\n"
      "expect file \"Pictures/Album/img_*.png\" true\n"
      "expect file \"Pictures/Album/*\" true\n"
      "expect file \"Pictures/Album/img_*_16-*.png\" true\n"
      "expect file \"Pictures/Album/*.jpg\" false\n"
      "expect file \"Pictures/Album/img_*.pngx\" false\n"
      "expect file \"Pictures/Other/*\" false\n",
      err))
      << err;
  // A folder whose name matches is not a saved file.
  std::filesystem::remove(f.dataDir / "Pictures" / "Album" / "img_2026-12-24_16-40-02.png");
  // Only the folder img_folder.png is left now. It fits the pattern, so the check fails on its
  // kind and not on its name.
  EXPECT_FALSE(f.run("expect file \"Pictures/Album/img_*.png\" true\n", err));
  EXPECT_EQ(err, "t.play:1: file Pictures/Album/img_*.png does not exist in the data folder");
  std::filesystem::remove_all(f.dataDir);
}

}  // namespace
}  // namespace gh::playtest
