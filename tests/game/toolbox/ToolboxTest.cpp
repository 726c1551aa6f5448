// The general toolbox: vectors, texts, enums, arrays, JSON arrays, textures, renderers, rects, object lookups and
// the two UI widgets.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/toolbox/ExtensionMethods.h"
#include "game/toolbox/JsonArrayWrapper.h"
#include "game/toolbox/QVEnumExtensions.h"
#include "game/toolbox/QVTransformExtensions.h"
#include "game/toolbox/QvArrayExtensions.h"
#include "game/toolbox/QvFloatExtensions.h"
#include "game/toolbox/QvIntegerExtensions.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "game/toolbox/QvRectTransformExtensions.h"
#include "game/toolbox/QvRendererExtensions.h"
#include "game/toolbox/QvSpriteExtensions.h"
#include "game/toolbox/QvStringExtensions.h"
#include "game/toolbox/QvTexture2DExtensions.h"
#include "game/toolbox/RegisterGameToolboxTypes.h"
#include "game/toolbox/UiGear.h"
#include "game/toolbox/UiJoystick.h"
#include "game/toolbox/UtilsEase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/tween/TweenUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/CultureInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/RenderTexture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/UiInput.h"
#include "tests/support/TestSupport.h"

namespace Qorvin::test {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// Checks the toolbox helpers group by group: pure functions through tables of inputs and expected
// results, and helpers on scene objects through small trees built in each test. Plain TESTs run
// without an engine, while ToolboxLog adds one together with the captured log. ToolboxScene also
// registers the component types that JSON scenes name, and ToolboxWidgets fixes the screen size
// for touch input. The log gathers lines over a whole test, so it is cleared wherever only the
// next call's messages should count.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// ---- Vectors

TEST(ToolboxVectors, SetOneComponentAndRoundHalvesToEven) {
  // `v` is const, so each setter must hand back a changed copy and the next one starts from 1, 2,
  // 3 again.
  const Vector3 v{1.f, 2.f, 3.f};
  EXPECT_EQ(ExtensionMethods::SetX(v, 9.f), Vector3(9.f, 2.f, 3.f));
  EXPECT_EQ(ExtensionMethods::SetY(v, 9.f), Vector3(1.f, 9.f, 3.f));
  EXPECT_EQ(ExtensionMethods::SetZ(v, 9.f), Vector3(1.f, 2.f, 9.f));

  struct Case {
    Vector3 in;
    int places;
    Vector3 out;
  };
  // 0.25 and 0.75 are exact in binary and thus real halves at one place, going to 0.2 and 0.8.
  // 0.125 at one place is no half and simply drops to 0.1.
  for (const Case& c : {
           Case{{1.234f, -1.236f, 5.f}, 2, {1.23f, -1.24f, 5.f}},
           Case{{0.5f, 1.5f, 2.5f}, 0, {0.f, 2.f, 2.f}},  // halves go to the even neighbour
           Case{{-0.5f, -1.5f, -2.5f}, 0, {0.f, -2.f, -2.f}},
           Case{{0.25f, 0.75f, 0.125f}, 1, {0.2f, 0.8f, 0.1f}},
       }) {
    SCOPED_TRACE(c.places);
    ExpectNear(ExtensionMethods::Round(c.in, c.places), c.out);
  }
  // Without a count two places are kept: 0.125 is 12.5 hundredths and goes to the even 12, 0.375
  // is 37.5 and goes to 38.
  ExpectNear(ExtensionMethods::Round({0.125f, 0.375f, 3.14159f}), {0.12f, 0.38f, 3.14f});
}

// ---- Text similarity

class ToolboxLog : public platform::test::EngineTest {};

TEST_F(ToolboxLog, SetWordNormalDropsArticlesSignsQuotesAndSpaces) {
  // "the" is taken out wherever its letters stand, not only as a word, which turns "other" into
  // "or". The literals with \x escapes are split because an escape takes in every hex digit after
  // it, and letters such as C, B or c would be read as part of the byte.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"The Cat", "cat"},
      {"other", "or"},
      {"Rock & Roll", "rockroll"},
      {"Half-Life", "halflife"},
      {"\"Big\" Bang", "bigbang"},
      {"THE THE", ""},
      {"ththee", "the"},  // one pass: what a removal joins up is kept
      {"", ""},
      {"\xC3\x89"
       "COLE \xC5\x92UVRE",
       "\xC3\xA9"
       "cole\xC5\x93uvre"},  // accented capitals too: ÉCOLE ŒUVRE
      {"A\xFF"
       "B",
       "a\xFF"
       "b"},  // a byte that is not UTF-8 is kept
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExtensionMethods::SetWordNormal(in), out) << in;
}

TEST_F(ToolboxLog, PourcentageWordSameScoresOnTheSecondTextsLength) {
  struct Case {
    const char *a, *b;
    int score;
  };
  // The score is 100 - distance * 100 / length, with the length of the second text after
  // normalising and a division that drops the fraction: 300 / 7 is 42, hence 58. Swapping the
  // texts can therefore change the score. A text that normalises to empty gives 0.
  for (const Case& c : {
           Case{"The Cat", "cat", 100}, Case{"cat", "cut", 67},            // 100 - 100 / 3
           Case{"kitten", "sitting", 58},                                  // distance 3 over 7
           Case{"sitting", "kitten", 50},                                  // distance 3 over 6
           Case{"abcdef", "ab", -100},                                     // distance 4 over 2: below zero
           Case{"cat", "", 0}, Case{"", "cat", 0}, Case{"the", "cat", 0},  // normalises to empty
           Case{"caf\xC3\xA9", "cafe", 75},                                // the accented letter is one letter
           Case{"CAF\xC3\x89", "caf\xC3\xA9", 100},                        // and has its capital
       }) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(ExtensionMethods::PourcentageWordSame(c.a, c.b), c.score);
  }
  log.Clear();
  ExtensionMethods::PourcentageWordSame("The Cat", "Cat");
  // The message shows the normalised texts, not the ones passed in, and is logged at error level
  // even for a perfect match.
  EXPECT_EQ(log.texts(platform::LogLevel::Error), std::vector<std::string>{"text 1 : cat // text 2 : cat"});
}

TEST_F(ToolboxLog, CheckWordPerWordsTriesTheWholeThenEachPiece) {
  struct Case {
    const char *txt2, *wordToCut;
    int accepted, score;
  };
  // Pieces are scored over the length of txt2: "zz" is one change away from "zzz", 100 - 100 / 3 =
  // 67, and "a" is three changes away, 0. With 80 asked for neither is accepted, so the piece that
  // comes last decides: 0 for "zz a", 67 for "a zz".
  for (const Case& c : {
           Case{"cat", "The Cat", 90, 100},          // the whole matches
           Case{"spawn", "buffalo spawn", 90, 100},  // the second piece
           Case{"blue", "red,blue", 90, 100},        // commas cut too
           Case{"zzz", "zz a", 80, 0},               // no piece reaches: the last piece's score, not the best
           Case{"zzz", "a zz", 80, 67}, Case{"zzz", "zz,", 80, 0},  // the empty piece after the comma is last
       }) {
    SCOPED_TRACE(std::string(c.txt2) + " in " + c.wordToCut);
    EXPECT_EQ(ExtensionMethods::CheckWordPerWords(c.txt2, c.wordToCut, c.accepted), c.score);
  }
  log.Clear();
  ExtensionMethods::CheckWordPerWords("cat", "cat", 50);
  EXPECT_TRUE(log.Contains("Same : 100"));
}

