// Resource loading by path: folders by whole path component, numbered series, JSON texts, and the log
// lines that only the resource-loading category shows.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/AResourcesManager.h"
#include "toolkit/core/SoundElement.h"
#include "toolkit/core/ToolkitJson.h"

namespace Qorvin {
namespace {

using platform::LogLevel;
using platform::TextAsset;
using Tessarel::QVLogCategories;
using Tessarel::QVManager;

// Starts each test with a running hub, because the log switches live in its config, and with an
// empty log, so that exact comparisons of lines do not pick up what the start printed.
class AResourcesManagerTest : public Tessarel::test::ToolkitTest {
 protected:
  AResourcesManagerTest() {
    StartHub();
    log.Clear();
  }

  // Changes the live config of the running hub, so it takes effect at once. It needs a hub:
  // instance is used without a check, so call it only after StartHub.
  void SetLogs(QVLogCategories logs) { QVManager::instance->qvConfig->activeLogs = logs; }
  std::vector<std::string> Lines() { return log.texts(LogLevel::Info); }

  // Collects the keys in the map's own order; the expected lists have to be written in that order
  // too.
  template <class Map>
  static std::vector<std::string> Names(const Map& map) {
    std::vector<std::string> names;
    for (const auto& [name, value] : map) names.push_back(name);
    return names;
  }
};

// I18n is also the beginning of I18nBase, and I18 of both, so matching by text prefix would mix
// the folders. Each has an FR table, so the key alone cannot show which one was loaded; the text
// can.
TEST_F(AResourcesManagerTest, FolderIsMatchedByWholePathComponent) {
  const auto tables = AResourcesManager::LoadDictionary<TextAsset>("I18n");
  EXPECT_EQ(Names(tables), (std::vector<std::string>{"EN", "FR"}));
  EXPECT_NE(tables.at("FR")->text.find("Bonjour"), std::string::npos);  // not the base table's "Salut"
  EXPECT_EQ(Names(AResourcesManager::LoadDictionary<TextAsset>("I18nBase")), std::vector<std::string>{"FR"});
  EXPECT_TRUE(AResourcesManager::LoadDictionary<TextAsset>("I18").empty());
  EXPECT_TRUE(AResourcesManager::LoadDictionary<TextAsset>("Nowhere").empty());
}

// The line counts entries, not files: two files under one key are reported as 1.
TEST_F(AResourcesManagerTest, TwoFilesOfOneNameMakeOneEntry) {
  SetLogs(QVLogCategories::TSResourceLoad);
  EXPECT_EQ(AResourcesManager::LoadDictionary<TextAsset>("Dup").size(), 1u);
  EXPECT_EQ(Lines(), std::vector<std::string>{"[Tessarel - Ressource Loader] [Dup] : 1 TextAsset load !"});
}

// Item0, Item1, Item2 and Item4 exist. Starting at 0 therefore ends before 3, starting at 3 finds
// nothing, and starting at 4 finds Item4, so the gap ends a series but does not hide what follows
// it.
TEST_F(AResourcesManagerTest, SeriesStopsAtTheFirstGap) {
  struct Case {
    const char* path;
    int start;
    std::vector<std::string> names;
  };
  const Case table[] = {
      {"Series/Item", 0, {"Item0", "Item1", "Item2"}},
      {"Series/Item", 1, {"Item1", "Item2"}},
      {"Series/Item", 3, {}},
      {"Series/Item", 4, {"Item4"}},
      {"Series/Nothing", 0, {}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.path) + " from " + std::to_string(c.start));
    std::vector<std::string> names;
    for (const auto& t : AResourcesManager::LoadIterator<TextAsset>(c.path, c.start)) names.push_back(t->name());
    EXPECT_EQ(names, c.names);
  }
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());  // a missing number is no error
}

