// Parsing of playtest scripts: selectors, checks, blocks and the errors a typo gets.
#include <gtest/gtest.h>

#include "engine/playtest/script.h"

namespace gh::playtest {
namespace {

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
  EXPECT_EQ(b.fieldIndex, 3);
  ASSERT_EQ(b.steps.size(), 1u);
  EXPECT_EQ(b.steps[0].kind, Selector::Step::Kind::Parent);

  Selector c = sel("@SelectedRoomType(2)/Label");
  EXPECT_EQ(c.start, Selector::Start::Button);
  EXPECT_EQ(c.name, "SelectedRoomType");
  EXPECT_TRUE(c.hasArg);
  EXPECT_EQ(c.arg, "2");
  ASSERT_EQ(c.steps.size(), 1u);
  EXPECT_EQ(c.steps[0].name, "Label");

  Selector d = sel("/Canvas/Panel/[12]");
  EXPECT_EQ(d.start, Selector::Start::Root);
  EXPECT_EQ(d.name, "Canvas");
  EXPECT_EQ(d.steps.size(), 2u);

  Selector e = sel("RoomSelection");
  EXPECT_EQ(e.start, Selector::Start::Class);
  Selector f = sel("@Play");
  EXPECT_FALSE(f.hasArg);
  Selector g = sel("#Washing Machine");  // quoted tags keep their spaces
  EXPECT_EQ(g.name, "Washing Machine");
}

TEST(Selectors, PixelSuffixAndErrors) {
  std::vector<std::string> w{"TextureListNew.ImageBoard/[1]", "pixel", "3", "7", "over", "0.2"};
  size_t i = 0;
  Selector s;
  std::string err;
  ASSERT_TRUE(parseSelector(w, i, s, err)) << err;
  EXPECT_TRUE(s.hasPixel);
  EXPECT_EQ(s.pixelX, 3);
  EXPECT_EQ(s.pixelY, 7);
  EXPECT_EQ(i, 4u);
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
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_EQ(s.lines[1].words[0], "for");
  ASSERT_EQ(s.lines[1].body.size(), 2u);
  EXPECT_EQ(s.lines[1].body[1].body.size(), 1u);
  Line l = substitute(s.lines[1].body[0], "i", 2);
  EXPECT_EQ(l.words[1], "BedRoom.dust/[2]");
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

TEST(Scripts, CommandDetails) {
  std::vector<std::string> w;
  ASSERT_TRUE(splitWords("drag #Hand/[0] to BedRoom.trash over 0.5 hold", w));
  Command c;
  std::string err;
  ASSERT_TRUE(parseCommand(w, 1, c, err)) << err;
  EXPECT_EQ(c.sel->name, "Hand");
  EXPECT_EQ(c.sel2->field, "trash");
  EXPECT_DOUBLE_EQ(c.over, 0.5);
  EXPECT_TRUE(c.hold);
  ASSERT_TRUE(splitWords("until loaded \"Pixelart\" true timeout 3", w));
  ASSERT_TRUE(parseCommand(w, 1, c, err)) << err;
  EXPECT_DOUBLE_EQ(c.timeout, 3);
  EXPECT_EQ(c.check->what, "loaded");
  EXPECT_EQ(c.check->args[0], "Pixelart");
}

}  // namespace
}  // namespace gh::playtest