// ---- Transforms

TEST_F(ToolboxLog, ResetTransformsLocalOrWorldBothWays) {
  using Reset = platform::Transform& (*)(platform::Transform&);
  // Two classes offer the same pair of resets; going through function pointers puts both under the
  // same checks.
  struct Case {
    const char* name;
    Reset local, world;
  };
  for (const Case& c :
       {Case{"ExtensionMethods", &ExtensionMethods::ResetLocalTransform, &ExtensionMethods::ResetWorldTransform},
        Case{"QVTransformExtensions", &QVTransformExtensions::ResetLocalTransform,
             &QVTransformExtensions::ResetWorldTransform}}) {
    SCOPED_TRACE(c.name);
    GameObject& parent = engine->CreateObject("Parent");
    // Moved, turned and scaled, so that a local and a world reset end in different places. Under
    // an untouched parent the two could not be told apart.
    parent.transform().SetPosition({10.f, 0.f, 0.f});
    parent.transform().SetEulerAngles({0.f, 90.f, 0.f});
    parent.transform().SetLocalScale({2.f, 2.f, 2.f});
    GameObject& child = engine->CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    // Takes the child away from every value a reset should produce. It runs before each reset, or
    // the second would start from the result of the first.
    const auto scramble = [&] {
      child.transform().SetLocalPosition({1.f, 2.f, 3.f});
      child.transform().SetLocalEulerAngles({10.f, 20.f, 30.f});
      child.transform().SetLocalScale({3.f, 3.f, 3.f});
    };

    scramble();
    EXPECT_EQ(&c.local(child.transform()), &child.transform());
    ExpectNear(child.transform().localPosition(), platform::Vec3::zero);
    EXPECT_NEAR(platform::Quat::Angle(child.transform().localRotation(), platform::Quat::identity), 0.f, 1e-3f);
    ExpectNear(child.transform().localScale(), platform::Vec3::one);
    // With a local position of zero the child stands where its parent does.
    ExpectNear(child.transform().position(), {10.f, 0.f, 0.f});

    scramble();
    EXPECT_EQ(&c.world(child.transform()), &child.transform());
    // The world pose is worked out through the parent's turn and scale, hence the wider tolerances
    // here and on the angle.
    ExpectNear(child.transform().position(), platform::Vec3::zero, 1e-4f);
    EXPECT_NEAR(platform::Quat::Angle(child.transform().rotation(), platform::Quat::identity), 0.f, 1e-2f);
    // Even the world reset sets the local scale to one, so under this parent the child still
    // appears at twice its size.
    ExpectNear(child.transform().localScale(), platform::Vec3::one);
  }
}

// ---- Random draws

TEST(ToolboxRandom, RandomVectorStaysInTheUnitCube) {
  bool differ = false;
  for (int i = 0; i < 200; ++i) {
    // The values passed in have no part in the result: 50 goes in, yet each component stays
    // between 0 and 1.
    const Vector3 v = ExtensionMethods::Random(Vector3(50.f));
    for (float c : {v.x, v.y, v.z}) {
      EXPECT_GE(c, 0.f);
      EXPECT_LE(c, 1.f);
    }
    differ = differ || v.x != v.y || v.y != v.z;
  }
  EXPECT_TRUE(differ) << "the three components are drawn apart";
}

// Each of the six orders of three elements comes up about as often as the others: a shuffle that draws below n
// rather than below n - 1 + 1, or from the whole list each time, is visibly skewed.
template <class Shuffle>
void ExpectUniformOverThree(Shuffle shuffle) {
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < 6000; ++i) {
    // A new list in the same order each round. Shuffling the previous result again would mix the
    // rounds together and could hide a skew.
    std::vector<int> list{0, 1, 2};
    shuffle(list);
    ++counts[list];
  }
  // An order that never came up has no entry in the map, so the loop below would not notice that
  // it is missing.
  EXPECT_EQ(counts.size(), 6u);
  // 6000 shuffles over 6 orders give 1000 each. The standard deviation is about 29, so 150 lies
  // more than five of them away and chance alone hardly ever fails this.
  for (const auto& [order, n] : counts) EXPECT_NEAR(n, 1000, 150) << order[0] << order[1] << order[2];
}

TEST(ToolboxRandom, ShufflesArePermutationsDrawnUniformly) {
  ExpectUniformOverThree([](std::vector<int>& l) { ExtensionMethods::Shuffle(l); });
  ExpectUniformOverThree([](std::vector<int>& l) { QvArrayExtensions::RandomSelf(l); });

  std::vector<int> empty, one{7};
  // Lists with nothing to exchange must come through unchanged.
  ExtensionMethods::Shuffle(empty);
  ExtensionMethods::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{7});

  const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> copy = QvArrayExtensions::Random(source);
  EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "Random shuffles a copy";
  // Once sorted, the copy equals the source only if no element was lost or doubled on the way.
  std::sort(copy.begin(), copy.end());
  EXPECT_EQ(copy, source);
  std::vector<int> self = source;
  // Hands back the very list it was given, so calls can be chained.
  EXPECT_EQ(&QvArrayExtensions::RandomSelf(self), &self);
}

// ---- Enumerations

enum class Flags { None = 0, A = 1, B = 2, AB = 3, C = 4, Negative = -1 };
// Declared out of order, and with an alias, on purpose.
constexpr auto EnumNames(Flags) {
  // Seven names for six values, as "First" stands for A again. The parameter only selects this
  // overload by its type; its value is not used.
  return std::to_array<platform::EnumName<Flags>>({{Flags::C, "C"},
                                                   {Flags::Negative, "Negative"},
                                                   {Flags::A, "A"},
                                                   {Flags::None, "None"},
                                                   {Flags::AB, "AB"},
                                                   {Flags::B, "B"},
                                                   {Flags::A, "First"}});
}

enum class Nameless { Zero };
// An empty table, although the enumeration itself has a value. The helpers know only the values
// listed in such a table.
constexpr std::array<platform::EnumName<Nameless>, 0> EnumNames(Nameless) { return {}; }

TEST(ToolboxEnums, AllItemsInValueOrderAndSelectedBits) {
  using V = std::vector<Flags>;
  // Negative is -1, which is the largest number when read as unsigned, so it comes last. A appears
  // once despite its two names.
  const V all{Flags::None, Flags::A, Flags::B, Flags::AB, Flags::C, Flags::Negative};
  EXPECT_EQ(QVEnumExtensions::GetAllItems<Flags>(), all) << "ascending as unsigned, each value once";
  // The argument only supplies the type: passing C still lists every value.
  EXPECT_EQ(QVEnumExtensions::GetAllItems(Flags::C), all);

  struct Case {
    Flags value;
    V selected;
  };
  // An item is selected when all of its bits are set in the value. None has no bits and is
  // therefore always selected; 3 contains 1, 2 and 3, while 4 contains none of those.
  for (const Case& c : {
           Case{Flags::None, {Flags::None}}, Case{Flags::A, {Flags::None, Flags::A}},
           Case{Flags::AB, {Flags::None, Flags::A, Flags::B, Flags::AB}}, Case{Flags::C, {Flags::None, Flags::C}},
           Case{Flags::Negative, all},  // every bit set
       }) {
    SCOPED_TRACE(static_cast<int>(c.value));
    EXPECT_EQ(QVEnumExtensions::GetAllSelectedItems(c.value), c.selected);
  }

  std::map<Flags, int> drawn;
  // 1200 draws over six values give about 200 each. Drawing from the seven names instead would
  // bring A up about 343 times, well outside the 70 allowed.
  for (int i = 0; i < 1200; ++i) ++drawn[ExtensionMethods::RandomEnumValue<Flags>()];
  EXPECT_EQ(drawn.size(), all.size());
  for (const auto& [value, n] : drawn) EXPECT_NEAR(n, 200, 70) << static_cast<int>(value);

  EXPECT_TRUE(QVEnumExtensions::GetAllItems<Nameless>().empty());
  // With no listed value to choose from, the result is the enumeration's zero value.
  EXPECT_EQ(ExtensionMethods::RandomEnumValue<Nameless>(), Nameless::Zero) << "nothing to draw from";
}

