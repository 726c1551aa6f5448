// One headless run of the real qorvin executable in a data folder of its own: the store seeded before it, the
// script it plays, and what it left behind (the trace, the store, the SDK journal). A test target using it defines
// QV_QORVIN_EXE (and QV_ROUTES_DIR for the committed route scripts).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestSupport.h"

namespace Qorvin::test {

// The JSON objects of a file of one object per line; lines that are not objects are skipped.
inline std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) out.push_back(std::move(j));
  }
  return out;
}

#ifdef QV_ROUTES_DIR
// A committed route script.
inline std::string Route(const std::string& file) {
  std::ifstream in(std::filesystem::path(QV_ROUTES_DIR) / file);
  EXPECT_TRUE(in.good()) << "no route " << file;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
#endif

// The events of a session report, wherever the report keeps them.
inline nlohmann::json EventsOf(const nlohmann::json& report) {
  if (report.contains("events")) return report["events"];
  if (report.contains("session") && report["session"].contains("events")) return report["session"]["events"];
  return nlohmann::json::object();
}

// Script lines that send the game to the background at second `at` and back a second later: the pause closes
// the session and sends its report.
inline std::string PauseAndResume(int at) {
  return "{\"at\":" + std::to_string(at) + ",\"pause\":true}\n{\"at\":" + std::to_string(at + 1) +
         ",\"resume\":true}\n";
}

// Each session report the server received as (levels lost in its session, its count of custom event `id`),
// sorted, since the reports may reach the server in either order.
inline std::vector<std::pair<int, int>> LossesAndCustomEvent(const platform::test::LocalServer& server, int id) {
  std::vector<std::pair<int, int>> out;
  for (const auto& request : server.received()) {
    const nlohmann::json report = nlohmann::json::parse(request.body, nullptr, false);
    if (!report.is_object()) {
      ADD_FAILURE() << "not a report: " << request.body;
      continue;
    }
    const nlohmann::json session = report.value("session", nlohmann::json::object());
    out.emplace_back(session.value("nb_lose", -1), EventsOf(report).value("custom_event_" + std::to_string(id), 0));
  }
  std::sort(out.begin(), out.end());
  return out;
}

class GameRun {
 public:
  GameRun() = default;
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  // A run still going in the background is killed.
  ~GameRun() {
    if (_child > 0) Kill();
  }

  // Seeds the store before the run (the level to play, a balance, a power's level).
  void Seed(const std::string& key, int value) { platform::SqliteStore(StorePath()).SetInt(key, value); }
  void SeedText(const std::string& key, const std::string& text) {
    platform::SqliteStore(StorePath()).SetString(key, text);
  }
  int Stored(const std::string& key) const { return platform::SqliteStore(StorePath()).GetInt(key, -1); }
  std::string StorePath() const { return (dir.path() / platform::SqliteStore::FILE_NAME).string(); }

  // Plays a script for a bounded time of the runner's clock, on the simulated ad network `ads`: headless, or in
  // the window (on the real clock) when `window` is set.
  platform::test::CommandResult Play(const std::string& lines, double seconds, const std::string& extraArgs = "") {
    auto result = platform::test::RunCommand(CommandLine(lines, seconds, extraArgs));
    output = result.output;
    return result;
  }

  // The same run in the background, until Finish (or Kill) ends it.
  void Start(const std::string& lines, double seconds, const std::string& extraArgs = "") {
    const std::string command =
        CommandLine(lines, seconds, extraArgs) + " > " + (dir.path() / "output.txt").string() + " 2>&1";
    _child = fork();
    if (_child == 0) {
      execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(_child, 0) << "cannot start " << command;
  }
  // Waits for the background run; what it printed and how it exited.
  platform::test::CommandResult Finish() {
    platform::test::CommandResult result;
    Reaped(true);
    result.code = _code;
    std::ifstream in(dir.path() / "output.txt");
    std::stringstream text;
    text << in.rdbuf();
    output = result.output = text.str();
    return result;
  }
  // Ends the background run as the system would kill it: no exit handlers, nothing flushed.
  void Kill() {
    if (_child > 0) kill(_child, SIGKILL);
    Finish();
  }
  // Asks the background run to quit, as a closed terminal does, and waits for it.
  platform::test::CommandResult Stop() {
    if (_child > 0) kill(_child, SIGTERM);
    return Finish();
  }
  bool Running() { return !Reaped(false); }
  // Waits (up to seconds of real time) until seen() holds while the background run goes on; false when it
  // ended or the time ran out first.
  template <class Seen>
  bool WaitUntil(Seen seen, double seconds = 60) {
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
      if (seen()) return true;
      if (Reaped(false)) return seen();
      usleep(10000);
    }
    return false;
  }
  bool WaitForTrace(const std::string& kind) {
    return WaitUntil([&] { return !Trace(kind).empty(); });
  }

  // The trace lines of one kind, in order.
  std::vector<nlohmann::json> Trace(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (nlohmann::json& j : JsonLines(dir.path() / "trace.jsonl"))
      if (j.value("kind", "") == kind) out.push_back(std::move(j));
    return out;
  }
  // The states the game went through, in order, as "State@map".
  std::vector<std::string> States() const {
    std::vector<std::string> out;
    for (const nlohmann::json& s : Trace("state")) out.push_back(s.value("state", "?") + "@" + s.value("map", "?"));
    return out;
  }
  bool Reached(const std::string& state, const std::string& map) const {
    for (const nlohmann::json& s : Trace("state"))
      if (s.value("state", "") == state && s.value("map", "") == map) return true;
    return false;
  }
  // How many SDK journal lines name this event.
  int JournalCount(const std::string& event) const {
    int n = 0;
    for (const nlohmann::json& j : JsonLines(dir.path() / "sdk-events.jsonl")) n += j.value("event", "") == event;
    return n;
  }

  platform::test::TempDir dir;
  std::string ads = "fill=0";
  bool window = false;
  std::string output;  // what the last run printed

 private:
  std::string CommandLine(const std::string& lines, double seconds, const std::string& extraArgs) const {
    const std::filesystem::path script = dir.path() / "script.jsonl";
    std::ofstream(script) << lines;
    return std::string(QV_QORVIN_EXE) + (window ? "" : " --headless") + " --seed 7 --ads " + ads + " --seconds " +
           std::to_string(seconds) + " --script " + script.string() + " --trace " +
           (dir.path() / "trace.jsonl").string() + " --data-dir " + dir.str() + " " + extraArgs;
  }

  // Reaps the background run when it has ended (or waits for it); true once it has.
  bool Reaped(bool wait) {
    if (_child <= 0) return true;
    int status = 0;
    if (waitpid(_child, &status, wait ? 0 : WNOHANG) != _child) return false;
    _code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    _child = -1;
    return true;
  }

  pid_t _child = -1;
  int _code = -1;
};

}  // namespace Qorvin::test
