// The launch count across real runs of the qorvin executable sharing one data folder.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

struct RunResult {
  int code;
  std::string output;
};

RunResult RunQorvin(const std::string& args) {
  const std::string cmd = std::string(QV_QORVIN_EXE) + " " + args + " 2>&1";
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

TEST(LaunchCountRunsTest, EachRunCountsOneLaunchAndABackgroundTripNone) {
  platform::test::TempDir data;
  const std::string script = (data.path() / "background.jsonl").string();
  std::ofstream(script) << "{\"at\": 0.2, \"pause\": true}\n{\"at\": 1.0, \"resume\": true}\n"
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
    const RunResult r = RunQorvin(runs[i] + " --data-dir " + data.str());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Occurrences(r.output, "[Tessarel] QVManager : Initialize !"), 1) << r.output;
    platform::test::RawDb raw(store);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'QV_PLAYER_LAUNCH_COUNT1'"), std::to_string(i + 1));
    const std::string launchTime = raw.Text("SELECT value FROM prefs WHERE key = 'TIMESTAMP1'");
    EXPECT_FALSE(launchTime.empty());
    if (i == 0) firstLaunchTime = launchTime;
    EXPECT_EQ(launchTime, firstLaunchTime);
  }
}

}  // namespace
