// Stored toolkit values that cannot be read as their kind (written by an older build, a tool or a damaged
// disk) read as their defaults with one warning each, and the counts never wrap.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "tests/platform/store/StoreTestSupport.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVDataManager.h"

namespace Qorvin::Tessarel {
namespace {

using platform::LogLevel;
using platform::test::RawDb;

// Plants damaged or borderline rows straight in the SQLite file behind the toolkit's store, then
// reads them through QVDataManager or a starting hub and checks the value, the warnings and what
// is stored afterwards. PutRow and StoredText open their own connection to the file, so these rows
// bypass the toolkit's setters. The log and ADataManager's memory of warned keys outlive a single
// case, so the loops that count warnings clear both before planting a value. Rows are planted
// under the stored key, which ends in 1, while ADataManager calls take the key without it.
class DamagedStoreTest : public test::ToolkitTest {
 protected:
  DamagedStoreTest() : _file(UseSqliteStore()) {
    // Also forgets which keys earlier tests warned about.
    ADataManager::DeleteAll(true);
  }

  // Puts a row in the store file as another program would: type and value column as SQL.
  void PutRow(const std::string& key, const std::string& typeAndValue) {
    RawDb raw(_file);
    // The ASSERT leaves only PutRow: a failed insert is reported, but the calling test runs on.
    // Key and row text are pasted in as SQL, so string values must bring their own quotes.
    ASSERT_EQ(raw.Exec("INSERT OR REPLACE INTO prefs VALUES ('" + key + "', " + typeAndValue + ")"), 0)
        << raw.lastError();
  }
  std::string StoredText(const std::string& key) {
    RawDb raw(_file);
    return raw.Text("SELECT value FROM prefs WHERE key = '" + key + "'");
  }
  int WarningsNaming(const std::string& key) const {
    int count = 0;
    // Counts lines, not occurrences, so a warning that names the key twice still counts once.
    for (const std::string& line : log.texts(LogLevel::Warning))
      if (line.find(key) != std::string::npos) ++count;
    return count;
  }

