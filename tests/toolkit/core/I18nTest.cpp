// Languages: the first-run choice from the device, tables merged with their base files, the lookup and its
// error line, labels that redraw, and translation files that do not parse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RegisterUiTypes.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/I18nElement.h"
#include "toolkit/core/I18nManager.h"
#include "toolkit/core/I18nResourcesManager.h"

namespace Qorvin::Tessarel {
namespace {

using platform::LogLevel;

class I18nTest : public test::ToolkitTest {
 protected:
  I18nTest() {
    platform::RegisterUiTypes();
    platform::Resources::SetRoot(platform::test::FixturesDir() + "/toolkit-i18n");
  }
  ~I18nTest() override { platform::DeviceInfo::ResetOverrides(); }

  I18nManager& Start(platform::SystemLanguage device = platform::SystemLanguage::English) {
    platform::DeviceInfo::SetSystemLanguage(device);
    I18nManager* i18n = StartHub().i18nManager.get();
    EXPECT_NE(i18n, nullptr);
    return *i18n;
  }
  platform::GameObject& Label(const char* templ = "Label") {
    return *platform::Instantiate(*platform::Resources::LoadTemplate(templ));
  }
  static std::string TextOf(const platform::GameObject& o) {
    if (auto* t = o.GetComponent<platform::Text>()) return t->text();
    if (auto* r = o.GetComponent<platform::RichText>()) return r->text();
    return "<none>";
  }
  std::vector<std::string> Errors() const { return log.texts(LogLevel::Error); }
};

TEST_F(I18nTest, TheDeviceLocaleGivesTheFirstLanguage) {
  struct Case {
    const char* locale;
    const char* code;
  };
  const Case cases[] = {
      {"fr_FR.UTF-8", "FR"}, {"ca_ES.UTF-8", "ES"}, {"eu_ES", "ES"}, {"es_MX", "ES"}, {"hi_IN", "EN"}, {"he_IL", "IW"},
      {"id_ID", "IN"},       {"uk_UA.UTF-8", "RU"}, {"be_BY", "RU"}, {"sr_RS", "SH"}, {"nb_NO", "NO"}, {"zh_TW", "ZH"},
      {"zh_CN", "ZH"},       {"pt_BR", "PT"},       {"el_GR", "EL"}, {"C", "EN"},     {"POSIX", "EN"}, {"", "EN"},
      {"xx_YY", "EN"},       {"de_DE@euro", "DE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(I18nManager::LanguageCode(platform::SystemLanguageFromLocale(c.locale)), c.code) << c.locale;
}

TEST_F(I18nTest, TheFirstRunStoresTheDeviceLanguageAndLaterRunsKeepTheStoredOne) {
  Start(platform::SystemLanguage::Catalan);
  // A language chosen from the device is stored whether or not it has a table.
  EXPECT_EQ(ADataManager::GetString("LANGUAGE"), "ES");
  EXPECT_EQ(QVManager::instance->i18nManager->GetLanguage(), "EN");

  RestartEngine();
  Start(platform::SystemLanguage::French);
  EXPECT_EQ(ADataManager::GetString("LANGUAGE"), "ES");
}

TEST_F(I18nTest, LookupMergesTheBaseTableAndNamesWhatIsMissing) {
  I18nManager& i18n = Start();
  const I18nResourcesManager& tables = *i18n.i18NResourcesManager;
  struct Case {
    const char* stored;
    const char* key;
    const char* shown;
    const char* error;  // "" for none
  };
  const Case cases[] = {
      {"FR", "PLAY", "Jouer", ""},    // the main table wins over the base table
      {"FR", "QUIT", "Quitter", ""},  // taken from the base table
      {"FR", "EMPTY", "EMPTY", ""},   // an empty translation shows the key
      {"FR", "GONE", "GONE", "[QVManager.i18nManager] Couldn't find the FR translation for \"GONE\""},
      {"EN", "PLAY", "Play", ""},
      {"AF", "PLAY", "Play", ""},  // no table: English
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + c.key);
    ADataManager::SetString("LANGUAGE", c.stored);
    log.Clear();
    EXPECT_EQ(i18n.GetString(c.key), c.shown);
    const std::vector<std::string> expected = *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    EXPECT_EQ(Errors(), expected);
  }
  EXPECT_EQ(tables.GetString("EMPTY", "FR"), "");
  ADataManager::SetString("LANGUAGE", "AF");
  EXPECT_EQ(i18n.GetLanguage(), "EN");
}

// A stored language without a table (damaged, or its file gone or skipped) is said once, naming the key and the
// file, and the labels show English.
TEST_F(I18nTest, AStoredLanguageWithoutATableWarnsOnceAndPlaysInEnglish) {
  struct Case {
    const char* stored;
    bool warns;
  };
  for (const Case c : {Case{"XX", true}, Case{"DE", true}, Case{"", true}, Case{"FR", false}, Case{"EN", false}}) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    RestartEngine();
    ADataManager::SetString("LANGUAGE", c.stored);
    log.Clear();
    I18nManager& i18n = Start(platform::SystemLanguage::German);
    platform::GameObject& label = Label();
    for (int i = 0; i < 3; ++i) i18n.SetLanguage(c.stored);
    std::vector<std::string> warnings;
    for (const std::string& w : log.texts(LogLevel::Warning))
      if (w.find("LANGUAGE1") != std::string::npos) warnings.push_back(w);
    ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_NE(warnings[0].find(std::string("I18n/") + c.stored), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(TextOf(label), std::string(c.stored) == "FR" ? "Jouer" : "Play");
    EXPECT_EQ(ADataManager::GetString("LANGUAGE"), c.stored) << "the stored choice is the player's, left as it is";
  }
}

TEST_F(I18nTest, AFileThatDoesNotParseIsSkippedWithOneError) {
  I18nManager& i18n = Start();
  std::vector<std::string> loaded;
  for (const auto& [code, table] : i18n.i18NResourcesManager->i18ns) loaded.push_back(code);
  EXPECT_EQ(loaded, (std::vector<std::string>{"EN", "FR"}));
  int deErrors = 0, itErrors = 0;
  for (const std::string& e : Errors()) {
    deErrors += e.find("I18n/DE") != std::string::npos;
    itErrors += e.find("I18n/IT") != std::string::npos;
  }
  EXPECT_EQ(deErrors, 1);
  EXPECT_EQ(itErrors, 1);  // parses as JSON, but a number is not a translation
}

TEST_F(I18nTest, LabelsShowTheirKeysTranslationAndRedrawOnEverySetLanguage) {
  I18nManager& i18n = Start();
  std::vector<platform::GameObject*> labels;
  for (int i = 0; i < 9; ++i) labels.push_back(&Label());
  platform::GameObject& rich = Label("RichLabel");
  EXPECT_EQ(TextOf(*labels[0]), "Play");
  EXPECT_EQ(TextOf(rich), "Quit");
  EXPECT_TRUE(rich.GetComponent<I18nElement>()->usingAdvancedText);

  // One label goes before the change: it must not be drawn (nor crash the redraw).
  platform::Engine::Current().DestroyImmediate(labels.back());
  labels.pop_back();
  int changes = 0;
  i18n.onChange.AddListener([&] {
    ++changes;
    // Every label has redrawn by the time listeners hear of the change.
    for (auto* l : labels) EXPECT_EQ(TextOf(*l), "Jouer");
  });
  i18n.SetLanguage("FR");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(TextOf(rich), "Quitter");
  EXPECT_EQ(ADataManager::GetString("LANGUAGE"), "FR");

  // A label whose text was changed by hand is drawn again from its key, also for the same language.
  labels[0]->GetComponent<platform::Text>()->SetText("typed");
  i18n.SetLanguage("FR");
  EXPECT_EQ(TextOf(*labels[0]), "Jouer");
  EXPECT_EQ(changes, 2);
}

TEST_F(I18nTest, AnElementWithoutTextSaysSoAndStaysOut) {
  Start();
  Label("Bare");
  EXPECT_EQ(log.Count("Text component not found for translation"), 1);
}

TEST_F(I18nTest, FlagsComeFromTheSpritesFolder) {
  I18nManager& i18n = Start();
  EXPECT_NE(i18n.GetLangSprite("FR"), nullptr);
  EXPECT_EQ(i18n.GetLangSprite("EN"), nullptr);
  ADataManager::SetString("LANGUAGE", "FR");
  EXPECT_EQ(i18n.GetCurrentSprite(), i18n.GetLangSprite("FR"));
}

}  // namespace
}  // namespace Qorvin::Tessarel
