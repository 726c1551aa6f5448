// The store file itself: its rows, what happens when the process dies, and files that cannot serve.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

using test::RawDb;
using test::RawRow;
using test::TempDir;

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::string StorePath() const { return (_folder.path() / SqliteStore::FILE_NAME).string(); }

  // A child writes step 0, 1, 2 ... on the store file, reporting each step once it returned, and is killed (no
  // close, no exit handlers) once it has reported `steps` of them. The last step it reported, -1 on failure.
  int KillWriterAfter(int steps, const std::function<void(SqliteStore&, int)>& step) {
    int reports[2];
    if (pipe(reports) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
      close(reports[0]);
      SqliteStore store(StorePath());
      if (!store.IsOpen()) _exit(2);
      for (int i = 0;; ++i) {
        step(store, i);
        if (write(reports[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    close(reports[1]);
    int last = -1;
    int reported = 0;
    while (last < steps && read(reports[0], &reported, sizeof reported) == sizeof reported) last = reported;
    kill(child, SIGKILL);
    int status = 0;
    const bool killed = waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // Reports already in the pipe were written before the kill as well.
    while (read(reports[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(reports[0]);
    EXPECT_TRUE(killed) << "child status " << status;
    EXPECT_GE(last, steps);
    return killed ? last : -1;
  }

  TempDir _folder;
};

TEST_F(SqliteStoreTest, RowsKeepKeyTypeAndValueAsWritten) {
  {
    SqliteStore store(StorePath());
    ASSERT_TRUE(store.IsOpen()) << store.error();
    store.SetInt("LEVEL1", 7);
    store.SetFloat("SOUNDMUSIC_VOLUME1", 0.3f);
    store.SetString("LANGUAGE1", "FR");
    store.SetString("x'); DROP TABLE prefs; --", "a;b");
  }
  RawDb raw(StorePath());
  const std::vector<RawRow> rows = raw.Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].key, "LANGUAGE1");
  EXPECT_EQ(rows[0].type, "string");
  EXPECT_EQ(rows[0].storageClass, SQLITE_TEXT);
  EXPECT_EQ(rows[0].text, "FR");
  EXPECT_EQ(rows[1].key, "LEVEL1");
  EXPECT_EQ(rows[1].type, "int");
  EXPECT_EQ(rows[1].storageClass, SQLITE_INTEGER);
  EXPECT_EQ(rows[1].integer, 7);
  EXPECT_EQ(rows[2].key, "SOUNDMUSIC_VOLUME1");
  EXPECT_EQ(rows[2].type, "float");
  EXPECT_EQ(rows[2].storageClass, SQLITE_FLOAT);
  EXPECT_EQ(rows[2].real, static_cast<double>(0.3f));
  EXPECT_EQ(rows[3].key, "x'); DROP TABLE prefs; --");
  EXPECT_EQ(rows[3].type, "string");
  EXPECT_EQ(rows[3].text, "a;b");

  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.Text("SELECT group_concat(name || ':' || type || ':' || pk, ' ') FROM pragma_table_info('prefs')"),
            "key:TEXT:1 type:TEXT:0 value::0");
}

// Nothing is cached: rows changed by another connection are what the open store answers next.
TEST_F(SqliteStoreTest, ReadsAnswerFromTheFileAsItIsNow) {
  SqliteStore store(StorePath());
  ASSERT_TRUE(store.IsOpen()) << store.error();
  store.SetInt("NEW_SLOT1", 1);
  EXPECT_EQ(store.GetInt("NEW_SLOT1", 0), 1);

  RawDb raw(StorePath());
  ASSERT_EQ(raw.Exec("UPDATE prefs SET value = 2 WHERE key = 'NEW_SLOT1'"), SQLITE_OK);
  ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('LEVEL', 'int', 7), ('VOL', 'float', 1), ('NAN', 'float', NULL),"
                     "('BIG', 'int', 4294967296), ('TXT', 'int', '5'), ('ODD', 'bool', 1)"),
            SQLITE_OK)
      << raw.lastError();
  EXPECT_EQ(store.GetInt("NEW_SLOT1", 0), 2);
  EXPECT_EQ(store.GetInt("LEVEL", 1), 7);
  EXPECT_EQ(store.GetFloat("VOL", 0.0f), 1.0f);
  EXPECT_TRUE(std::isnan(store.GetFloat("NAN", 0.0f)));
  // Rows the store could not have written give the default rather than a wrong number.
  EXPECT_EQ(store.GetInt("BIG", -1), -1);
  EXPECT_EQ(store.GetInt("TXT", -1), -1);
  EXPECT_EQ(store.GetInt("ODD", -1), -1);
  EXPECT_TRUE(store.HasKey("ODD"));

  ASSERT_EQ(raw.Exec("DELETE FROM prefs WHERE key = 'LEVEL'"), SQLITE_OK);
  EXPECT_FALSE(store.HasKey("LEVEL"));
}

// Every write the killed writer reported done must be in the file.
TEST_F(SqliteStoreTest, KilledWriterLosesNothingItHadWritten) {
  auto intKey = [](int i) { return "CURRENCY_" + std::to_string(i) + "1"; };
  auto floatKey = [](int i) { return "VOLUME_" + std::to_string(i) + "1"; };
  auto textKey = [](int i) { return "SAMPLE_" + std::to_string(i) + "1"; };
  const int last = KillWriterAfter(300, [&](SqliteStore& store, int i) {
    store.SetInt(intKey(i), i * 7 - 1000);
    store.SetFloat(floatKey(i), static_cast<float>(i) / 3.0f);
    store.SetString(textKey(i), "1-" + std::to_string(i));
  });
  ASSERT_GE(last, 0);

  SqliteStore store(StorePath());
  ASSERT_TRUE(store.IsOpen()) << store.error();
  int missing = 0;
  for (int i = 0; i <= last; ++i) {
    missing += store.GetInt(intKey(i), std::numeric_limits<int>::min()) != i * 7 - 1000;
    missing += store.GetFloat(floatKey(i), -1.0f) != static_cast<float>(i) / 3.0f;
    missing += store.GetString(textKey(i), "") != "1-" + std::to_string(i);
  }
  EXPECT_EQ(missing, 0) << "of " << (last + 1) * 3 << " values written before the kill";
}

// The killed writer wrote pairs that belong together, each pair in one group: the file holds both halves of
// every pair or neither.
TEST_F(SqliteStoreTest, KilledWriterNeverLeavesHalfAGroup) {
  auto priceKey = [](int i) { return "CURRENCY_" + std::to_string(i) + "1"; };
  auto levelKey = [](int i) { return "SPELL_LEVEL_" + std::to_string(i) + "1"; };
  const int last = KillWriterAfter(300, [&](SqliteStore& store, int i) {
    store.BeginGroup();
    store.SetInt(priceKey(i), i);
    // Long enough that commits span several pages, so a kill can land inside one.
    store.SetString(levelKey(i), std::string(3000, 'v'));
    store.EndGroup();
  });
  ASSERT_GE(last, 0);

  SqliteStore store(StorePath());
  ASSERT_TRUE(store.IsOpen()) << store.error();
  int halves = 0;
  int pairs = 0;
  for (int i = 0; store.HasKey(priceKey(i)) || store.HasKey(levelKey(i)); ++i) {
    halves += store.HasKey(priceKey(i)) != store.HasKey(levelKey(i));
    ++pairs;
  }
  EXPECT_EQ(halves, 0) << "of " << pairs << " pairs in the file";
  EXPECT_GT(pairs, last);
}

TEST_F(SqliteStoreTest, OpenCreatesTheDataFolderAndTheFile) {
  const std::string folder = (_folder.path() / "deep" / "data").string();
  LogCapture log;
  std::unique_ptr<KeyValueStore> store = SqliteStore::Open(folder);
  ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
  store->SetInt("QV_PLAYER_LAUNCH_COUNT1", 1);
  store.reset();
  EXPECT_TRUE(std::filesystem::exists(folder + "/prefs.db"));
  EXPECT_EQ(SqliteStore::Open(folder)->GetInt("QV_PLAYER_LAUNCH_COUNT1", 0), 1);
}

// A group is seen by its own reads at once and by the file only when the outermost group ends.
TEST_F(SqliteStoreTest, AGroupReachesTheFileInOneCommit) {
  SqliteStore store(StorePath());
  ASSERT_TRUE(store.IsOpen()) << store.error();
  RawDb raw(StorePath());
  store.SetInt("CURRENCY_MUTANT1", 6);
  store.BeginGroup();
  store.SetInt("CURRENCY_MUTANT1", 0);
  store.BeginGroup();
  store.SetInt("SPELL_LEVEL_Ghost1", 2);
  store.EndGroup();
  EXPECT_EQ(store.GetInt("CURRENCY_MUTANT1", -1), 0);
  EXPECT_EQ(store.GetInt("SPELL_LEVEL_Ghost1", -1), 2);
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'CURRENCY_MUTANT1'"), "6") << "the inner end commits nothing";
  EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key = 'SPELL_LEVEL_Ghost1'"), "0");
  store.EndGroup();
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'CURRENCY_MUTANT1'"), "0");
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'SPELL_LEVEL_Ghost1'"), "2");
  EXPECT_EQ(store.waiting(), 0u);
}

// Another process holds the write lock: every write waits in memory, reads see the newest value, and once the
// file is free they all go in, in the order they were made. Said once when it starts and once when it ends.
TEST_F(SqliteStoreTest, WritesWaitInOrderWhileAnotherProcessHoldsTheFile) {
  SqliteStore store(StorePath());
  ASSERT_TRUE(store.IsOpen()) << store.error();
  store.SetInt("LEVEL1", 1);
  store.SetString("GONE1", "x");
  RawDb raw(StorePath());
  LogCapture log;

  ASSERT_EQ(raw.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  store.SetInt("LEVEL1", 2);
  store.BeginGroup();
  store.SetInt("CURRENCY_MUTANT1", 4);
  store.SetInt("LEVEL1", 3);
  store.EndGroup();
  store.DeleteKey("GONE1");
  store.SetFloat("VOLUME1", 0.5f);
  store.SetString("LANGUAGE1", "FR");
  store.SetInt("CURRENCY_MUTANT1", 5);
  store.Retry();
  store.Save();
  EXPECT_EQ(store.waiting(), 5u) << "one entry per key";
  EXPECT_EQ(store.GetInt("LEVEL1", 0), 3);
  EXPECT_EQ(store.GetInt("CURRENCY_MUTANT1", 0), 5);
  EXPECT_EQ(store.GetString("LEVEL1", "?"), "?") << "a waiting value of another kind reads as the default";
  EXPECT_FALSE(store.HasKey("GONE1"));
  EXPECT_TRUE(store.HasKey("VOLUME1"));
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'LEVEL1'"), "1");
  const std::vector<std::string> warnings = log.texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(StorePath()), std::string::npos) << warnings[0];
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());

  ASSERT_EQ(raw.Exec("COMMIT"), SQLITE_OK);
  store.Save();
  EXPECT_EQ(store.waiting(), 0u);
  EXPECT_EQ(raw.Text("SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM prefs ORDER BY rowid)"),
            "LEVEL1=3 CURRENCY_MUTANT1=5 VOLUME1=0.5 LANGUAGE1=FR");
  EXPECT_TRUE(log.Contains("free again"));

  // Held again, and still held when the store closes: the close waits for the file.
  ASSERT_EQ(raw.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  store.SetInt("LEVEL1", 4);
  std::thread release([&raw] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    raw.Exec("COMMIT");
  });
  std::optional<SqliteStore> closing(std::in_place, StorePath());
  closing->SetInt("CURRENCY_MUTANT1", 6);
  closing.reset();
  release.join();
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'CURRENCY_MUTANT1'"), "6");
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 3u) << "one warning per spell and store";
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
  store.Save();
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'LEVEL1'"), "4");
}