// A path that exists but holds another type gives the same empty result as a missing path, and
// neither logs an error.
TEST_F(AResourcesManagerTest, LoadIsTypedAndQuietWhenMissing) {
  EXPECT_TRUE(AResourcesManager::Load<TextAsset>("Series/Item0"));
  EXPECT_FALSE(AResourcesManager::Load<TextAsset>("Series/Item3"));
  EXPECT_FALSE(AResourcesManager::Load<TextAsset>("QVManager"));  // a template, not a text
  EXPECT_EQ(AResourcesManager::Load<platform::GameObject>("QVManager")->name(), "QVManager");
  // Asking for a component type finds it on the template at that path.
  EXPECT_TRUE(AResourcesManager::Load<QVManager>("QVManager"));
  EXPECT_FALSE(AResourcesManager::Load<platform::GameObject>("Series/Item0"));
  EXPECT_EQ(Names(AResourcesManager::LoadDictionary<platform::GameObject>("Tessarel")),
            std::vector<std::string>{"SoundElement"});
  // Component types work for whole folders as well. Entries are named after the resource and not
  // the type, which is why HubListedLast stands next to QVManager.
  EXPECT_EQ(Names(AResourcesManager::LoadDictionary<QVManager>("")),
            (std::vector<std::string>{"HubListedLast", "QVManager"}));
  EXPECT_EQ(Names(AResourcesManager::LoadDictionary<Tessarel::SoundElement>("")),
            std::vector<std::string>{"SoundElement"});
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(AResourcesManagerTest, JsonTextWithADefault) {
  SetLogs(QVLogCategories::TSResourceLoad);
  using Tuning = std::map<std::string, int>;
  EXPECT_EQ(AResourcesManager::LoadJson<Tuning>("Data/Tuning"), (Tuning{{"lives", 3}, {"speed", 2}}));
  // Loaded twice on purpose: both calls give the default, but the check at the end expects a
  // single warning.
  EXPECT_TRUE(AResourcesManager::LoadJson<Tuning>("Data/Broken").empty());
  EXPECT_TRUE(AResourcesManager::LoadJson<Tuning>("Data/Broken").empty());
  // A missing file gives an empty value of the type asked for: an empty map here, 0 for the int
  // below.
  EXPECT_TRUE(AResourcesManager::LoadJson<Tuning>("cfg").empty());
  EXPECT_EQ(AResourcesManager::LoadJson<int>("cfg"), 0);
  // Unlike the warning for a broken file, this line is repeated for each call, hence 2 for the two
  // loads of cfg.
  EXPECT_EQ(log.Count("[Tessarel - Ressource Loader] [JSON]: cfg not found !"), 2);
  // A file that does not parse is a fault in the build, whatever the log switches: said once per run.
  EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{"[Tessarel - Ressource Loader] [JSON]: Data/Broken "
                                                                   "does not parse as the data asked for; using the "
                                                                   "default"});
}

// The categories are bit flags. Only the resource bit decides: other bits neither show these lines
// nor hide them when combined with it.
TEST_F(AResourcesManagerTest, LoadLinesOnlyUnderTheResourceCategory) {
  struct Case {
    QVLogCategories logs;
    bool shown;
  };
  const Case table[] = {
      {QVLogCategories::None, false},
      {QVLogCategories::TSRequests | QVLogCategories::ApplovinMax, false},
      {QVLogCategories::TSResourceLoad, true},
      {QVLogCategories::TSResourceLoad | QVLogCategories::TSRequests, true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(static_cast<int>(c.logs));
    // Drops the lines of the case before, since each case compares the whole list.
    log.Clear();
    SetLogs(c.logs);
    AResourcesManager::LoadDictionary<TextAsset>("I18n");
    AResourcesManager::LoadIterator<TextAsset>("Series/Item");
    AResourcesManager::LoadJson<int>("cfg");
    // In the order of the three calls above. The series counts 3 because it stops before the
    // missing Item3, although Item4 exists.
    const std::vector<std::string> expected = {
        "[Tessarel - Ressource Loader] [I18n] : 2 TextAsset load !",
        "[Tessarel - Ressource Loader] [Series/Item] : 3 TextAsset load !",
        "[Tessarel - Ressource Loader] [JSON]: cfg not found !",
    };
    EXPECT_EQ(Lines(), c.shown ? expected : std::vector<std::string>{});
  }
}

// The install mode and the debug flag are set between RestartEngine and StartHub, so the new hub
// starts as a release build from the store. The hub made by the fixture was started without them.
TEST_F(AResourcesManagerTest, ReleaseBuildHidesTheLinesWhateverTheAsset) {
  RestartEngine();
  platform::AppInfo::SetInstallMode(platform::InstallMode::Store);
  platform::AppInfo::SetDebugBuild(false);
  StartHub();  // the asset says 7
  log.Clear();
  AResourcesManager::LoadDictionary<TextAsset>("I18n");
  EXPECT_TRUE(Lines().empty());
}

// Loading must work before a hub exists. With no config to ask, DebugLog has to stay silent rather
// than fail, and the folder still gives its 2 tables.
TEST_F(AResourcesManagerTest, NoHubNoLines) {
  RestartEngine();
  log.Clear();
  AResourcesManager::DebugLog("anything");
  EXPECT_EQ(AResourcesManager::LoadDictionary<TextAsset>("I18n").size(), 2u);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace Qorvin
