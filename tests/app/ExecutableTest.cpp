// Runs the real qorvin executable.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/LocalServer.h"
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

namespace {

// The whole road through the real executable: the store, the SDK journal and the session reports reaching a
// real games API on loopback, one per session (going to the background closes one, quitting the next).
TEST(ExecutableTest, SessionReportsReachTheGamesApiAtBackgroundAndQuit) {
  platform::test::TempDir dir;
  platform::test::LocalServer server;
  const auto script = dir.path() / "background.jsonl";
  std::ofstream(script) << "{\"at\": 1, \"pause\": true}\n{\"at\": 2, \"resume\": true}\n{\"at\": 3, \"quit\": true}\n";
  const Result r = RunQorvin("--headless --script " + script.string() + " --data-dir " + dir.str() + " --api-base " +
                             server.origin());
  ASSERT_EQ(r.code, 0) << r.output;

  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u) << r.output;
  std::vector<std::string> sessionKeys;
  for (const auto& request : received) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v6/analytics/session");
    EXPECT_EQ(request.contentType, "application/json");
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << request.body;
    EXPECT_EQ(body.value("game_key", ""), "qvstl7104");
    EXPECT_EQ(body.value("sdk_version", ""), "2.10.1");
    sessionKeys.push_back(body["session"].value("key", ""));
  }
  EXPECT_NE(sessionKeys[0], sessionKeys[1]);  // the return from the background opened a new session

  std::ifstream journal(dir.path() / "sdk-events.jsonl");
  std::string line;
  bool initialised = false;
  while (std::getline(journal, line)) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    initialised |= event.value("sdk", "") == "mediation" && event.value("event", "") == "InitializeSdk";
  }
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

}  // namespace