// ---- Arrays

class Switchable : public platform::Component {};

TEST_F(ToolboxLog, RemoveAtAndRemoveDisable) {
  const std::vector<int> v{10, 20, 30};
  struct Case {
    int index;
    std::vector<int> out;
  };
  // An index outside the list, here -1 and 3, gives back all the elements. The source is const, so
  // the result is a separate list.
  for (const Case& c :
       {Case{0, {20, 30}}, Case{1, {10, 30}}, Case{2, {10, 20}}, Case{-1, {10, 20, 30}}, Case{3, {10, 20, 30}}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(QvArrayExtensions::RemoveAt(v, c.index), c.out);
  }
  EXPECT_TRUE(QvArrayExtensions::RemoveAt(std::vector<int>{}, 0).empty());

  GameObject& o = engine->CreateObject("Holder");
  Switchable* on = o.AddComponent<Switchable>();
  Switchable* off = o.AddComponent<Switchable>();
  Switchable* alsoOn = o.AddComponent<Switchable>();
  off->SetEnabled(false);
  // Drops the disabled component and the null entry, and keeps the others in their order.
  EXPECT_EQ(QvArrayExtensions::RemoveDisable(std::vector<Switchable*>{on, off, nullptr, alsoOn}),
            (std::vector<Switchable*>{on, alsoOn}));
}

// ---- JSON arrays

struct Entry {
  std::string name;
  int count = 0;
  // Compares member by member, which lets whole lists of entries be compared in one expectation.
  bool operator==(const Entry&) const = default;
  // Serves reading and writing alike. A member left out here would not survive the round trip
  // through text.
  void Fields(platform::FieldVisitor& v) {
    v("name", name);
    v("count", count);
  }
};

TEST_F(ToolboxLog, JsonArraysReadAndWriteBare) {
  // Spaces between the elements are accepted when reading, but none are written.
  EXPECT_EQ(JsonArrayWrapper::FromJson<int>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(JsonArrayWrapper::ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]");
  EXPECT_EQ(JsonArrayWrapper::ToJson(std::vector<int>{}), "[]");
  EXPECT_EQ(JsonArrayWrapper::ToJson(std::vector<std::string>{"a\"b"}), R"(["a\"b"])");

  const std::vector<Entry> entries{{"Ghost", 2}, {"Rock", 0}};
  // The text must be a bare array with no object around it, so its first and last characters are
  // checked before it is read back.
  const std::string text = JsonArrayWrapper::ToJson(entries);
  EXPECT_EQ(text.front(), '[');
  EXPECT_EQ(text.back(), ']');
  EXPECT_EQ(JsonArrayWrapper::FromJson<Entry>(text), entries);
  // An empty array is a valid text: no entries and no error, unlike the texts below.
  EXPECT_TRUE(JsonArrayWrapper::FromJson<Entry>("[]").empty());
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());

  // In turn: no text, an array left open, an object in place of an array, and an element of the
  // wrong type. The open array gives nothing at all, not the 1 and 2 already read.
  for (const char* bad : {"", "[1, 2", "{\"a\": 1}", "[\"text\"]"}) {
    SCOPED_TRACE(bad);
    // Cleared for each text, or the first one's error would satisfy the check for all that follow.
    log.Clear();
    EXPECT_TRUE(JsonArrayWrapper::FromJson<int>(bad).empty());
    EXPECT_FALSE(log.texts(platform::LogLevel::Error).empty());
  }
}

// ---- Numbers as text

TEST(ToolboxNumbers, ClockTextOfSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut, not rounded: 125.7 s is 2 min 5.7 s and shows "02:05". Minutes run on past
  // 99 with no hours part, so 1e7 s becomes 166666 min and 40 s. NaN reads as zero.
  for (const Case& c : {Case{125.7f, "02:05"}, Case{0.f, "00:00"}, Case{59.99f, "00:59"}, Case{60.f, "01:00"},
                        Case{5999.f, "99:59"}, Case{6000.f, "100:00"}, Case{1e7f, "166666:40"}, Case{NAN, "00:00"},
                        Case{-65.3f, "-01:-05"}}) {  // each part keeps its own sign
    EXPECT_EQ(QvFloatExtensions::ToStringTime(c.seconds), c.text) << c.seconds;
  }
}

TEST(ToolboxNumbers, ShortScoresWriteTheirDigitsLikeTheNumberFormatter) {
  struct Case {
    double score;
    const char* text;
  };
  // A half goes away from zero here, so 0.25 becomes "0.3", while rounding a vector to one place
  // takes the same 0.25 to 0.2.
  for (const Case& c : {
           Case{0.25, "0.3"}, Case{-0.25, "-0.3"}, Case{1.25, "1.3"},  // a half rounds away from zero
           Case{-100000, "-100000"},                                   // plain digits, not 1E+05
           Case{-1e15, "-1E+15"},                                      // too long for plain digits
       }) {
    EXPECT_EQ(ExtensionMethods::ConvertFloat(c.score), c.text) << c.score;
  }
}

TEST(ToolboxNumbers, OrdinalSuffixesAndGroupedDisplay) {
  // The last digit picks the suffix, except that endings in 11, 12 and 13 take "th", also in 111
  // or 1013. The sign plays no part in the choice.
  const std::vector<std::pair<int, std::string>> ordinals = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},       {4, "4th"},   {0, "0th"},   {11, "11th"},
      {12, "12th"},   {13, "13th"},   {21, "21st"},     {22, "22nd"}, {23, "23rd"}, {101, "101st"},
      {111, "111th"}, {112, "112th"}, {1013, "1013th"}, {-1, "-1st"},
  };
  for (const auto& [n, text] : ordinals) EXPECT_EQ(QvIntegerExtensions::ToStringWithSuffix(n), text);

  // INT_MIN is the edge case: its magnitude does not fit into an int, so the text cannot be made
  // by negating the number first.
  const std::vector<std::pair<int, std::string>> shown = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}, {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& [n, text] : shown) EXPECT_EQ(QvIntegerExtensions::ToDisplay(n), text);
  EXPECT_EQ(QvIntegerExtensions::ci().name(), "en-us");
  EXPECT_EQ(&QvIntegerExtensions::ci(), &QvIntegerExtensions::ci()) << "made once and kept";
}

TEST_F(ToolboxLog, AnUnknownCultureWritesInvariantWithAnError) {
  // An unknown name does not stop the formatting: the number still gets its comma groups and its
  // one decimal. Making the culture and using it log one error between them.
  const platform::CultureInfo unknown("xx-yy");
  EXPECT_EQ(platform::NumberFormat::ToString(1234.5, "N1", unknown), "1,234.5");
  EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u);
  log.Clear();
  // Names are lowered, so capitals still lead to a known culture and nothing is logged.
  const platform::CultureInfo upper("EN-US");
  EXPECT_EQ(upper.name(), "en-us");
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

// ---- Texts

