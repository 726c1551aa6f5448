// Rich text turned into styled runs for drawing.

#include <gtest/gtest.h>

#include "platform/render/detail/TextRuns.h"
#include "platform/ui/RichText.h"

namespace platform::detail {
namespace {

struct Expected {
  std::string text;
  Color color;
  float size;
  bool bold;
};

struct Case {
  const char* name;
  const char* input;
  std::vector<Expected> runs;
};

// White with full alpha, so a tag's colour comes through unchanged: kRed and kBlue match because
// the base alpha that fades them is 1.
const Color kBase{1.f, 1.f, 1.f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};

class ParseRichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseRichTextTest, RunsCarryTheirStyle) {
  const Case& c = GetParam();
  const auto runs = ParseRichText(c.input, kBase, 40.f);
  // A hard stop on a differing count, because the loop below indexes the expected runs by the
  // actual count and could otherwise read past their end.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input << " run " << i;
    EXPECT_EQ(runs[i].color, c.runs[i].color) << c.input << " run " << i;
    EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << c.input << " run " << i;
    EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.input << " run " << i;
  }
}

// The base size is 40, so size=20 replaces it outright while size=150% gives 60. A value that
// cannot be used, such as the colour nope or the size -3, leaves the style alone, yet its tag
// still disappears from the text. Case names become part of the test names, so googletest needs
// them unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Tags, ParseRichTextTest,
    ::testing::Values(
        Case{"Plain", "Hello", {{"Hello", kBase, 40.f, false}}},
        Case{"Bold", "a<b>b</b>c", {{"a", kBase, 40, false}, {"b", kBase, 40, true}, {"c", kBase, 40, false}}},
        Case{"NestedColours",
             "<color=#FF0000>r<color=blue>b</color>r</color>w",
             {{"r", kRed, 40, false}, {"b", kBlue, 40, false}, {"r", kRed, 40, false}, {"w", kBase, 40, false}}},
        Case{"QuotedColour", "<color=\"#FF0000\">r</color>", {{"r", kRed, 40, false}}},
        Case{"Sizes", "<size=20>s</size><size=150%>L</size>", {{"s", kBase, 20, false}, {"L", kBase, 60, false}}},
        Case{"BadValuesKeepTheStyle",
             "<color=nope>x</color><size=-3>y",
             {{"x", kBase, 40, false}, {"y", kBase, 40, false}}},
        Case{"OtherTagsAreDropped", "<i>it</i><u>u</u>", {{"it", kBase, 40, false}, {"u", kBase, 40, false}}},
        Case{"LoneBracketsAreText", "a < b <", {{"a < b <", kBase, 40, false}}},
        Case{"UnmatchedClosersAreHarmless", "</b></color></size>x", {{"x", kBase, 40, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tag gives no alpha, so the run takes the base colour's 0.5 instead of turning fully opaque.
TEST(TextRunsTest, TagColoursFadeWithTheGraphic) {
  const auto runs = ParseRichText("<color=#FF0000>r</color>", Color{1, 1, 1, 0.5f}, 10.f);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

TEST(TextRunsTest, PlainTextKeepsItsTagsAndRichTextCanBeSwitchedOff) {
  RichText rich;
  rich.SetText("<b>x</b>");
  auto runs = RunsOf(rich);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "x");
  EXPECT_TRUE(runs[0].bold);
  // No second SetText follows, so RunsOf has to honour the flag as it stands at the call.
  rich.richText = false;
  runs = RunsOf(rich);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");

  Text plain;
  plain.SetText("<b>x</b>");
  plain.fontSize = 12.f;
  runs = RunsOf(plain);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");
  EXPECT_FLOAT_EQ(runs[0].size, 12.f);
  // Empty text gives no run at all, not one empty run, so a caller may not count on runs[0].
  plain.SetText("");
  EXPECT_TRUE(RunsOf(plain).empty());
}

}  // namespace
}  // namespace platform::detail