// A file that refuses a write for another reason than a lock: the write is lost, said once per outage.
TEST_F(SqliteStoreTest, RefusedWritesAreLoggedOncePerOutage) {
  SqliteStore store(StorePath());
  ASSERT_TRUE(store.IsOpen()) << store.error();
  RawDb raw(StorePath());
  LogCapture log;
  const std::string refuse =
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END";

  ASSERT_EQ(raw.Exec(refuse), SQLITE_OK) << raw.lastError();
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains("disk says no"));
  EXPECT_TRUE(log.Contains(StorePath()));
  EXPECT_EQ(store.waiting(), 0u);
  ASSERT_EQ(raw.Exec("DROP TRIGGER refuse"), SQLITE_OK);

  store.SetInt("c", 3);
  EXPECT_EQ(store.GetInt("c", 0), 3);
  EXPECT_FALSE(store.HasKey("a"));
  ASSERT_EQ(raw.Exec(refuse), SQLITE_OK);
  store.SetInt("d", 4);
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log.texts(LogLevel::Warning).empty());
}

// Each case spoils the data folder in its own way and names what SQLite should say about it.
struct BadFolder {
  const char* name;
  std::function<std::string(const TempDir&)> prepare;  // returns the data folder to open
  const char* sqliteSays;
  bool rootIgnoresIt;  // file permissions do not stop root
};

