// The store through the real executable: its data folder taken by one copy of the game at a time, and a store
// file held by another process while a route is won.

#include <gtest/gtest.h>
#include <sys/file.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/FolderLock.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestSupport.h"

namespace {

using Qorvin::test::GameRun;
using Qorvin::test::Route;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Every row of the store as key = value.
std::map<std::string, std::string> Rows(const std::string& storePath) {
  std::map<std::string, std::string> rows;
  platform::test::RawDb raw(storePath);
  for (const platform::test::RawRow& row : raw.Rows())
    rows[row.key] = row.type + ":" +
                    (row.storageClass == SQLITE_INTEGER ? std::to_string(row.integer)
                     : row.storageClass == SQLITE_FLOAT ? std::to_string(row.real)
                                                        : row.text);
  return rows;
}

// A second copy of the game on the same data folder refuses to start, with one line and exit code 2, and
// leaves the store alone; once the first is gone (even killed), the folder is free again.
TEST(StoreEndToEndTest, ASecondCopyOnTheSameDataFolderRefusesToStart) {
  GameRun first;
  first.Start("", 100000);
  ASSERT_TRUE(first.WaitForTrace("state")) << first.Finish().output;
  const std::string second =
      std::string(QV_QORVIN_EXE) + " --headless --seed 7 --seconds 2 --data-dir " + first.dir.str();
  const auto refused = platform::test::RunCommand(second);
  EXPECT_EQ(refused.code, 2) << refused.output;
  const std::vector<std::string> lines = Lines(refused.output);
  ASSERT_EQ(lines.size(), 1u) << refused.output;
  EXPECT_NE(lines[0].find("another copy of the game is running on the data folder '" + first.dir.str() + "'"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(first.Stored("QV_PLAYER_LAUNCH_COUNT1"), 1) << "the refused copy counted a launch";

  first.Kill();
  const auto after = platform::test::RunCommand(second);
  EXPECT_EQ(after.code, 0) << after.output;
  EXPECT_EQ(first.Stored("QV_PLAYER_LAUNCH_COUNT1"), 2);

  // Any process holding the folder's lock counts as a copy of the game.
  platform::test::TempDir folder;
  bool held = false;
  std::string why;
  auto lock = platform::FolderLock::Take(folder.str(), why, held);
  ASSERT_TRUE(lock) << why;
  const auto blocked =
      platform::test::RunCommand(std::string(QV_QORVIN_EXE) + " --headless --seconds 1 --data-dir " + folder.str());
  EXPECT_EQ(blocked.code, 2) << blocked.output;
}

// Another process holds the store file's write lock from before the start until the route has won the floor:
// the game plays on, and once the file is free, while the game still runs, every value lands as a run on a
// free file leaves it.
TEST(StoreEndToEndTest, AStoreHeldByAnotherProcessLosesNothing) {
  const std::string route = Route("Map0.jsonl");
  // Long enough to be still running when the file is let go; stopped as soon as the win has landed.
  constexpr double kSeconds = 600;
  GameRun free;
  free.Seed("LEVEL1", 1);
  free.Start(route, kSeconds);
  ASSERT_TRUE(free.WaitUntil([&] { return free.Stored("LEVEL1") == 2; })) << free.Finish().output;
  ASSERT_EQ(free.Stop().code, 0) << free.output;
  auto expected = Rows(free.StorePath());

  GameRun held;
  held.Seed("LEVEL1", 1);
  platform::test::RawDb holder(held.StorePath());
  ASSERT_EQ(holder.Exec("BEGIN IMMEDIATE"), SQLITE_OK) << holder.lastError();
  held.Start(route, kSeconds);
  const bool won = held.WaitUntil([&] { return held.Reached("Win", "Map0"); });
  EXPECT_EQ(held.Stored("LEVEL1"), 1) << "the holder let something through";
  ASSERT_EQ(holder.Exec("COMMIT"), SQLITE_OK) << holder.lastError();
  bool landed = false;
  for (int i = 0; i < 6000 && !landed && held.Running(); ++i) {
    landed = held.Stored("LEVEL1") == 2;
    if (!landed) usleep(10000);
  }
  const auto done = held.Stop();
  ASSERT_TRUE(won) << done.output;
  EXPECT_TRUE(landed) << "the win did not land while the game ran\n" << done.output;
  ASSERT_EQ(done.code, 0) << done.output;
  auto rows = Rows(held.StorePath());
  // The install's date is the only value that depends on the wall clock.
  for (auto* r : {&rows, &expected}) r->erase("TIMESTAMP1");
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(done.output.find("never reached"), std::string::npos) << done.output;
  EXPECT_NE(done.output.find("is held by another process"), std::string::npos) << done.output;
}

constexpr const char* kPlay = R"({"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":"SelectGhost"}
{"at":3,"tap":"MenuSelectPower/bPlay"}
)";

// A damaged or odd stored value is said once, on one line naming its key (or the file it needs), and the game
// plays on with the default: Home, the selection and Play lead into the level.
TEST(StoreEndToEndTest, ADamagedGameKeyIsSaidOnceAndTheLevelStillStarts) {
  struct Case {
    const char* why;
    const char* key;
    int value;
    const char* text;   // a text value instead, when set
    const char* named;  // what the one line names
    bool withoutFrenchFile = false;
  };
  const Case cases[] = {
      {"level 0", "LEVEL1", 0, nullptr, "LEVEL1"},
      {"negative level", "LEVEL1", -7, nullptr, "LEVEL1"},
      {"lowest level", "LEVEL1", INT_MIN, nullptr, "LEVEL1"},
      {"negative Mutant", "CURRENCY_MUTANT1", -3, nullptr, "CURRENCY_MUTANT1"},
      {"negative Gem", "CURRENCY_GEM1", -1, nullptr, "CURRENCY_GEM1"},
      {"extra slot 2", "NEW_SLOT1", 2, nullptr, "NEW_SLOT1"},
      {"extra slot -1", "NEW_SLOT1", -1, nullptr, "NEW_SLOT1"},
      {"power level 7", "SPELL_LEVEL_Ghost1", 7, nullptr, "SPELL_LEVEL_Ghost1"},
      {"power level 0", "SPELL_LEVEL_Ghost1", 0, nullptr, "SPELL_LEVEL_Ghost1"},
      {"language without a table", "LANGUAGE1", 0, "XX", "LANGUAGE1"},
      {"language whose file is gone", "LANGUAGE1", 0, "FR", "I18n/FR", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    GameRun run;
    if (c.text)
      run.SeedText(c.key, c.text);
    else
      run.Seed(c.key, c.value);
    std::string resources;
    if (c.withoutFrenchFile) {
      const std::filesystem::path copy = run.dir.path() / "resources";
      std::filesystem::copy(platform::test::ResourcesDir(), copy, std::filesystem::copy_options::recursive);
      std::filesystem::remove(copy / "I18n" / "FR.json");
      resources = "--resources " + copy.string();
    }
    const auto r = run.Play(kPlay, 5, resources);
    ASSERT_EQ(r.code, 0) << r.output;
    int naming = 0;
    for (const std::string& line : Lines(r.output)) naming += line.find(c.named) != std::string::npos;
    EXPECT_EQ(naming, 1) << r.output;
    EXPECT_TRUE(run.Reached("Playing", "Map0")) << r.output;
  }
}

// The highest level there is, won (by the skip button, whatever map it draws), stays the highest; the win
// screen leads Home and the next level starts as any other.
TEST(StoreEndToEndTest, AWinAtTheHighestLevelStaysThere) {
  GameRun run;
  run.Seed("LEVEL1", INT_MAX);
  run.Seed("RATE_POPUP_DONE1", 1);  // rated long ago: the popup stays away
  const auto r = run.Play(std::string(kPlay) + R"({"at":5,"tap":"MenuGame/bSkip"}
{"at":9,"tap":"MenuWin/bNext"}
{"at":11,"tap":"MenuHome/bPlay"}
{"at":12,"tap":"SelectGhost"}
{"at":13,"tap":"MenuSelectPower/bPlay"}
)",
                          15, "--ads fill=1,latency=0.1,length=0.5,reward=yes");
  ASSERT_EQ(r.code, 0) << r.output;
  std::vector<std::string> states;
  for (const std::string& s : run.States()) states.push_back(s.substr(0, s.find('@')));
  EXPECT_EQ(states,
            (std::vector<std::string>{"Home", "SelectPower", "Playing", "Win", "Home", "SelectPower", "Playing"}))
      << r.output;
  for (const auto& s : run.Trace("state")) EXPECT_EQ(s.value("level", 0), INT_MAX) << s.dump();
  EXPECT_EQ(run.Stored("LEVEL1"), INT_MAX);
}

}  // namespace
