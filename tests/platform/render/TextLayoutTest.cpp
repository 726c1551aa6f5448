// Where the words of a text go in its box, measured with a made-up monospaced font.

#include <gtest/gtest.h>

#include "platform/render/detail/TextLayout.h"

namespace platform::detail {
namespace {

// Every character advances half the run's size; lines are 1.2 sizes apart with the baseline 0.8 below the top.
// Bold runs are 1.5 times as wide, so merging pieces of different styles would show in the widths.
class FakeMetrics : public FontMetrics {
 public:
  bool haveFont = true;
  std::optional<LineMetrics> Metrics(const TextRun& run) override {
    if (!haveFont) return std::nullopt;
    return LineMetrics{run.size * 1.2f, run.size * 0.8f};
  }
  float Width(std::string_view text, const TextRun& run) override {
    return static_cast<float>(text.size()) * run.size * (run.bold ? 0.75f : 0.5f);
  }
};

TextRun Plain(std::string text, float size = 10.f) { return TextRun{std::move(text), Color::white(), size, false}; }

std::string LineText(const PlacedLine& line) {
  std::string s;
  for (const PlacedText& p : line.pieces) s += p.text;
  return s;
}

struct Case {
  const char* name;
  std::string text;
  Vector2 box;
  TextAlign align;
  std::vector<std::string> lines;
  std::vector<float> lineX;  // where each line starts
  float scale;
};

class TextLayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextLayoutTest, LinesLandWhereTheyShould) {
  const Case& c = GetParam();
  FakeMetrics fonts;
  const TextLayout layout = LayOutText({Plain(c.text)}, c.box, c.align, fonts);
  ASSERT_EQ(layout.lines.size(), c.lines.size());
  EXPECT_FLOAT_EQ(layout.scale, c.scale);
  for (size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_EQ(LineText(layout.lines[i]), c.lines[i]) << "line " << i;
    ASSERT_FALSE(layout.lines[i].pieces.empty()) << "line " << i;
    EXPECT_NEAR(layout.lines[i].pieces.front().x, c.lineX[i], 1e-4f) << "line " << i;
    const PlacedLine& l = layout.lines[i];
    EXPECT_LE(l.pieces.front().x + l.width, c.box.x + 1e-3f) << "line " << i << " leaves the box";
  }
}

// Size 10: 5 units a character, lines 12 apart.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TextLayoutTest,
    ::testing::Values(
        Case{"Left", "abc", {100, 20}, TextAlign::Left, {"abc"}, {0}, 1},
        Case{"Centre", "abc", {100, 20}, TextAlign::Center, {"abc"}, {42.5f}, 1},
        Case{"Right", "abc", {100, 20}, TextAlign::Right, {"abc"}, {85}, 1},
        Case{"WrapsAtTheSpaceThatOverflows", "aa bb cc", {30, 100}, TextAlign::Left, {"aa bb", "cc"}, {0, 0}, 1},
        // The space the line broke at is not part of either line, so right alignment stays flush.
        Case{"WrappedLinesAlignWithoutTheBreakingSpace",
             "aa bb cc",
             {30, 100},
             TextAlign::Right,
             {"aa bb", "cc"},
             {5, 20},
             1},
        Case{"ExactFitDoesNotWrap", "aa bb", {25, 100}, TextAlign::Left, {"aa bb"}, {0}, 1},
        Case{"LongWordShrinksTheText", "abcdefghij", {20, 100}, TextAlign::Center, {"abcdefghij"}, {0}, 0.4f},
        Case{"LongWordGetsALineOfItsOwn",
             "a abcdefghij b",
             {20, 100},
             TextAlign::Left,
             {"a", "abcdefghij", "b"},
             {0, 0, 0},
             0.4f},
        Case{"LineBreaksKeepIndentation", "a\n  b", {100, 100}, TextAlign::Left, {"a", "  b"}, {0, 0}, 1},
        Case{"TooManyLinesShrinkToTheHeight",
             "a\nb\nc\nd\ne",
             {100, 30},
             TextAlign::Left,
             {"a", "b", "c", "d", "e"},
             {0, 0, 0, 0, 0},
             0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, BlockIsCentredVerticallyAndEndsAfterTheLastCharacter) {
  FakeMetrics fonts;
  const TextLayout one = LayOutText({Plain("abc")}, {100, 20}, TextAlign::Left, fonts);
  ASSERT_EQ(one.lines.size(), 1u);
  EXPECT_FLOAT_EQ(one.lines[0].top, 4.f);
  EXPECT_FLOAT_EQ(one.end.x, 15.f);
  EXPECT_FLOAT_EQ(one.end.y, 10.f);

  const TextLayout two = LayOutText({Plain("ab\ncd")}, {100, 100}, TextAlign::Left, fonts);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_FLOAT_EQ(two.lines[0].top, 38.f);
  EXPECT_FLOAT_EQ(two.lines[1].top, 50.f);
  EXPECT_FLOAT_EQ(two.end.y, 56.f);
}

TEST(TextLayoutTest, EmptyTextStillPlacesTheCaret) {
  FakeMetrics fonts;
  // No runs at all: the middle of the box at the alignment's side.
  const TextLayout none = LayOutText({}, {100, 40}, TextAlign::Right, fonts);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_FLOAT_EQ(none.end.x, 100.f);
  EXPECT_FLOAT_EQ(none.end.y, 20.f);

  // An empty run (an input field being typed into) is one empty line of the run's height.
  const TextLayout empty = LayOutText({Plain("")}, {100, 40}, TextAlign::Center, fonts);
  ASSERT_EQ(empty.lines.size(), 1u);
  EXPECT_TRUE(empty.lines[0].pieces.empty());
  EXPECT_FLOAT_EQ(empty.lines[0].height, 12.f);
  EXPECT_FLOAT_EQ(empty.end.x, 50.f);
  EXPECT_FLOAT_EQ(empty.end.y, 20.f);

  // A trailing space counts: the caret goes after it.
  const TextLayout spaced = LayOutText({Plain("ab ")}, {100, 40}, TextAlign::Left, fonts);
  EXPECT_FLOAT_EQ(spaced.end.x, 15.f);
}

TEST(TextLayoutTest, MixedStylesShareABaselineAndKeepTheirOwnWidths) {
  FakeMetrics fonts;
  std::vector<TextRun> runs{Plain("ab "), TextRun{"CD", Color::white(), 20.f, true}, Plain(" ef")};
  const TextLayout layout = LayOutText(runs, {200, 100}, TextAlign::Left, fonts);
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& pieces = layout.lines[0].pieces;
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, "ab ");
  EXPECT_EQ(pieces[1].text, "CD");
  EXPECT_EQ(pieces[1].run, 1u);
  EXPECT_FLOAT_EQ(pieces[1].x, 15.f);
  EXPECT_FLOAT_EQ(pieces[2].x, 15.f + 30.f);
  // The line is as tall as its biggest run; the small runs sit lower so the baselines meet.
  EXPECT_FLOAT_EQ(layout.lines[0].height, 24.f);
  EXPECT_FLOAT_EQ(pieces[0].top + 8.f, pieces[1].top + 16.f);
}

TEST(TextLayoutTest, WithoutAFontNothingIsLaidOut) {
  FakeMetrics fonts;
  fonts.haveFont = false;
  const TextLayout layout = LayOutText({Plain("abc")}, {100, 20}, TextAlign::Left, fonts);
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_FLOAT_EQ(layout.end.y, 10.f);
}

}  // namespace
}  // namespace platform::detail
