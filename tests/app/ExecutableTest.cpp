// Runs the real qorvin executable.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/TestSupport.h"

namespace {

using Result = platform::test::CommandResult;

Result RunQorvin(const std::string& args) {
  return platform::test::RunCommand(std::string(QV_QORVIN_EXE) + " " + args);
}

TEST(ExecutableTest, HelpListsEveryOption) {
  const Result r = RunQorvin("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* opt : {"--headless", "--frames", "--seconds", "--script", "--data-dir", "--resources", "--seed",
                          "--api-base", "--ads", "--developer-build", "--screenshot", "--screenshot-at", "--help"})
    EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}

TEST(ExecutableTest, BoundedRunQuitsCleanlyAndOpensTheStore) {
  platform::test::TempDir dir;
  const Result r = RunQorvin("--headless --frames 5 --data-dir " + dir.str());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

TEST(ExecutableTest, BadInputStopsBeforeTheRunStarts) {
  platform::test::TempDir dir;
  { std::ofstream(dir.path() / "bad.jsonl") << "{\"at\": 0, \"tap\": \"A\"}\n{\"at\": 1}\n"; }
  Result r = RunQorvin("--headless --script " + (dir.path() / "bad.jsonl").string() + " --data-dir " + dir.str());
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find("script line 2"), std::string::npos) << r.output;
  r = RunQorvin("--headless --frames many");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find("--frames needs a whole number"), std::string::npos) << r.output;
}

TEST(ExecutableTest, TerminationSignalQuitsCleanly) {
  platform::test::TempDir dir;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::string data = dir.str();
    execl(QV_QORVIN_EXE, QV_QORVIN_EXE, "--headless", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
