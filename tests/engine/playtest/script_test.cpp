// Parsing of playtest scripts: selectors, checks, blocks and the errors a typo gets.
#include <gtest/gtest.h>

#include "engine/playtest/script.h"

namespace gh::playtest {
namespace {

// Script text is parsed here and the result or the error examined; no world is set up and nothing
// is played. The tests cover single selectors, read from a word list by an index that moves
// forward, single commands made from split words, and whole scripts, whose blocks become nested
// lines and whose errors begin with the script's name and line number. sel shortens the one-word
// case: a selector that does not parse is recorded as a failure, but the test goes on with
// whatever was filled in.
Selector sel(const std::string& text) {
  std::vector<std::string> w{text};
  size_t i = 0;
  Selector s;
  std::string err;
  EXPECT_TRUE(parseSelector(w, i, s, err)) << err;
  return s;
}

TEST(Selectors, EveryStartAndStep) {
  Selector a = sel("#Hand/[0]");
  EXPECT_EQ(a.start, Selector::Start::Tag);
  EXPECT_EQ(a.name, "Hand");
  ASSERT_EQ(a.steps.size(), 1u);
  EXPECT_EQ(a.steps[0].kind, Selector::Step::Kind::Index);
  EXPECT_EQ(a.steps[0].index, 0);

  Selector b = sel("BedRoom.ObjectsToChange[3]/..");
  EXPECT_EQ(b.start, Selector::Start::ClassField);
  EXPECT_EQ(b.name, "BedRoom");
  EXPECT_EQ(b.field, "ObjectsToChange");
  // An index written directly after the field belongs to the start and goes into fieldIndex. Only
  // what follows a slash becomes a step, so /.. is the single step here.
  EXPECT_EQ(b.fieldIndex, 3);
  ASSERT_EQ(b.steps.size(), 1u);
  EXPECT_EQ(b.steps[0].kind, Selector::Step::Kind::Parent);

  Selector c = sel("@SelectedRoomType(2)/Label");
  EXPECT_EQ(c.start, Selector::Start::Button);
  EXPECT_EQ(c.name, "SelectedRoomType");
  EXPECT_TRUE(c.hasArg);
  // The argument is kept as text, not as a number. hasArg is what separates @Play, with no
  // argument given, from a button named with one.
  EXPECT_EQ(c.arg, "2");
  ASSERT_EQ(c.steps.size(), 1u);
  EXPECT_EQ(c.steps[0].name, "Label");

  Selector d = sel("/Canvas/Panel/[12]");
  EXPECT_EQ(d.start, Selector::Start::Root);
  EXPECT_EQ(d.name, "Canvas");
  // The root's own name is held in name, so the steps are just Panel and [12].
  EXPECT_EQ(d.steps.size(), 2u);

  Selector e = sel("RoomSelection");
  EXPECT_EQ(e.start, Selector::Start::Class);
  Selector f = sel("@Play");
  EXPECT_FALSE(f.hasArg);
  Selector g = sel("#Washing Machine");  // quoted tags keep their spaces
  EXPECT_EQ(g.name, "Washing Machine");
}

TEST(Selectors, PixelSuffixAndErrors) {
  std::vector<std::string> w{"PixelArtPicture.ImageBoard/[1]", "pixel", "3", "7", "over", "0.2"};
  size_t i = 0;
  Selector s;
  std::string err;
  ASSERT_TRUE(parseSelector(w, i, s, err)) << err;
  EXPECT_TRUE(s.hasPixel);
  EXPECT_EQ(s.pixelX, 3);
  EXPECT_EQ(s.pixelY, 7);
  // The selector takes four of the six words: itself, pixel, 3 and 7. The index stops at "over",
  // where the command that owns the selector reads on.
  EXPECT_EQ(i, 4u);
  // In turn: an index that is no number, a bracket left open, a negative index, a tag without a
  // name, and an empty step between two slashes.
  for (std::string bad : {"#Hand/[x]", "@Play(2", "A.b[-1]", "#", "/Root//x"}) {
    std::vector<std::string> bw{bad};
    size_t j = 0;
    EXPECT_FALSE(parseSelector(bw, j, s, err)) << bad;
    EXPECT_FALSE(err.empty());
  }
}

TEST(Scripts, BlocksCommentsAndQuotes) {
  Script s;
  std::string err;
  const char* text =
      "# a comment\n"
      "load \"Bed Room\"\n"
      "for i in 0..3\n"
      "  tap BedRoom.dust/[$i]   # trailing comment\n"
      "  if active #Hand true\n"
      "    frames 2\n"
      "  end\n"
      "end\n"
      "expect text /Canvas/Label \"Well done!\"\n"
      "expect pixel #Wall 3 4 \"#FF00FFFF\" 2\n";
  ASSERT_TRUE(parseScript("t.play", text, s, err)) << err;
  // The four are load, for and the two expects. The comment line and each end leave no line of
  // their own, and what stands inside a block is found in that line's body.
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_EQ(s.lines[1].words[0], "for");
  ASSERT_EQ(s.lines[1].body.size(), 2u);
  EXPECT_EQ(s.lines[1].body[1].body.size(), 1u);
  // The loop variable stays as $i in the parsed script and is filled in on a copy, here for round
  // 2, so one body can serve every round.
  Line l = substitute(s.lines[1].body[0], "i", 2);
  EXPECT_EQ(l.words[1], "BedRoom.dust/[2]");
  // A quoted text is one word, with its space kept and its quotes gone.
  EXPECT_EQ(s.lines[2].words.back(), "Well done!");
}

TEST(Scripts, ErrorsNameFileAndLine) {
  struct Case { const char* text; const char* expect; } cases[] = {
      {"frames 1\nfrobnicate\n", "t.play:2: unknown command"},
      {"frames x\n", "t.play:1: frames"},
      {"for i in 0..2\ntap #A\n", "t.play:1: block not closed"},
      {"end\n", "t.play:1: end without"},
      {"expect loaded \"Pixelart\" maybe\n", "t.play:1: expect loaded"},
      {"tap \"#Hand\n", "t.play:1: unclosed quote"},
      {"drag #A #B\n", "t.play:1: drag SEL to SEL"},
      {"expect bogus 1\n", "t.play:1: unknown check"},
      {"until active #A true timeout\n", "t.play:1:"},
      {"key 9\n", "t.play:1: key: unknown key"},
      {"wait -1\n", "t.play:1: wait takes a time"},
  };
  for (auto& c : cases) {
    Script s;
    std::string err;
    EXPECT_FALSE(parseScript("t.play", c.text, s, err)) << c.text;
    EXPECT_EQ(err.rfind(c.expect, 0), 0u) << "got: " << err;
  }
}

// Several cases sit just past a limit: 3601 seconds, 1000001 frames, a tolerance of 256, and
// 2147483648, one more than the largest 32-bit int. In the last case both ends fit an int, but the
// range has 4294967296 rounds, a count that would wrap to 0 in 32 bits, so the number of rounds
// needs a limit of its own.
TEST(Scripts, NumbersOutOfRangeAreErrorsAtTheirLine) {
  // Numbers that are not numbers, or far beyond anything a script means, fail at parse time
  // instead of turning into something else (inf frames, a wait of 1e300 s, a wrapped loop).
  struct Case { const char* text; const char* expect; } cases[] = {
      {"frames 1\nwait nan\n", "t.play:2: wait"},
      {"wait inf\n", "t.play:1: wait"},
      {"wait -inf\n", "t.play:1: wait"},
      {"wait 1e300\n", "t.play:1: wait"},
      {"wait 3601\n", "t.play:1: wait takes a time from 0 to 3600 seconds"},
      {"until scene \"Main Menu\" timeout inf\n", "t.play:1: until"},
      {"until scene \"Main Menu\" timeout -1\n", "t.play:1: until takes a timeout"},
      {"frames 1e75\n", "t.play:1: frames"},
      {"frames 1000001\n", "t.play:1: frames takes a whole number from 0 to 1000000"},
      {"frames 2.5\n", "t.play:1: frames takes a whole number"},
      {"frames nan\n", "t.play:1: frames"},
      {"wheel 1e30\n", "t.play:1: wheel"},
      {"drag #A to #B over nan\n", "t.play:1: drag"},
      {"moveto #A over 1e10\n", "t.play:1: moveto"},
      {"pinch #A by inf\n", "t.play:1: pinch"},
      {"expect position #A nan 0\n", "t.play:1: expect position"},
      {"expect scale #A 1 inf\n", "t.play:1: expect scale"},
      {"expect children #A 1e300\n", "t.play:1: expect children"},
      {"tap #A pixel 1e300 2\n", "t.play:1: selector"},
      {"expect pixel #A 1 2 \"#FF00ZZFF\"\n", "t.play:1: expect pixel SEL X Y"},
      {"expect pixel #A 1 2 \"#FF00FF\"\n", "t.play:1: expect pixel SEL X Y"},
      {"expect pixel #A 1 2 \"#FF00FFFF\" 256\n", "t.play:1: expect pixel: the tolerance is in colour levels, 0 to 255"},
      {"expect pixel #A 1 2 \"#FF00FFFF\" -1\n", "t.play:1: expect pixel: the tolerance"},
      {"expect label 1\n", "t.play:1: expect label X Y"},
      {"expect label 1.5 2 \"3\"\n", "t.play:1: expect label X Y"},
      {"expect label 1 2 colour red\n", "t.play:1: expect label X Y"},
      {"expect label 1 2 \"3\" 4\n", "t.play:1: expect label X Y"},
      {"expect label 1 2 colour #FF0000FF 300\n", "t.play:1: expect label: the tolerance is in colour levels"},
      {"for i in 0..1e300\nend\n", "t.play:1: for: the range"},
      {"for i in 0..2147483648\nend\n", "t.play:1: for: the range"},
      {"for i in -2147483648..2147483647\nend\n", "t.play:1: for: a loop runs at most 100000 times"},
  };
  for (auto& c : cases) {
    Script s;
    std::string err;
    EXPECT_FALSE(parseScript("t.play", c.text, s, err)) << c.text;
    EXPECT_EQ(err.rfind(c.expect, 0), 0u) << c.text << "got: " << err;
  }
  // The edges themselves are fine, up to the largest int as a loop's end.
  for (const char* ok : {"wait 3600\n", "wait 0\n", "frames 1000000\n", "until scene \"x\" timeout 0\n",
                         "for i in 2147483640..2147483647\nend\n", "for i in 3..1\nend\n"}) {
    Script s;
    std::string err;
    // The range up to 2147483647 has 8 rounds; its end is the value after which an int counter
    // cannot be raised again. A range that runs backwards, 3..1, is accepted as well.
    EXPECT_TRUE(parseScript("t.play", ok, s, err)) << ok << err;
  }
}

TEST(Scripts, BlocksNestedTooDeepAreAnErrorAtTheLineThatGoesTooFar) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "for i" + std::to_string(i) + " in 1..1\n";
    for (int i = 0; i < depth; ++i) text += "end\n";
    return text;
  };
  Script s;
  std::string err;
  EXPECT_TRUE(parseScript("t.play", nested(256), s, err)) << err;
  EXPECT_FALSE(parseScript("t.play", nested(257), s, err));
  EXPECT_EQ(err, "t.play:257: blocks nested deeper than 256");
  // Far deeper (this once overflowed the stack) is the same error at the same line.
  EXPECT_FALSE(parseScript("t.play", nested(10000), s, err));
  EXPECT_EQ(err, "t.play:257: blocks nested deeper than 256");
}

TEST(Scripts, CommandDetails) {
  std::vector<std::string> w;
  ASSERT_TRUE(splitWords("drag #Hand/[0] to BedRoom.trash over 0.5 hold", w));
  Command c;
  std::string err;
  ASSERT_TRUE(parseCommand(w, 1, c, err)) << err;
  // A drag has two selectors: sel is the node picked up, sel2 the place after "to".
  EXPECT_EQ(c.sel->name, "Hand");
  EXPECT_EQ(c.sel2->field, "trash");
  EXPECT_DOUBLE_EQ(c.over, 0.5);
  EXPECT_TRUE(c.hold);
  ASSERT_TRUE(splitWords("until loaded \"Pixelart\" true timeout 3", w));
  // The same Command is passed in again after the drag, so the checks below look only at what an
  // until line sets.
  ASSERT_TRUE(parseCommand(w, 1, c, err)) << err;
  EXPECT_DOUBLE_EQ(c.timeout, 3);
  EXPECT_EQ(c.check->what, "loaded");
  // args begins after the name of the check, which is kept in what. The timeout at the end of the
  // line goes to the command itself.
  EXPECT_EQ(c.check->args[0], "Pixelart");
}

}  // namespace
}  // namespace gh::playtest
