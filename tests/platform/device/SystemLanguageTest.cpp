/*
 * Checks how a locale string becomes a SystemLanguage and which environment variable supplies that
 * string. The first test feeds a table straight to SystemLanguageFromLocale. The second sets the
 * process environment through ScopedEnv, asks DeviceInfo, and relies on scope ends to restore the
 * old values before the next block.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/DeviceInfo.h"
#include "platform/device/SystemLanguage.h"

namespace platform {
namespace {

struct LocaleCase {
  const char* locale;
  SystemLanguage expected;
};

TEST(SystemLanguageTest, MapsLinuxLocalesToLanguages) {
  // Case, encoding and modifier do not affect the result, as "EN_gb.utf8" and "pt_BR@euro" show.
  // For Chinese the region or script chooses the variant: zh_SG is simplified, zh-Hant-HK
  // traditional, and a bare zh stays Chinese. The older codes iw and in give the same languages as
  // he and id.
  const LocaleCase cases[] = {
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"en_US", SystemLanguage::English},
      {"EN_gb.utf8", SystemLanguage::English},
      {"pt_BR@euro", SystemLanguage::Portuguese},
      {"de", SystemLanguage::German},
      {"eu_ES.UTF-8", SystemLanguage::Basque},
      {"ca_ES@valencia", SystemLanguage::Catalan},
      {"be_BY", SystemLanguage::Belarusian},
      {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {"hi_IN", SystemLanguage::Hindi},
      {"he_IL.UTF-8", SystemLanguage::Hebrew},
      {"iw_IL", SystemLanguage::Hebrew},
      {"id_ID", SystemLanguage::Indonesian},
      {"in_ID", SystemLanguage::Indonesian},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"nn_NO", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"hr_HR", SystemLanguage::SerboCroatian},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::Chinese},
      {"fo_FO", SystemLanguage::Faroese},
      {"vi_VN", SystemLanguage::Vietnamese},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected)
        << c.locale << " gave " << SystemLanguageName(SystemLanguageFromLocale(c.locale));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv changes the variable.
    if (const char* old = std::getenv(name)) _old = old;
    // A null value removes the variable, which is a different state from setting it to an empty
    // string.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* _name;
  // Empty when the variable did not exist before, in which case the destructor unsets it again.
  std::optional<std::string> _old;
};

TEST(SystemLanguageTest, DeviceReadsTheLocaleVariablesInGettextOrder) {
  DeviceInfo::ResetOverrides();
  {
    // LANGUAGE holds a list, and its first entry, de, wins over both LC_ALL and LANG.
    ScopedEnv language("LANGUAGE", "de:en"), all("LC_ALL", "fr_FR.UTF-8"), lang("LANG", "it_IT.UTF-8");
    EXPECT_EQ(DeviceInfo::systemLanguage(), SystemLanguage::German);
  }
  {
    // An empty LANGUAGE counts as not set, so the search moves on past the missing LC_ALL to
    // LC_MESSAGES, which comes before LANG.
    ScopedEnv language("LANGUAGE", ""), all("LC_ALL", nullptr), messages("LC_MESSAGES", "ca_ES.UTF-8"),
        lang("LANG", "it_IT.UTF-8");
    EXPECT_EQ(DeviceInfo::systemLanguage(), SystemLanguage::Catalan);
  }
  {
    ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
        lang("LANG", nullptr);
    EXPECT_EQ(DeviceInfo::systemLanguage(), SystemLanguage::Unknown);
    // An override set by hand takes the place of the environment until ResetOverrides, which is
    // called below so that it does not leak into later tests.
    DeviceInfo::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(DeviceInfo::systemLanguage(), SystemLanguage::Japanese);
    DeviceInfo::ResetOverrides();
  }
}

}  // namespace
}  // namespace platform
