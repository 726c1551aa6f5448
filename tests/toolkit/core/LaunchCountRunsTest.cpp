// The launch count across real runs of the qorvin executable sharing one data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the real executable three times against one temporary data folder and reads the store it
// leaves behind with a separate SQLite connection. The runs depend on each other: run i + 1 must
// find the count left by run i, while the first launch time must stay as run 1 wrote it.
platform::test::CommandResult RunQorvin(const std::string& args) {
  return platform::test::RunCommand(std::string(QV_QORVIN_EXE) + " " + args);
}

// Matches do not overlap: "aa" occurs once in "aaa". The text searched for must not be empty,
// since the search moves on by its length.
int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

TEST(LaunchCountRunsTest, EachRunCountsOneLaunchAndABackgroundTripNone) {
  platform::test::TempDir data;
  const std::string script = (data.path() / "background.jsonl").string();
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before a run reads it.
  std::ofstream(script)
      << "{\"at\": 0.2, \"pause\": true}\n{\"at\": 1.0, \"resume\": true}\n"
         "{\"at\": 1.2, \"pause\": true}\n{\"at\": 2.0, \"resume\": true}\n{\"at\": 2.5, \"quit\": true}\n";
  const std::string runs[] = {
      "--headless --frames 5",
      "--headless --script " + script,  // goes to the background twice and comes back
      "--headless --frames 5",
  };
  const std::string store = (data.path() / "prefs.db").string();
  std::string firstLaunchTime;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    const auto r = RunQorvin(runs[i] + " --data-dir " + data.str());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Occurrences(r.output, "[Tessarel] QVManager : Initialize !"), 1) << r.output;
    platform::test::RawDb raw(store);
    // Run 2 pauses and resumes twice, yet the count must read 2 after it, not 4.
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'QV_PLAYER_LAUNCH_COUNT1'"), std::to_string(i + 1));
    const std::string launchTime = raw.Text("SELECT value FROM prefs WHERE key = 'TIMESTAMP1'");
    EXPECT_FALSE(launchTime.empty());
    if (i == 0) firstLaunchTime = launchTime;
    EXPECT_EQ(launchTime, firstLaunchTime);
  }
}

}  // namespace