TEST(ToolboxStrings, ColoursCapitalsSpacesAndCases) {
  struct ColorCase {
    const char* text;
    Color color;
  };
  // Six digits leave the colour opaque and eight carry the alpha, 0x80 being 128 / 255. Text that
  // is neither a valid code nor a known name gives the clear colour.
  for (const ColorCase& c :
       {ColorCase{"#FF0000", Color::red()}, ColorCase{"red", Color::red()},
        ColorCase{"#00FF0080", {0.f, 1.f, 0.f, 128.f / 255.f}}, ColorCase{"nonsense", Color::clear()},
        ColorCase{"#GG0000", Color::clear()}, ColorCase{"", Color::clear()}}) {
    SCOPED_TRACE(c.text);
    const Color got = QvStringExtensions::ToColor(c.text);
    EXPECT_NEAR(got.r, c.color.r, 1e-6f);
    EXPECT_NEAR(got.g, c.color.g, 1e-6f);
    EXPECT_NEAR(got.b, c.color.b, 1e-6f);
    EXPECT_NEAR(got.a, c.color.a, 1e-6f);
  }

  struct TextCase {
    std::function<std::string(std::string_view)> op;
    const char *in, *out;
  };
  const auto capitalize = &QvStringExtensions::ToCapitalize;
  const auto spaces = &QvStringExtensions::AddSpacesToSentence;
  const auto camel = &QvStringExtensions::ToCamelCase;
  const auto sentence = &QvStringExtensions::EnumToString;
  // A space goes in only where a capital follows a small letter, so "ABC" stays whole and "aBC"
  // becomes "a BC". Camel case lowers the first letter, raises the first letter of each later word
  // and drops the spaces. The sentence form splits the same way and then lowers all but the first
  // letter.
  for (const TextCase& c : {
           TextCase{capitalize, "hello World", "Hello World"},
           TextCase{capitalize, "", ""},
           TextCase{capitalize, "1st", "1st"},
           TextCase{spaces, "BuffaloSpawn", "Buffalo Spawn"},
           TextCase{spaces, "helloWorldAgain", "hello World Again"},
           TextCase{spaces, "ABC", "ABC"},
           TextCase{spaces, "aBC", "a BC"},
           TextCase{spaces, "aAbB", "a Ab B"},
           TextCase{camel, "Buffalo spawn", "buffaloSpawn"},
           TextCase{camel, "BuffaloSpawn", "buffaloSpawn"},
           TextCase{camel, "ghost", "ghost"},
           TextCase{camel, "a  b", "aB"},  // the empty word between two spaces adds nothing
           TextCase{camel, " ", ""},
           TextCase{camel, "", ""},
           TextCase{sentence, "BuffaloSpawn", "Buffalo spawn"},
           TextCase{sentence, "Ghost", "Ghost"},
           TextCase{sentence, "", ""},
           // Accented letters change case too (école, élan vital, ÉtatFinal).
           TextCase{capitalize,
                    "\xC3\xA9"
                    "cole",
                    "\xC3\x89"
                    "cole"},
           TextCase{camel, "\xC3\xA9lan vital", "\xC3\xA9lanVital"},
           TextCase{camel, "\xC3\x89lan \xC3\xA9t\xC3\xA9", "\xC3\xA9lan\xC3\x89t\xC3\xA9"},
           TextCase{sentence, "\xC3\x89tatFinal", "\xC3\x89tat final"},
       }) {
    EXPECT_EQ(c.op(c.in), c.out) << c.in;
  }
}

// ---- Easing

TEST(ToolboxEase, CurvesStartAtZeroEndAtOneAndMeetInTheMiddle) {
  struct Case {
    const char* name;
    float (*f)(float);
    float quarter, half, threeQuarters;
  };
  // The Out curves mirror the In curves, for example OutQuad(0.25) = 1 - 0.75 * 0.75 = 0.4375. The
  // InOut curves join a half-size copy of each. All these values are sums of powers of two and so
  // exact in a float, which allows the narrow tolerance.
  const std::vector<Case> cases = {
      {"InQuad", &UtilsEase::InQuad, 0.0625f, 0.25f, 0.5625f},
      {"OutQuad", &UtilsEase::OutQuad, 0.4375f, 0.75f, 0.9375f},
      {"InOutQuad", &UtilsEase::InOutQuad, 0.125f, 0.5f, 0.875f},
      {"InCubic", &UtilsEase::InCubic, 0.015625f, 0.125f, 0.421875f},
      {"OutCubic", &UtilsEase::OutCubic, 0.578125f, 0.875f, 0.984375f},
      {"InOutCubic", &UtilsEase::InOutCubic, 0.0625f, 0.5f, 0.9375f},
      {"InQuart", &UtilsEase::InQuart, 0.00390625f, 0.0625f, 0.31640625f},
      {"OutQuart", &UtilsEase::OutQuart, 0.68359375f, 0.9375f, 0.99609375f},
      {"InOutQuart", &UtilsEase::InOutQuart, 0.03125f, 0.5f, 0.96875f},
      {"InQuint", &UtilsEase::InQuint, 0.0009765625f, 0.03125f, 0.2373046875f},
      {"OutQuint", &UtilsEase::OutQuint, 0.7626953125f, 0.96875f, 0.9990234375f},
      {"InOutQuint", &UtilsEase::InOutQuint, 0.015625f, 0.5f, 0.984375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.f(0.f), 0.f, 1e-6f);
    EXPECT_NEAR(c.f(1.f), 1.f, 1e-6f);
    EXPECT_NEAR(c.f(0.25f), c.quarter, 1e-6f);
    EXPECT_NEAR(c.f(0.5f), c.half, 1e-6f);
    EXPECT_NEAR(c.f(0.75f), c.threeQuarters, 1e-6f);
    // The steepest curve here is InOutQuint with a slope of 5, which changes by about 0.0005 over
    // this step. The tolerance of 0.002 lets that pass but still catches halves that do not join.
    EXPECT_NEAR(c.f(0.4999f), c.f(0.5f), 2e-3f) << "no jump where the halves meet";
  }
}

// ---- Scene objects, renderers, rects

class ToolboxScene : public platform::test::EngineTest {
 protected:
  // Has to run before any scene is built from JSON, as the "type" texts there are looked up among
  // the registered names.
  ToolboxScene() {
    platform::RegisterUiTypes();
    RegisterGameToolboxTypes();
  }

  GameObject& Build(const std::string& json) {
    GameObject* o = engine->InstantiateJson(json, "toolbox");
    EXPECT_NE(o, nullptr) << json;
    return *o;
  }

  // Siblings stand in the order of the calls, and the depth-first results expected below rest on
  // that order.
  GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& o = engine->CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    return o;
  }
};

// Has no state of its own, so the tests tell one probe from another by its address.
class Probe : public platform::Component {};

