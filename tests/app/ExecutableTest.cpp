// Runs the real qorvin executable.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/Options.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestSupport.h"

namespace {

using Result = platform::test::CommandResult;

// The string goes into the command line as it is, so one string can hold several options. A value
// with spaces or quotes must pass through Quoted first.
Result RunQorvin(const std::string& args) {
  return platform::test::RunCommand(std::string(QV_QORVIN_EXE) + " " + args);
}

// Quotes one argument for the shell.
std::string Quoted(const std::string& arg) {
  // A quote inside closes the string, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'. An empty argument becomes '', so it still reaches the program as a value.
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Steps on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ExecutableTest, HelpListsEveryOptionOnce) {
  const Result r = RunQorvin("--help");
  EXPECT_EQ(r.code, 0);
  // The line break and two spaces before the name and the space after it tie the match to the
  // option's own row. The row of --screenshot-at does not count for --screenshot, nor does a
  // mention inside another description.
  for (const char* opt :
       {"--headless", "--frames", "--seconds", "--script", "--data-dir", "--resources", "--seed", "--api-base", "--ads",
        "--developer-build", "--screenshot", "--screenshot-at", "--trace", "--help"})
    EXPECT_EQ(Count(r.output, std::string("\n  ") + opt + " "), 1u) << opt << "\n" << r.output;
  EXPECT_NE(r.output.find("the run goes on afterwards"), std::string::npos);  // a screenshot does not end a run
}

TEST(ExecutableTest, BoundedRunQuitsCleanlyAndOpensTheStore) {
  platform::test::TempDir dir;
  // The data folder is new and empty, so the prefs.db found afterwards must come from this run.
  const Result r = RunQorvin("--headless --frames 5 --data-dir " + dir.str());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

TEST(ExecutableTest, TraceFileOnlyWithTheOption) {
  platform::test::TempDir dir;
  const auto script = dir.path() / "dump.jsonl";
  // Half a second lies inside the one-second run, so the dump is reached both with and without the
  // option.
  std::ofstream(script) << "{\"at\": 0.5, \"dump\": \"Main Camera\"}\n";
  const std::string common = "--headless --seconds 1 --resources " + platform::test::FixturesDir() + "/demo --script " +
                             script.string() + " --data-dir " + dir.str();
  Result r = RunQorvin(common);
  EXPECT_EQ(r.code, 0) << r.output;
  // A dump without a trace file is reported but does not fail the run: the exit code is still 0.
  EXPECT_NE(r.output.find("script: dump Main Camera needs --trace FILE"), std::string::npos) << r.output;
  const auto trace = dir.path() / "trace.jsonl";
  r = RunQorvin(common + " --trace " + trace.string());
  EXPECT_EQ(r.code, 0) << r.output;
  std::ifstream in(trace);
  std::string line;
  // Stops the test here if the file is missing or empty, since there would be no line to parse.
  ASSERT_TRUE(std::getline(in, line)) << r.output;
  const auto j = nlohmann::json::parse(line, nullptr, false);
  EXPECT_EQ(j.value("kind", ""), "dump") << line;
  EXPECT_EQ(j.value("tag", ""), "MainCamera") << line;
  EXPECT_TRUE(j["components"].contains("Camera")) << line;
}

// Every row must stop before the run starts: a row that runs on hits its time limit instead of hanging the test.
TEST(ExecutableTest, BadInputIsRefusedWithAClearLine) {
  platform::test::TempDir dir;
  const auto p = [&](const char* name) { return (dir.path() / name).string(); };
  std::filesystem::create_directories(dir.path() / "folder");
  std::ofstream(p("file.txt")) << "not a folder\n";
  // The target is never created, so the link exists but cannot be opened.
  std::filesystem::create_symlink(p("gone.jsonl"), p("dangling.jsonl"));
  std::ofstream(p("bad.jsonl")) << "{\"at\": 0, \"tap\": \"A\"}\n{\"at\": 1}\n";
  std::ofstream(p("long.jsonl")) << "{\"at\": 0, \"quit\": true}\n{\"at\": 1, \"tap\": \"" << std::string(70000, 'x')
                                 << "\"}\n";
  // An array keeps the text after the NUL, where a plain C string would end. sizeof nul - 1 drops
  // only the closing terminator.
  const char nul[] = "{\"at\": 0, \"tap\": \"a\0b\"}\n";
  std::ofstream(p("nul.jsonl"), std::ios::binary) << std::string(nul, sizeof nul - 1);
  // 1e999 is well-formed JSON but lies beyond the range of a double, which ends near 1.8e308.
  std::ofstream(p("huge.jsonl")) << "{\"at\": 1e999, \"quit\": true}\n";

  // The arguments are held unquoted and quoted when the command is built; says is a part of the
  // expected output, not the whole of it.
  struct Row {
    std::vector<std::string> args;
    std::string says;
  };
  const Row rows[] = {
      {{"--seconds", "nan"}, "--seconds needs a number of seconds, not 'nan'"},
      {{"--seconds", "inf"}, "--seconds needs a number of seconds, not 'inf'"},
      {{"--seconds", "1e999"}, "--seconds is out of range"},
      {{"--frames", "99999999999999999999"}, "--frames is out of range"},
      {{"--frames", "many"}, "--frames needs a whole number"},
      {{"--screenshot-at", "nan"}, "--screenshot-at needs a number of seconds"},
      {{"--resources", p("missing")}, "--resources: there is no folder '" + p("missing") + "'"},
      {{"--resources", p("file.txt")}, "--resources: '" + p("file.txt") + "' is a file, not a folder"},
      {{"--resources", p("folder")}, "--resources: the folder '" + p("folder") + "' has no ProjectSettings.json"},
      {{"--data-dir", ""}, "--data-dir needs a value"},
      {{"--data-dir", p("file.txt")}, "cannot use the data folder '" + p("file.txt") + "'"},
      {{"--api-base", "ftp://127.0.0.1"}, "--api-base needs an http or https origin"},
      {{"--api-base", "http://127.0.0.1:8080/v6"}, "--api-base needs an http or https origin"},
      {{"--api-base", "http://127.0.0.1:99999"}, "--api-base needs an http or https origin"},
      {{"--api-base", "127.0.0.1:8080"}, "--api-base needs an http or https origin"},
      {{"--script", p("folder")}, "--script names a folder"},
      {{"--script", p("dangling.jsonl")}, "cannot read script '" + p("dangling.jsonl") + "'"},
      {{"--script", p("bad.jsonl")}, "script line 2: needs exactly one known action"},
      {{"--script", p("long.jsonl")}, "script line 2: longer than 64 KiB"},
      {{"--script", p("nul.jsonl")}, "script line 1: holds a NUL byte"},
      {{"--script", p("huge.jsonl")}, "script line 1: a number is out of range"},
      {{"--trace", p("missing/trace.jsonl")}, "cannot write the trace file"},
  };
  for (const Row& row : rows) {
    // When the limit strikes, timeout exits with 124, so a run that goes on fails the check for
    // code 2.
    std::string line = "timeout 20 " + std::string(QV_QORVIN_EXE) + " --headless";
    bool dataDirGiven = false;
    for (const auto& a : row.args) {
      line += " " + Quoted(a);
      dataDirGiven |= a == "--data-dir";
    }
    // Rows that test --data-dir bring their own value. The others get a folder inside the
    // temporary one, so no row falls back on the default data folder.
    if (!dataDirGiven) line += " --data-dir " + Quoted(p("data"));
    const Result r = platform::test::RunCommand(line);
    EXPECT_EQ(r.code, 2) << line << "\n" << r.output;
    EXPECT_NE(r.output.find(row.says), std::string::npos) << line << "\n" << r.output;
    // One line break in all means that the reason is the only thing printed, with no usage text or
    // log line around it.
    EXPECT_EQ(Count(r.output, "\n"), 1u) << line << "\n" << r.output;  // one line
  }
}

// Shipped resources whose hub template is refused end the run at once with exit 2 and the reason: running on
// without the toolkit (no store keys, no ads, no reports) would pass for a good build.
TEST(ExecutableTest, ABrokenHubTemplateEndsTheRunWithTheReason) {
  namespace fs = std::filesystem;
  const fs::path shipped = platform::test::ResourcesDir();
  std::ifstream in(shipped / "QVManager.template.json");
  const std::string hub((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string config = R"("qvConfig": "Settings/QVConfig")";
  // Must match the shipped template character for character, spaces included, because it is found
  // by plain text search.
  const std::string hubComponent = R"({"type": "QVManager", )" + config + "},";
  // replaced() uses the found position unchecked, and a miss would make replace throw. As config
  // is part of this string, one check covers both searches.
  ASSERT_NE(hub.find(hubComponent), std::string::npos) << "the shipped hub template changed its shape";
  // Works on a copy of the template and changes the first match only, so each row starts from the
  // shipped text.
  auto replaced = [&](const std::string& what, const std::string& with) {
    std::string text = hub;
    return text.replace(text.find(what), what.size(), with);
  };
  // A row breaks the resources in one of two ways: by new text for the template, or by a link that
  // leads out of the folder.
  struct Row {
    const char* what;
    std::string hubText;    // the hub template's new text; empty: unchanged
    const char* linkedOut;  // a resource turned into a link to a copy outside the folder
    std::string says;
  };
  const Row rows[] = {
      {"malformed", hub.substr(0, hub.size() / 2), nullptr, "QVManager.template.json: malformed JSON"},
      {"a misspelt field", replaced(config, R"("qvConfg": "Settings/QVConfig")"), nullptr,
       "QVManager:QVManager: unknown field 'qvConfg'"},
      {"no hub component", replaced(hubComponent, ""), nullptr, "it carries no QVManager"},
      {"its settings through a link", "", "Settings/QVConfig.asset.json",
       "qvConfig: resource 'Settings/QVConfig' leaves the resources folder through a link"},
      {"itself through a link", "", "QVManager.template.json", "it leaves the resources folder through a link"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    platform::test::TempDir dir;
    const fs::path res = dir.path() / "res", outside = dir.path() / "outside";
    // Each row damages its own copy, so the shipped folder stays as it is and no row sees the
    // damage of another.
    fs::copy(shipped, res, fs::copy_options::recursive);
    if (!row.hubText.empty()) std::ofstream(res / "QVManager.template.json") << row.hubText;
    if (row.linkedOut) {
      fs::create_directories(outside);
      // The file moves out and a link takes its place. Its content can still be read through the
      // link, so only its location can be the reason for the refusal.
      const fs::path moved = outside / fs::path(row.linkedOut).filename();
      fs::rename(res / row.linkedOut, moved);
      fs::create_symlink(moved, res / row.linkedOut);
    }
    const Result r =
        platform::test::RunCommand("timeout 20 " + std::string(QV_QORVIN_EXE) + " --headless --seconds 5 --resources " +
                                   Quoted(res.string()) + " --data-dir " + Quoted((dir.path() / "data").string()));
    EXPECT_EQ(r.code, 2) << r.output;
    const std::string last = "qorvin: the hub template \"QVManager\" is refused: ";
    // Searches from the end, and the reason is then looked for only after this point, so the same
    // words earlier in the log do not satisfy the check.
    const size_t at = r.output.rfind(last);
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_NE(r.output.find(row.says, at), std::string::npos) << r.output;
    // The first line break after the message must also be the last character of the output.
    EXPECT_EQ(r.output.find('\n', at), r.output.size() - 1) << "the reason is the last line\n" << r.output;
    // The journal is written once the SDKs are at work, so its absence shows that the run ended
    // before them.
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "sdk-events.jsonl")) << "the game ran on\n" << r.output;
  }
}

TEST(OptionsTest, ApiBaseTakesHttpAndHttpsOrigins) {
  // Covers a port, no port, a scheme and host in capitals, and an IPv6 address in brackets.
  for (const char* origin : {"http://127.0.0.1:8080", "https://games.example.com", "HTTPS://Games.Example.com:443",
                             "http://[::1]:8080", "http://localhost"}) {
    std::string error;
    const auto o = qorvin_app::ParseOptions({"--api-base", origin}, error);
    ASSERT_TRUE(o) << origin << ": " << error;
    EXPECT_EQ(o->apiBase, origin);
  }
}

// A termination signal quits as closing the app would: the open analytics session is still reported.
TEST(ExecutableTest, TerminationSignalsQuitCleanlyAndReportTheSession) {
  // Each signal gets a new folder and server, so the journal and the report count below belong to
  // one run only.
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    platform::test::TempDir dir;
    platform::test::LocalServer server;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Named strings keep the text alive until execl has read the pointers from c_str().
      const std::string data = dir.str(), api = server.origin();
      const int quiet = open("/dev/null", O_WRONLY);
      // The child's output is thrown away; this test judges by the journal, the exit status and
      // the server.
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execl(QV_QORVIN_EXE, QV_QORVIN_EXE, "--headless", "--data-dir", data.c_str(), "--api-base", api.c_str(),
            static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit ends the child without running the exit handlers or
      // flushing the buffers it inherited from the test, and 127 then fails the status check in
      // the parent.
      _exit(127);
    }
    // Running once the first banner has loaded: the scene has started and the analytics session is open (a
    // sanitizer build under load can take seconds to get there).
    const auto journal = dir.path() / "sdk-events.jsonl";
    // Waits at most 400 times 50 ms, or 20 s. Running out of time is no failure in itself: the
    // signal is sent anyway and the checks below decide.
    for (int i = 0; i < 400; ++i) {
      std::ifstream in(journal);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (text.find("banner.onAdLoaded") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, sig);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 400 && done == 0; ++i) {
      // WNOHANG returns 0 while the child still runs, so a process that ignores the signal cannot
      // block the test.
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done == 0) {
      // SIGKILL cannot be caught, so the second waitpid returns and no process is left behind. The
      // loop then goes on to the next signal.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "signal " << sig << ": still running 20 s later";
      continue;
    }
    // False when the signal itself killed the process, which tells the default action apart from a
    // handled quit.
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << sig;
    EXPECT_EQ(server.received().size(), 1u) << "signal " << sig << ": the session report was not sent before the exit";
  }
}

}  // namespace

namespace {

// The whole road through the real executable: the store, the SDK journal and the session reports reaching a
// real games API on loopback, one per session (going to the background closes one, quitting the next).
TEST(ExecutableTest, SessionReportsReachTheGamesApiAtBackgroundAndQuit) {
  platform::test::TempDir dir;
  platform::test::LocalServer server;
  const auto script = dir.path() / "background.jsonl";
  std::ofstream(script)
      << "{\"at\": 1, \"pause\": true}\n{\"at\": 11, \"resume\": true}\n{\"at\": 13, \"quit\": true}\n";
  // No --seconds or --frames is given: the script's quit at 13 s ends the run.
  const Result r = RunQorvin("--headless --script " + script.string() + " --data-dir " + dir.str() + " --api-base " +
                             server.origin());
  ASSERT_EQ(r.code, 0) << r.output;

  const auto received = server.received();
  // An assertion, because both entries are read by index further down.
  ASSERT_EQ(received.size(), 2u) << r.output;
  std::vector<std::string> sessionKeys;
  std::vector<int> timesNoAds;
  for (const auto& request : received) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v6/analytics/session");
    EXPECT_EQ(request.contentType, "application/json");
    // With exceptions off, malformed JSON gives a discarded value that is not an object, so the
    // next line fails and prints the body.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << request.body;
    EXPECT_EQ(body.value("game_key", ""), "qvstl7104");
    EXPECT_EQ(body.value("sdk_version", ""), "2.10.1");
    sessionKeys.push_back(body["session"].value("key", ""));
    // A missing field gives -1, which sorts to the front and fails the check for 1.
    timesNoAds.push_back(body["session"].value("time_no_ads", -1));
    // Accepts 58 to 62; a missing field counts as 0 and fails.
    EXPECT_NEAR(body["session"].value("fps", 0), 60, 2) << request.body;
  }
  // The 10 s in the background is no frame time: 1 s of frames before it, 2 s after it (the second report may
  // count the first session's second too). Reports may arrive in either order.
  std::sort(timesNoAds.begin(), timesNoAds.end());
  EXPECT_EQ(timesNoAds[0], 1);
  EXPECT_GE(timesNoAds[1], 2);
  EXPECT_LE(timesNoAds[1], 3);
  EXPECT_NE(sessionKeys[0], sessionKeys[1]);  // the return from the background opened a new session

  std::ifstream journal(dir.path() / "sdk-events.jsonl");
  std::string line;
  bool initialised = false;
  // Each line of the journal must be a JSON object of its own, while a single InitializeSdk event
  // from the mediation SDK is enough.
  while (std::getline(journal, line)) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    initialised |= event.value("sdk", "") == "mediation" && event.value("event", "") == "InitializeSdk";
  }
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

}  // namespace
