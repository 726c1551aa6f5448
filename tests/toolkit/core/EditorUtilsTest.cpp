// The inspector attributes keep the values they are given as the authoring tool reads them: an enum form's values
// as their texts, a flag form's as integers, each with or without the read-only switch.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "toolkit/core/QVEditorUtils.h"
#include "toolkit/core/QVLogCategories.h"

namespace {

enum class Gait { Walk = 0, Run = 1, Crawl = 2 };
constexpr auto EnumNames(Gait) {
  return std::to_array<platform::EnumName<Gait>>({{Gait::Walk, "Walk"}, {Gait::Run, "Run"}});
}

using Qorvin::Tessarel::QVLogCategories;

TEST(EditorUtilsTest, EnumFormsKeepTheValuesTexts) {
  struct Case {
    QvEnumShowAttribute attribute;
    std::vector<std::string> texts;
    bool readOnly;
  };
  const Case cases[] = {
      {QvEnumShowAttribute("gait", Gait::Run, Gait::Walk), {"Run", "Walk"}, false},
      {QvEnumShowAttribute("gait", true, Gait::Walk), {"Walk"}, true},
      {QvEnumShowAttribute("gait", Gait::Crawl), {"2"}, false},  // a value without a declared name
      {QvEnumShowAttribute("logs", false, QVLogCategories::TSRequests), {"2"}, false},  // an enum without names
      {QvEnumShowAttribute("gait", true), {}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.attribute.ShowWhenEqualToValues, c.texts);
    EXPECT_EQ(c.attribute.IsReadOnly, c.readOnly);
  }
  EXPECT_EQ(cases[0].attribute.ConditionalSourceField, "gait");
}

TEST(EditorUtilsTest, FlagFormsKeepTheFlagsAsIntegers) {
  const QvFlagShowAttribute plain("activeLogs", QVLogCategories::TSRequests | QVLogCategories::ApplovinMax,
                                  QVLogCategories::TSResourceLoad);
  EXPECT_EQ(plain.ShowWhenEqualToValues, (std::vector<int>{6, 1}));
  EXPECT_FALSE(plain.IsReadOnly);
  const QvFlagShowAttribute readOnly("activeLogs", true, QVLogCategories::ApplovinMax);
  EXPECT_EQ(readOnly.ShowWhenEqualToValues, std::vector<int>{4});
  EXPECT_TRUE(readOnly.IsReadOnly);
  EXPECT_EQ(readOnly.ConditionalSourceField, "activeLogs");
}

}  // namespace