TEST_F(ToolboxScene, RecursiveLookupsGoDepthFirstAndWarn) {
  // Root
  //   A
  //     X (a)
  //       X (a2)
  //   X (b)
  //   Door_1, Door_2
  GameObject& root = engine->CreateObject("Root");
  GameObject& a = Child(root, "A");
  GameObject& xa = Child(a, "X");
  // Not kept in a variable: it is there only to show that the search for all matches does not go
  // on below one.
  Child(xa, "X");
  GameObject& xb = Child(root, "X");
  GameObject& door1 = Child(root, "Door_1");
  Child(root, "Door_2");

  EXPECT_EQ(QvObjectExtensions::GetChildObjectByNameRec(root, "X"), &xa) << "A's subtree before the later sibling";
  EXPECT_EQ(QvObjectExtensions::GetChildObjectByName(root, "X"), &xb) << "direct children only";
  EXPECT_EQ(QvObjectExtensions::GetChildObjectsByNameRec(root, "X"), (std::vector<GameObject*>{&xa, &xb}))
      << "nothing below a match";
  EXPECT_EQ(QvObjectExtensions::GetChildObjectByNameStart(root, "Door"), &door1);
  // Lookups that succeed leave the log empty; only a failed one writes to it.
  EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty());
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());

  EXPECT_EQ(QvObjectExtensions::GetChildObjectByNameRec(root, "Nope"), nullptr);
  EXPECT_EQ(QvObjectExtensions::GetChildObjectByNameStart(root, "oor"), nullptr) << "a start, not a part";
  // Looking up one object warns when nothing is found, while the lookup of all matches logs an
  // error with the same words.
  EXPECT_EQ(log.texts(platform::LogLevel::Warning),
            (std::vector<std::string>{"Root do not have object Nope", "Root do not have object oor"}));
  EXPECT_TRUE(QvObjectExtensions::GetChildObjectsByNameRec(root, "Nope").empty());
  EXPECT_EQ(log.texts(platform::LogLevel::Error), std::vector<std::string>{"Root do not have object Nope"});
  log.Clear();
  // The last argument turns off the message, for the warnings and the error alike.
  QvObjectExtensions::GetChildObjectByNameRec(root, "Nope", false);
  QvObjectExtensions::GetChildObjectsByNameRec(root, "Nope", false);
  QvObjectExtensions::GetChildObjectByNameStart(root, "Nope", false);
  EXPECT_TRUE(log.lines().empty()) << "quiet without assert";
}

TEST_F(ToolboxScene, NameLookupsKeepToTheirScope) {
  // Root
  //   Box
  //     Door_Deep
  //     Key (deep)
  //   Door_A, Door_B, Key
  GameObject& root = engine->CreateObject("Root");
  // Made first, so a depth-first walk enters it before it reaches the other children of the root.
  // Its contents have names that would match, which exposes a lookup that goes too deep.
  GameObject& box = Child(root, "Box");
  GameObject& deepDoor = Child(box, "Door_Deep");
  GameObject& deepKey = Child(box, "Key");
  GameObject& doorA = Child(root, "Door_A");
  Child(root, "Door_B");
  GameObject& key = Child(root, "Key");

  using Lookup = GameObject* (*)(const GameObject&, std::string_view, bool);
  // A function pointer carries no default argument, so calls through `lookup` must pass the last
  // parameter themselves.
  const Lookup byName = &QvObjectExtensions::GetChildObjectByName;
  const Lookup rec = &QvObjectExtensions::GetChildObjectByNameRec;
  const Lookup start = &QvObjectExtensions::GetChildObjectByNameStart;
  struct Case {
    const char* what;
    Lookup lookup;
    const char* n;
    GameObject* found;
  };
  for (const Case& c : {
           Case{"direct child before the deeper one", byName, "Key", &key},
           Case{"exact, not a start", byName, "Door", nullptr},
           Case{"the box's subtree before the later sibling", rec, "Key", &deepKey},
           Case{"a grandchild", rec, "Door_Deep", &deepDoor},
           Case{"first direct child with the start", start, "Door", &doorA},
           Case{"a grandchild is not a child", start, "Door_Deep", nullptr},
           Case{"every name starts with the empty text", start, "", &box},
       }) {
    EXPECT_EQ(c.lookup(root, c.n, false), c.found) << c.what;
  }
}

TEST_F(ToolboxScene, ComponentsBelowComeDepthFirstFromActiveObjectsOnly) {
  // Root (p)
  //   A (p, p)
  //     A1 (p)
  //   B (p)
  //   Off, switched off (p)
  //     Under (p)
  GameObject& root = engine->CreateObject("Root");
  GameObject& a = Child(root, "A");
  GameObject& a1 = Child(a, "A1");
  GameObject& b = Child(root, "B");
  GameObject& off = Child(root, "Off");
  GameObject& under = Child(off, "Under");
  root.AddComponent<Probe>();
  Probe* pa = a.AddComponent<Probe>();
  // A second one on the same object: both must be listed, in the order they were added and ahead
  // of those on its children.
  Probe* pa2 = a.AddComponent<Probe>();
  Probe* pa1 = a1.AddComponent<Probe>();
  Probe* pb = b.AddComponent<Probe>();
  off.AddComponent<Probe>();
  under.AddComponent<Probe>();
  // Also takes Under out of the results, though Under itself was never switched off.
  off.SetActive(false);

  // Depth first: A's subtree before B, where a level-by-level walk would put B before A1.
  EXPECT_EQ(QvObjectExtensions::GetComponentsInChildrenWithoutParent<Probe>(root),
            (std::vector<Probe*>{pa, pa2, pa1, pb}));
  // As every object has a transform, this list shows the walk itself: the root, Off and Under are
  // missing from it.
  EXPECT_EQ(QvObjectExtensions::GetComponentsInChildrenWithoutParent<platform::Transform>(root),
            (std::vector<platform::Transform*>{&a.transform(), &a1.transform(), &b.transform()}));
  // The object asked is the one left out, so A's own two probes are missing and only A1's is left.
  EXPECT_EQ(QvObjectExtensions::GetComponentsInChildrenWithoutParent<Probe>(a), (std::vector<Probe*>{pa1}));

  // With the root off nothing below it is active in the hierarchy, even though A and B have not
  // been switched off themselves.
  root.SetActive(false);
  EXPECT_TRUE(QvObjectExtensions::GetComponentsInChildrenWithoutParent<Probe>(root).empty());
  EXPECT_TRUE(QvObjectExtensions::GetComponentsInChildrenWithoutParent<platform::Transform>(root).empty());
}

TEST(ToolboxSequences, ForEachWalksInOrderAndHandsBackTheSource) {
  std::vector<int> values{3, 1, 2};
  std::vector<int> seen;
  // The address is compared below: the caller must get back its own list, not a copy.
  auto& back = ExtensionMethods::ForEach(values, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(&back, &values);
  EXPECT_EQ(seen, values);
  const std::vector<int> fixed{4, 5};
  seen.clear();
  // The inner call runs to its end before the outer one starts, so 4, 5 come before -4, -5. A
  // const source is accepted as well.
  ExtensionMethods::ForEach(ExtensionMethods::ForEach(fixed, [&](int v) { seen.push_back(v); }),
                            [&](int v) { seen.push_back(-v); });
  EXPECT_EQ(seen, (std::vector<int>{4, 5, -4, -5})) << "chained on the returned source";
}

TEST_F(ToolboxScene, ComponentAssertsWarnWithTheTypeName) {
  // The warnings print the name registered here, which differs from the name of the C++ class.
  platform::ComponentRegistry::Register<Probe>("ToolboxProbe");
  GameObject& root = engine->CreateObject("Root");
  GameObject& child = Child(root, "Child");
  Probe* below = child.AddComponent<Probe>();

  EXPECT_EQ(QvObjectExtensions::GetComponentInChildrenAssert<Probe>(root), below);
  EXPECT_EQ(QvObjectExtensions::GetComponentAssert<Probe>(child), below);
  EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty());
  // A probe exists on the child, but this lookup reads the object alone and the next one searches
  // upwards, so both come back empty and each logs one warning.
  EXPECT_EQ(QvObjectExtensions::GetComponentAssert<Probe>(root), nullptr);
  EXPECT_EQ(QvObjectExtensions::GetComponentInParentAssert<Probe>(root), nullptr);
  EXPECT_EQ(log.texts(platform::LogLevel::Warning),
            (std::vector<std::string>{"Root do not have object ToolboxProbe", "Root do not have object ToolboxProbe"}));

  // Added only after the failed lookups above, which needed a root without a probe.
  Probe* above = root.AddComponent<Probe>();
  EXPECT_EQ(QvObjectExtensions::GetComponentInParentAssert<Probe>(child), below) << "its own first";
  EXPECT_EQ(ExtensionMethods::GetComponentsInChildrenOnly<Probe>(root), std::vector<Probe*>{below})
      << "the root's own left out";
  // Switching the child off hides even its own component from the default lookup; passing true
  // brings it back.
  child.SetActive(false);
  log.Clear();
  EXPECT_EQ(QvObjectExtensions::GetComponentInChildrenAssert<Probe>(child), nullptr);
  EXPECT_EQ(log.texts(platform::LogLevel::Warning).size(), 1u);
  EXPECT_EQ(QvObjectExtensions::GetComponentInChildrenAssert<Probe>(child, true), below);
  EXPECT_EQ(QvObjectExtensions::GetComponentInParentAssert<Probe>(root), above);
}