std::string In(const TempDir& folder, const char* name) { return (folder.path() / name).string(); }

void WriteBytes(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) file.open(path, std::ios::out | std::ios::binary);
  file.seekp(at);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Garbage(size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

const BadFolder BAD_FOLDERS[] = {
    {"GarbageFile",
     [](const TempDir& t) {
       WriteBytes(In(t, "prefs.db"), Garbage(8192));
       return t.path().string();
     },
     "file is not a database", false},
    {"DamagedPages",
     [](const TempDir& t) {
       {
         SqliteStore store(In(t, "prefs.db"));
         for (int i = 0; i < 200; ++i) store.SetString("KEY_" + std::to_string(i), std::string(100, 'v'));
       }
       WriteBytes(In(t, "prefs.db"), Garbage(3 * 4096), 4096);
       return t.path().string();
     },
     "Page 2", false},
    {"OtherTableShape",
     [](const TempDir& t) {
       RawDb(In(t, "prefs.db")).Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
       return t.path().string();
     },
     "no such column", false},
    {"FolderPathThroughAFile",
     [](const TempDir& t) {
       WriteBytes(In(t, "plain-file"), "not a folder");
       return In(t, "plain-file") + "/data";
     },
     "unable to open database file", false},
    {"ReadOnlyFolder",
     [](const TempDir& t) {
       std::filesystem::create_directory(t.path() / "locked");
       chmod(In(t, "locked").c_str(), 0555);
       return In(t, "locked");
     },
     "unable to open database file", true},
    {"ReadOnlyFile",
     [](const TempDir& t) {
       { SqliteStore(In(t, "prefs.db")).SetInt("LEVEL1", 3); }
       chmod(In(t, "prefs.db").c_str(), 0444);
       return t.path().string();
     },
     "read-only", true},
};

class SqliteStoreBadFolderTest : public ::testing::TestWithParam<BadFolder> {};

TEST_P(SqliteStoreBadFolderTest, OneErrorAndTheGameRunsInMemory) {
  const BadFolder& bad = GetParam();
  if (bad.rootIgnoresIt && geteuid() == 0) GTEST_SKIP() << "root may write through file permissions";
  TempDir temp;
  const std::string folder = bad.prepare(temp);
  const std::string path = folder + "/prefs.db";
  const std::string before = ReadBytes(path);

  LogCapture log;
  std::unique_ptr<KeyValueStore> store = SqliteStore::Open(folder);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  const std::vector<std::string> errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(bad.sqliteSays), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];

  store->SetInt("LEVEL1", 4);
  store->SetString("LANGUAGE1", "DE");
  EXPECT_EQ(store->GetInt("LEVEL1", 1), 4);
  EXPECT_EQ(store->GetString("LANGUAGE1", "EN"), "DE");
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
  // The player's file is left as it was, for whoever looks into it.
  EXPECT_TRUE(ReadBytes(path) == before) << "the store file was changed";
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreBadFolderTest, ::testing::ValuesIn(BAD_FOLDERS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
