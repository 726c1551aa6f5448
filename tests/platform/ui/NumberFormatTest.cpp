/*
 * Checks number formatting with .NET style patterns, composite strings with numbered items, and
 * parsing of text with thousands separators. Most checks are tables run in a loop, with the input
 * added to the failure message to identify the row. The last loop joins both directions by parsing
 * what was formatted.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/ui/NumberFormat.h"

namespace platform {
namespace {

struct FormatCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(NumberFormatTest, FormatsDoublesLikeTheInvariantCulture) {
  // The values are stored as double, so whole numbers here take the floating-point path too. In
  // "0,0" the comma asks for grouping and the two zeros for at least two digits, so 5 gives "05"
  // and 1234 gives "1,234". A "#" shows a digit only if there is one: 0.5 as "#.#" is ".5".
  const FormatCase cases[] = {
      {1234567, "N0", "1,234,567"},
      {999.5, "N0", "1,000"},  // halves go away from zero
      {-2.5, "N0", "-3"},
      {0.4, "N0", "0"},
      {-0.4, "N0", "0"},  // no sign on a zero
      {1234.5678, "N2", "1,234.57"},
      {12, "N", "12.00"},
      {5, "0,0", "05"},
      {0, "0,0", "00"},
      {1234, "0,0", "1,234"},
      {-1234567.6, "0,0", "-1,234,568"},
      {123, "#,##0", "123"},
      {1234.5, "#,##0.00", "1,234.50"},
      {3.14159, "0.##", "3.14"},
      {3.1, "0.##", "3.1"},
      {3, "0.##", "3"},
      {0.5, "#.#", ".5"},
      {7, "00", "07"},
      {125, "00", "125"},
      {1234567, "#,#,,", "1"},  // each trailing comma divides by a thousand
      {42, "0' pts'", "42 pts"},
      {42, "#0 Mutant", "42 Mutant"},
      {0.25, "F1", "0.3"},
      {0.96, "F1", "1.0"},
      {0.95, "F1", "0.9"},  // 0.95 is a little below 0.95 as a double
      {150.25, "F1", "150.3"},
      {1.005, "F2", "1.00"},  // 1.005 is a little below 1.005 as a double
      {0.9, "", "0.9"},
      {150000, "G", "150000"},
      {1e21, "", "1E+21"},
      // Shortest digits, plain up to 15 places before the point and 4 zeros after it.
      {100000, "", "100000"},
      {-1e14, "", "-100000000000000"},
      {1e15, "", "1E+15"},
      {1234567890123456789.0, "", "1.2345678901234568E+18"},
      {0.0001, "", "0.0001"},
      {-1.5e-5, "G", "-1.5E-05"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " as \"" << c.format << '"';
}

TEST(NumberFormatTest, FormatsWholeNumbersExactly) {
  // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double would
  // end in 992.
  EXPECT_EQ(NumberFormat::ToString(9007199254740993LL, "N0"), "9,007,199,254,740,993");
  // The magnitude of LLONG_MIN does not fit a long long, so the sign cannot be handled by plain
  // negation.
  EXPECT_EQ(NumberFormat::ToString(LLONG_MIN, "0,0"), "-9,223,372,036,854,775,808");
  EXPECT_EQ(NumberFormat::ToString(42, "D5"), "00042");
  EXPECT_EQ(NumberFormat::ToString(-7, ""), "-7");
  EXPECT_EQ(NumberFormat::ToString(1000, "N0"), "1,000");
}

TEST(NumberFormatTest, CompositeFormatting) {
  EXPECT_EQ(NumberFormat::Format("{0:0,0}", {1234}), "1,234");
  EXPECT_EQ(NumberFormat::Format("{0:00}:{1:00}", {2, 5}), "02:05");
  EXPECT_EQ(NumberFormat::Format("+{0} / {1:N0}", {3, 12000}), "+3 / 12,000");
  // The number after the comma is a width: 5 pads on the left, -4 on the right. After a colon, as
  // in {0:0,0}, a comma belongs to the format.
  EXPECT_EQ(NumberFormat::Format("[{0,5}|{0,-4}]", {42}), "[   42|42  ]");
  // There is one argument, so item 2 is out of range, and x is no index; doubled braces shrink to
  // single ones.
  EXPECT_EQ(NumberFormat::Format("{{0}} {2} {x}", {1}), "{0} {2} {x}") << "bad items are copied as written";
  EXPECT_EQ(NumberFormat::Format("{0", {1}), "{0");
}

TEST(NumberFormatTest, ParsingAcceptsSeparators) {
  struct Case {
    const char* text;
    bool ok;
    long long whole;
  };
  // A fraction of zeros still counts as whole, so "1,000.00" passes and "1.5" does not. The twenty
  // nines exceed a long long. In failing rows the third value is unused.
  const Case cases[] = {
      {"1,234", true, 1234}, {" -12,345,678 ", true, -12345678},
      {"+7", true, 7},       {"1,000.00", true, 1000},
      {"05", true, 5},       {"1.5", false, 0},
      {"", false, 0},        {"abc", false, 0},
      {",5", false, 0},      {"12x", false, 0},
      {"-", false, 0},       {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    long long v = -1;
    EXPECT_EQ(NumberFormat::TryParse(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(v, c.whole) << '"' << c.text << '"';
    }
  }
  double d = 0;
  EXPECT_TRUE(NumberFormat::TryParse("1,234.5", d));
  EXPECT_DOUBLE_EQ(d, 1234.5);
  EXPECT_TRUE(NumberFormat::TryParse(".25", d));
  EXPECT_DOUBLE_EQ(d, 0.25);
  EXPECT_FALSE(NumberFormat::TryParse("1e5", d));
  int i = 0;
  // The limit of a 32-bit int is 2,147,483,647, so the target's type decides whether the text is
  // accepted.
  EXPECT_FALSE(NumberFormat::TryParse("3,000,000,000", i)) << "does not fit an int";
  for (long long n : {0LL, 7LL, 1234LL, -98765432LL}) {
    long long back = 0;
    EXPECT_TRUE(NumberFormat::TryParse(NumberFormat::ToString(n, "N0"), back));
    EXPECT_EQ(back, n);
  }
}

}  // namespace
}  // namespace platform