TEST_F(ToolboxScene, AddedChildrenSitAtTheParentsOriginAndLayersReachEveryDescendant) {
  platform::ComponentRegistry::Register<Probe>("ToolboxProbe");
  GameObject& root = engine->CreateObject("Root");
  // Moved and scaled, so that keeping a world pose and sitting at the parent's origin lead to
  // different numbers.
  root.transform().SetPosition({5.f, 1.f, 0.f});
  root.transform().SetLocalScale({2.f, 2.f, 2.f});

  // The plain child keeps the world pose it was made with; the UI child below is placed at the parent's origin.
  GameObject& plain = QvObjectExtensions::AddChildObject(root, "Plain");
  EXPECT_EQ(plain.name(), "Plain");
  EXPECT_EQ(plain.parent(), &root);
  ExpectNear(plain.transform().position(), platform::Vec3::zero);
  // Keeping a world scale of 1 under a parent scaled by 2 takes a local scale of 0.5.
  ExpectNear(plain.transform().localScale(), Vector3(0.5f));

  Probe* probe = QvObjectExtensions::AddChildObject<Probe>(root);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->gameObject().name(), "ToolboxProbe") << "named after the type";
  EXPECT_EQ(QvObjectExtensions::AddChildObject<Probe>(root, "Named")->gameObject().name(), "Named");

  GameObject& ui = QvObjectExtensions::AddChildObjectRT(root, "Panel", 300.f, 40.f);
  auto* rect = ui.GetComponent<platform::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta(), Vector2(300.f, 40.f));
  EXPECT_EQ(ui.parent(), &root);
  // Local zero and scale one mean the panel follows its parent: it stands at (5, 1, 0) in the
  // world and is twice as large there.
  ExpectNear(ui.transform().localPosition(), platform::Vec3::zero);
  ExpectNear(ui.transform().localScale(), platform::Vec3::one);
  auto* image = QvObjectExtensions::AddChildObjectRT<platform::Image>(root);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->gameObject().name(), "Image");
  // The size a UI child gets when none is passed; its name comes from the component type, as with
  // the plain children.
  EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(100.f, 100.f));

  GameObject& off = Child(plain, "Off");
  GameObject& deep = Child(off, "Deep");
  // Switched off before the layers are set, because SetLayerRec has to reach inactive objects too,
  // unlike the walks that collect components.
  off.SetActive(false);
  QvObjectExtensions::SetLayerRec(root, 5);
  for (const GameObject* o : {&root, &plain, &off, &deep, &ui}) EXPECT_EQ(o->layer(), 5) << o->name();
}

TEST_F(ToolboxScene, RendererColoursStayOnTheirOwnRenderer) {
  auto shared = std::make_shared<platform::Material>(Color{0.2f, 0.4f, 0.6f, 0.5f});
  GameObject& root = engine->CreateObject("Root");
  auto* first = root.AddComponent<platform::MeshRenderer>();
  auto* second = Child(root, "Second").AddComponent<platform::MeshRenderer>();
  auto* bare = Child(root, "Bare").AddComponent<platform::MeshRenderer>();
  // Both renderers start with the very same material object, so a colour written straight into it
  // would show on both.
  first->SetSharedMaterial(shared);
  second->SetSharedMaterial(shared);

  EXPECT_FLOAT_EQ(QvRendererExtensions::GetOpacity(*first), 0.5f);
  // A renderer without a material reads as opacity 0, not as opaque.
  EXPECT_FLOAT_EQ(QvRendererExtensions::GetOpacity(*bare), 0.f) << "no material";
  // The change gives this renderer a material of its own, so from here on first->sharedMaterial()
  // is no longer `shared`.
  QvRendererExtensions::SetOpacity(*first, 0.1f);
  EXPECT_FLOAT_EQ(QvRendererExtensions::GetOpacity(*first), 0.1f);
  EXPECT_FLOAT_EQ(first->sharedMaterial()->color.r, 0.2f) << "colour kept";
  EXPECT_FLOAT_EQ(QvRendererExtensions::GetOpacity(*second), 0.5f) << "the shared material is untouched";
  QvRendererExtensions::SetColor(*second, Color::red());
  EXPECT_EQ(second->sharedMaterial()->color, Color::red());
  // Checked after both renderers were changed: neither write reached the material they had in
  // common.
  EXPECT_EQ(shared->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  // With no material both setters do nothing; in particular they must not create one.
  QvRendererExtensions::SetOpacity(*bare, 0.3f);
  QvRendererExtensions::SetColor(*bare, Color::red());
  EXPECT_EQ(bare->sharedMaterial(), nullptr) << "nothing to colour";

  auto swap = std::make_shared<platform::Material>(Color::green());
  QvRendererExtensions::ChangeAllMaterial(*bare, swap);
  // The same object is assigned here, not a copy, unlike when a single renderer's colour is
  // changed.
  EXPECT_EQ(bare->sharedMaterial(), swap);

  // On a tree: every renderer on active objects, the hidden branch left alone.
  GameObject& hidden = Child(root, "Hidden");
  auto* hiddenRenderer = hidden.AddComponent<platform::MeshRenderer>();
  hidden.SetActive(false);
  auto all = std::make_shared<platform::Material>(Color::blue());
  QvObjectExtensions::ChangeAllMaterial(root, all);
  // Also replaces the separate materials that the colour changes gave to the first two, so all
  // three share one again.
  for (auto* r : {first, second, bare}) EXPECT_EQ(r->sharedMaterial(), all);
  EXPECT_EQ(hiddenRenderer->sharedMaterial(), nullptr);
}

TEST_F(ToolboxScene, FadeAllCompletesRunningTweensThenFades) {
  GameObject& root = engine->CreateObject("Root");
  auto* image = root.AddComponent<platform::Image>();
  auto* text = Child(root, "Label").AddComponent<platform::Text>();
  GameObject& hidden = Child(root, "Hidden");
  auto* hiddenImage = hidden.AddComponent<platform::Image>();
  hidden.SetActive(false);
  image->SetColor({1.f, 1.f, 1.f, 1.f});
  // Ten seconds long and only two frames old when the fade starts, so green is still close to 1.
  // The 0 expected below can come only from completing the tween.
  platform::Tweens::ColorTo(*image, Color{1.f, 0.f, 0.f, 1.f}, 10.f);
  Frames(2);

  // The running tween has to be finished first; left alive, it would go on writing the colour
  // while the fade lowers its alpha.
  QvObjectExtensions::FadeAll(root, 0.f, 0.5f);
  EXPECT_FLOAT_EQ(image->color().g, 0.f) << "the colour tween jumped to its end";
  Seconds(0.6);
  EXPECT_NEAR(image->color().a, 0.f, 1e-4f);
  // The fade changes the alpha and keeps the colour the finished tween left behind.
  EXPECT_FLOAT_EQ(image->color().r, 1.f);
  EXPECT_NEAR(text->color().a, 0.f, 1e-4f);
  // An inactive object is passed over, so its image stays opaque.
  EXPECT_FLOAT_EQ(hiddenImage->color().a, 1.f);
}

TEST_F(ToolboxScene, InsetsMoveEachEdgeInwards) {
  GameObject& canvas = Build(
      R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Panel", "components":
      [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]})");
  auto& rect = *canvas.FindPath("Panel")->GetComponent<platform::RectTransform>();
  // Anchored to all four corners with no extra size, the panel fills the canvas, so every inset
  // starts from zero.
  const platform::Rect whole = rect.rect();
  QvRectTransformExtensions::SetLeft(rect, 10.f);
  QvRectTransformExtensions::SetRight(rect, 20.f);
  QvRectTransformExtensions::SetTop(rect, 5.f);
  QvRectTransformExtensions::SetBottom(rect, 7.f);
  // Insets count inwards, while offsetMax counts to the right and up: 20 from the right is stored
  // as -20 and 5 from the top as -5.
  EXPECT_EQ(rect.offsetMin(), Vector2(10.f, 7.f));
  EXPECT_EQ(rect.offsetMax(), Vector2(-20.f, -5.f));
  // The insets of both sides add up: 10 + 20 = 30 off the width and 5 + 7 = 12 off the height.
  EXPECT_FLOAT_EQ(rect.rect().width, whole.width - 30.f);
  EXPECT_FLOAT_EQ(rect.rect().height, whole.height - 12.f);
  QvRectTransformExtensions::SetLeft(rect, 0.f);
  EXPECT_EQ(rect.offsetMin(), Vector2(0.f, 7.f)) << "the other offset stays";
}