  std::string _file;
};

template <class T>
std::string Text(T value) {
  std::ostringstream out;
  // A stream prints six significant digits by default, so the lowest float becomes -3.40282e+38
  // and is compared only that closely.
  out << value;
  return out.str();
}

std::string PoolText(const std::map<std::string, double>& pool) {
  std::string text;
  // A std::map runs in key order, so {"k": 0.5, "j": 2} gives "j=2;k=0.5;" whatever the order in
  // the stored text.
  for (const auto& [key, value] : pool) text += key + "=" + Text(value) + ";";
  return text;
}

TEST_F(DamagedStoreTest, AValueOfTheWrongKindReadsAsTheDefaultWithOneWarning) {
  QVManager& hub = StartHub();
  QVDataManager& data = *hub.dataManager;
  // The readers are named objects because Case keeps only a reference to its reader; they have to
  // outlive the table.
  const std::function<std::string()> launches = [&] { return Text(data.GetPlayerLaunchCount()); };
  const std::function<std::string()> vibration = [&] { return data.GetVibration() ? "on" : "off"; };
  const std::function<std::string()> volume = [&] { return Text(data.GetSoundMusicVolume()); };
  const std::function<std::string()> language = [&] { return data.GetLanguage(); };
  const std::function<std::string()> pool = [&] { return PoolText(data.GetVelmoraRevenue()); };

  struct Case {
    const char* why;
    const char* key;
    const char* row;  // type and value columns, as SQL
    const std::function<std::string()>& read;
    std::string expected;
    bool warns;
  };
  // Where a misread would give the same value as the default, only the warning tells them apart:
  // 4294967296 is 2^32, which cut to 32 bits is 0, just like the default count. Other rows differ
  // in the value itself: the text '0' taken as a flag would give "off", but the default is "on".
  const Case table[] = {
      {"launch count in a text row", "QV_PLAYER_LAUNCH_COUNT1", "'string', '12'", launches, "0", true},
      {"launch count as text", "QV_PLAYER_LAUNCH_COUNT1", "'int', 'twelve'", launches, "0", true},
      {"launch count as a real", "QV_PLAYER_LAUNCH_COUNT1", "'int', 2.5", launches, "0", true},
      {"launch count NULL", "QV_PLAYER_LAUNCH_COUNT1", "'int', NULL", launches, "0", true},
      {"launch count beyond 32 bits", "QV_PLAYER_LAUNCH_COUNT1", "'int', 4294967296", launches, "0", true},
      {"launch count in a float row", "QV_PLAYER_LAUNCH_COUNT1", "'float', 3.0", launches, "0", true},
      // Values that only look like the store's answer for a value it cannot read.
      {"launch count at the lowest integer", "QV_PLAYER_LAUNCH_COUNT1", "'int', -2147483648", launches, "-2147483648",
       false},
      {"launch count at the highest integer", "QV_PLAYER_LAUNCH_COUNT1", "'int', 2147483647", launches, "2147483647",
       false},
      {"vibration flag in a text row", "VIBRATION1", "'string', '0'", vibration, "on", true},
      {"vibration flag 2 is a readable off", "VIBRATION1", "'int', 2", vibration, "off", false},
      {"music volume as text", "SOUNDMUSIC_VOLUME1", "'float', 'loud'", volume, "1", true},
      {"music volume in an integer row", "SOUNDMUSIC_VOLUME1", "'int', 0", volume, "1", true},
      {"music volume at the lowest float", "SOUNDMUSIC_VOLUME1", "'float', -3.4028234663852886e38", volume,
       Text(std::numeric_limits<float>::lowest()), false},
      {"language in an integer row", "LANGUAGE1", "'int', 3", language, "EN", true},
      {"language NULL", "LANGUAGE1", "'string', NULL", language, "EN", true},
      {"language that is control character 1", "LANGUAGE1", "'string', char(1)", language, "\x01", false},
      {"revenue pool as an array of pairs", "VELMORA_REVENUE1", R"('string', '[["k", 1]]')", pool, "", true},
      {"revenue pool with a flag", "VELMORA_REVENUE1", R"('string', '{"k": true}')", pool, "", true},
      {"revenue pool with a text", "VELMORA_REVENUE1", R"('string', '{"k": "0.5"}')", pool, "", true},
      {"revenue pool cut short", "VELMORA_REVENUE1", R"('string', '{"k": 0.5')", pool, "", true},
      {"revenue pool in an integer row", "VELMORA_REVENUE1", "'int', 5", pool, "", true},
      {"revenue pool of numbers", "VELMORA_REVENUE1", R"('string', '{"k": 0.5, "j": 2}')", pool, "j=2;k=0.5;", false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.why);
    log.Clear();
    // Several rows in succession use the same key. Without forgetting the warned keys here, the
    // second damaged launch count would stay silent and fail its count. The wipe has to come
    // before PutRow, or it would remove the planted row.
    ADataManager::DeleteAll(true);
    PutRow(c.key, c.row);
    EXPECT_EQ(c.read(), c.expected);
    // The second read must give the same value again and add no second warning.
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(WarningsNaming(c.key), c.warns ? 1 : 0) << "one warning, however often the value is read";
  }
}

TEST_F(DamagedStoreTest, TheHubCountsOnFromADamagedLaunchCountAndStopsAtTheMaximum) {
  struct Case {
    const char* why;
    const char* row;
    const char* storedAfter;
    bool warns;
  };
  // An unreadable count is taken as 0, so this launch stores 1. From 2147483646 the launch still
  // adds one and reaches 2147483647; from there the count stays put.
  const Case table[] = {
      {"text", "'string', 'many'", "1", true},
      {"beyond 32 bits", "'int', 9999999999", "1", true},
      {"one below the maximum", "'int', 2147483646", "2147483647", false},
      {"at the maximum", "'int', 2147483647", "2147483647", false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.why);
    RestartEngine();
    log.Clear();
    ADataManager::DeleteAll(true);
    // The row has to be in the file before StartHub, because the hub counts the launch as it
    // starts up.
    PutRow("QV_PLAYER_LAUNCH_COUNT1", c.row);
    StartHub();
    Frames(1);
    EXPECT_EQ(StoredText("QV_PLAYER_LAUNCH_COUNT1"), c.storedAfter);
    EXPECT_EQ(WarningsNaming("QV_PLAYER_LAUNCH_COUNT1"), c.warns ? 1 : 0);
  }

  // A value written again is new: when it is damaged once more, that is said again.
  log.Clear();
  ADataManager::SetInt(QVDataManager::PLAYER_LAUNCH_COUNT, 3);
  PutRow("QV_PLAYER_LAUNCH_COUNT1", "'string', 'again'");
  EXPECT_EQ(QVManager::instance->GetPlayerLaunchCount(), 0);
  EXPECT_EQ(WarningsNaming("QV_PLAYER_LAUNCH_COUNT1"), 1);
}

TEST_F(DamagedStoreTest, EveryCountStopsAtTheIntegerMaximum) {
  QVManager& hub = StartHub();
  QVDataManager& data = *hub.dataManager;
  // The hub's own launch is counted by the end of this frame, so it cannot mix with the counts set
  // below.
  Frames(1);
  struct Case {
    const char* key;
    std::function<void()> increment;
  };
  // The game count is raised through the hub's OnGameStarted, the way a game reports a start; the
  // other three are raised on the data manager directly.
  const Case table[] = {
      {QVDataManager::PLAYER_LAUNCH_COUNT, [&] { data.IncrementPlayerLaunchCount(); }},
      {QVDataManager::PLAYER_GAME_COUNT, [&] { hub.OnGameStarted(4); }},
      {QVDataManager::INTERSTITIALS_NB, [&] { data.IncrementInterstitialsNb(); }},
      {QVDataManager::REWARDEDS_NB, [&] { data.IncrementRewardedsNb(); }},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.key);
    ADataManager::SetInt(c.key, std::numeric_limits<int>::max());
    // Adding one to the largest int would be signed overflow, which C++ leaves undefined, so the
    // limit has to be checked before the addition.
    c.increment();
    EXPECT_EQ(ADataManager::GetInt(c.key), std::numeric_limits<int>::max());
  }
}

}  // namespace
}  // namespace Qorvin::Tessarel