// ---- Textures and sprites

std::shared_ptr<platform::Texture2D> Checker() {
  auto t = std::make_shared<platform::Texture2D>(4, 2);
  // Where x + y is odd the pixel is red, so (1, 0) and (0, 1) are red, while (0, 0) and (3, 1) are
  // blue. The tests below count on these four.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, (x + y) % 2 ? Color::red() : Color::blue());
  return t;
}

TEST_F(ToolboxScene, TextureCopiesAreSeparateAndOnlyTheReadableOneIsUploaded) {
  auto source = Checker();
  auto copy = QvTexture2DExtensions::Duplicate(*source);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->GetPixels32(), source->GetPixels32());
  // The copy exists in memory only: Duplicate leaves the upload to its caller, while
  // DuplicateReadable below uploads once.
  EXPECT_EQ(copy->uploadCount(), 0);
  copy->SetPixel(0, 0, Color::green());
  // Writing into the copy must leave the source's pixel blue, which shows that they do not share
  // their pixels.
  EXPECT_EQ(source->GetPixel(0, 0), Color::blue());

  // Through a render target: readable whatever the source, uploaded, the active target and the pool as before.
  source->SetReadable(false);
  platform::RenderTexture* before = platform::RenderTexture::GetTemporary(8, 8);
  platform::RenderTexture::SetActive(before);
  // Counted while `before` is still taken, so an equal count afterwards means the helper gave back
  // the temporary target it used.
  const int pooled = platform::RenderTexture::temporaryCount();
  auto readable = QvTexture2DExtensions::DuplicateReadable(*source);
  EXPECT_TRUE(readable->isReadable());
  // RawPixels gives the expected pixels even though the source is not readable at this point.
  EXPECT_EQ(readable->GetPixels32(), source->RawPixels());
  EXPECT_EQ(readable->uploadCount(), 1);
  EXPECT_EQ(platform::RenderTexture::active(), before);
  EXPECT_EQ(platform::RenderTexture::temporaryCount(), pooled);
  // Done before the release, so that the active target is not one that has already gone back to
  // the pool.
  platform::RenderTexture::SetActive(nullptr);
  platform::RenderTexture::ReleaseTemporary(before);

  log.Clear();
  // An unreadable source still yields a texture, filled with clear pixels, and the error comes
  // once rather than once per pixel.
  auto clear = QvTexture2DExtensions::Duplicate(*source);
  EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 1u) << "one error for the unreadable source";
  source->SetReadable(true);
  EXPECT_EQ(clear->GetPixel(1, 0), Color::clear());
}

TEST_F(ToolboxScene, ReplaceColorMatchesExactPixelsInPlace) {
  auto texture = Checker();
  // One step of an 8-bit channel away from red, the smallest difference a pixel can have. It is
  // put at (3, 1), which was blue.
  const Color almostRed{1.f, 1.f / 255.f, 0.f, 1.f};
  texture->SetPixel(3, 1, almostRed);
  QvTexture2DExtensions::ReplaceColor(*texture, Color::red(), Color::green());
  EXPECT_EQ(texture->GetPixel(1, 0), Color::green());
  EXPECT_EQ(texture->GetPixel(0, 1), Color::green());
  EXPECT_EQ(texture->GetPixel(0, 0), Color::blue());
  EXPECT_NEAR(texture->GetPixel(3, 1).g, 1.f / 255.f, 1e-6f) << "one step off is another colour";
  // The replacement changes the texture's pixels in memory and does not upload them.
  EXPECT_EQ(texture->uploadCount(), 0);
}

TEST_F(ToolboxScene, SpriteCopyCoversItsWholeNewTextureFromTheCentre) {
  auto texture = Checker();
  // Covers just a 2 by 2 part of the 4 by 2 texture and has its pivot in a corner, so a copy that
  // kept the rect or the pivot would show.
  auto sprite = platform::Sprite::Create(texture, {1.f, 0.f, 2.f, 2.f}, {0.f, 0.f});
  auto copy = QvSpriteExtensions::Duplicate(*sprite);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->texture(), nullptr);
  EXPECT_NE(copy->texture(), texture);
  EXPECT_EQ(copy->texture()->GetPixels32(), texture->GetPixels32());
  EXPECT_EQ(copy->rect(), (platform::Rect{0.f, 0.f, 4.f, 2.f}));
  EXPECT_EQ(copy->pivot(), Vector2(0.5f, 0.5f));

  // Without a texture there is nothing to copy, and the result is null rather than an empty
  // sprite.
  auto empty = platform::Sprite::Create(nullptr, {0.f, 0.f, 1.f, 1.f}, {0.5f, 0.5f});
  EXPECT_EQ(QvSpriteExtensions::Duplicate(*empty), nullptr);
}

// ---- The two widgets, through touches on a canvas

class ToolboxWidgets : public ToolboxScene {
 protected:
  // The joystick's reach depends on the screen's height, so the size is fixed before any widget is
  // built.
  ToolboxWidgets() { platform::Screen::SetSize(1248, 2688); }
  // Touches and the screen size outlive a single test, so both are put back for the next one.
  ~ToolboxWidgets() override {
    platform::UiInput::CancelAll();
    platform::Screen::Reset();
  }
};

TEST_F(ToolboxWidgets, GearSlidesThroughNeutralAndAnnouncesTheGear) {
  // Gears 1 and 3 up, 2 down; the lever rests at the centre of the neutral row.
  GameObject& gear = Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Gear", "components": [{"type": "RectTransform", "sizeDelta": [600, 800]}, {"type": "UiGear"}],
      "children": [
      {"name": "ILever", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}]},
      {"name": "IKmh", "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "TKmh", "components": [{"type": "Text"}]},
      {"name": "GPositions", "components": [{"type": "RectTransform", "sizeDelta": [600, 800]}], "children": [
        {"name": "1", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 300], "sizeDelta": [80, 80]},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "2", "components": [{"type": "RectTransform", "anchoredPosition": [-200, -300], "sizeDelta": [80, 80]},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "3", "components": [{"type": "RectTransform", "anchoredPosition": [200, 300], "sizeDelta": [80, 80]},
          {"type": "Image"}, {"type": "Button"}]}]}]}]})");
  Frames(1);
  auto& control = *gear.FindPath("Gear")->GetComponent<UiGear>();
  std::vector<int> changes;
  control.onChange.AddListener([&](int g) { changes.push_back(g); });
  platform::Transform& lever = control.iLever->transform();
  // Read after the first frame and before any tap: this is the neutral position that Reset must
  // return the lever to.
  const Vector3 rest = lever.localPosition();

  ASSERT_TRUE(platform::UiInput::TapNamed("Canvas/Gear/GPositions/3"));
  // The gear is announced with the tap itself, before the lever has had any time to move.
  EXPECT_EQ(changes, std::vector<int>{3});
  EXPECT_EQ(control.gear(), 3);
  Seconds(0.4);
  ExpectNear(lever.localPosition(), {200.f, 300.f, rest.z}, 1e-2f);

  // 3 to 2: back towards the neutral row first with x unchanged, then across, then down.
  ASSERT_TRUE(platform::UiInput::TapNamed("Canvas/Gear/GPositions/2"));
  Frames(3);
  // Three frames in, the lever has left 300 but has not reached the neutral row. With x still at
  // 200 this shows that the first leg is purely vertical.
  EXPECT_GT(lever.localPosition().y, rest.y + 50.f);
  EXPECT_LT(lever.localPosition().y, 250.f);
  EXPECT_FLOAT_EQ(lever.localPosition().x, 200.f);
  Seconds(0.3);
  ExpectNear(lever.localPosition(), {-200.f, -300.f, rest.z}, 1e-2f);
  // One announcement for each tap, with none added by the lever passing through neutral.
  EXPECT_EQ(changes, (std::vector<int>{3, 2}));

  control.SetKmh(120);
  EXPECT_EQ(control.tKmh->text(), "120");

  ASSERT_TRUE(platform::UiInput::TapNamed("Canvas/Gear/GPositions/1"));
  Frames(3);
  // Called in the middle of the move to gear 1. That move must be dropped, or the lever would end
  // at the gear and not at rest.
  control.Reset();
  Seconds(0.4);
  ExpectNear(lever.localPosition(), rest, 1e-3f);
  // Gear 0 stands for neutral.
  EXPECT_EQ(control.gear(), 0);
}

TEST_F(ToolboxWidgets, GearWithoutItsPartsWarnsAndStaysQuiet) {
  GameObject& root = engine->CreateObject("Gear");
  auto* control = root.AddComponent<UiGear>();
  // The warnings are there before any frame has run, so the parts are looked up as the component
  // is added.
  EXPECT_TRUE(log.Contains("Gear do not have object ILever"));
  EXPECT_TRUE(log.Contains("Gear do not have object GPositions"));
  // With the parts missing, these calls and the frames after them must get by without a lever or a
  // text to work on.
  control->SetKmh(50);
  control->Reset();
  Frames(2);
}

TEST_F(ToolboxWidgets, JoystickKnobFollowsThePanWithinItsReach) {
  GameObject& canvas = Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [0, 0]}, {"type": "Image"}, {"type": "PanGesture", "minDistance": 10},
      {"type": "UiJoystick", "background": "Stick/Background@1", "knob": "Stick/Background/Knob@1"}],
      "children": [{"name": "Background", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "Image", "raycastTarget": false}], "children": [{"name": "Knob", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "raycastTarget": false}]}]}]}]})");
  Frames(1);
  auto& stick = *canvas.FindPath("Stick")->GetComponent<UiJoystick>();
  // Both references are followed further down, so the test stops here if the scene did not fill
  // them in.
  ASSERT_TRUE(stick.background);
  ASSERT_TRUE(stick.knob);
  std::vector<std::pair<UiJoystick::e_Action, Vector2>> moves;
  std::vector<Vector3> grounds;
  stick.onMove.AddListener([&](UiJoystick::e_Action a, Vector2 d) { moves.emplace_back(a, d); });
  // The second event lays the move on the ground: the vertical part goes into z, so straight up
  // arrives as (0, 0, 1).
  stick.onMoveV3.AddListener([&](UiJoystick::e_Action, Vector3 d) { grounds.push_back(d); });
  const Vector3 knobRest = stick.knob->transform().position();

  // The reference screen: the reach is the full 200 pixels.
  platform::UiInput::PointerDown(1, {300.f, 300.f});
  // Moves 5 pixels, less than the gesture's minimum distance of 10.
  platform::UiInput::PointerMove(1, {305.f, 300.f});
  EXPECT_TRUE(moves.empty()) << "not a pan yet";
  // Measured from where the finger went down, not from the stick's centre: 100 pixels to the right
  // over a reach of 200 give 0.5.
  platform::UiInput::PointerMove(1, {400.f, 300.f});
  // Now 600 pixels above the starting point and level with it in x, which is three times the
  // reach.
  platform::UiInput::PointerMove(1, {300.f, 900.f});
  platform::UiInput::PointerUp(1, {300.f, 900.f});

  using A = UiJoystick::e_Action;
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].first, A::BEGAN);
  EXPECT_NEAR(moves[0].second.x, 0.5f, 1e-5f);
  EXPECT_EQ(moves[1].first, A::EXECUTING);
  EXPECT_NEAR(moves[1].second.y, 1.f, 1e-5f) << "clamped to the reach";
  EXPECT_NEAR(moves[1].second.x, 0.f, 1e-5f);
  // The end always reports zero, though the finger was lifted far from where it went down.
  EXPECT_EQ(moves[2], std::make_pair(A::ENDED, Vector2(0.f)));
  ASSERT_EQ(grounds.size(), 3u);
  ExpectNear(grounds[1], {0.f, 0.f, 1.f});
  ExpectNear(stick.knob->transform().position(), knobRest);  // back to the centre

  // A smaller screen shortens the reach with its height.
  platform::Screen::SetSize(624, 1344);
  Frames(1);
  // Read again after a frame, because the centre moves when the canvas is laid out for the new
  // size.
  const Vector3 smallCentre = stick.background->transform().position();
  moves.clear();
  platform::UiInput::PointerDown(2, {300.f, 300.f});
  platform::UiInput::PointerMove(2, {350.f, 300.f});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0].second.x, 0.5f, 1e-5f) << "50 of 100 pixels";
  // Inside its reach the knob moves as many pixels as the finger does, here 50 from the new
  // centre.
  ExpectNear(stick.knob->transform().position(), smallCentre + Vector3(50.f, 0.f, 0.f), 1e-3f);
  platform::UiInput::PointerUp(2, {350.f, 300.f});
}

}  // namespace
}  // namespace Qorvin::test
