/*
 * Checks the journal that writes SDK events as one JSON object per line into the persistent data
 * folder. Write appends a line, ReadLines returns those of the current file, and a file that would
 * outgrow its bound becomes the previous one. The fixture points the data path at a fresh
 * temporary folder, and the journal follows when a test changes that path. Tests read the files
 * back and parse them, so a broken line shows up as a parse failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/device/AppInfo.h"
#include "platform/device/EventJournal.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

class EventJournalTest : public ::testing::Test {
 protected:
  EventJournalTest() {
    // Console output is off; tests that care about log lines use a LogCapture.
    Log::SetConsole(false);
    Application::SetPersistentDataPath(dir.str());
  }
  ~EventJournalTest() override { AppInfo::ResetOverrides(); }
  test::TempDir dir;
};

// Reads one file directly, since the previous one is needed too. A missing file gives an empty
// list, and a line that is no valid JSON throws and so fails the test.
std::vector<nlohmann::json> ReadFile(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(EventJournalTest, WritesOneOrderedObjectPerLineInTheDataFolder) {
  LogCapture log;
  EventJournal::Write("mediation", "call", "SetExtraParameter",
                      JournalObject().Add("key", "disable_all_logs").Add("value", "true"));
  EventJournal::Write("analytics", "call", "LogEvent",
                      JournalObject()
                          .Add("name", "ad_impression")
                          .Add("parameters", JournalObject().Add("value", 0.25).Add("currency", "USD"))
                          .Add("count", 3)
                          .Add("collected", false)
                          .AddNull("error"));
  EXPECT_EQ(EventJournal::path(), (dir.path() / "sdk-events.jsonl").string());
  const auto lines = EventJournal::ReadLines();
  ASSERT_EQ(lines.size(), 2u);

  // ordered_json keeps the keys as written. Plain json sorts them and could not show that utc,
  // sdk, kind and event come before the added fields.
  const auto first = nlohmann::ordered_json::parse(lines[0]);
  std::vector<std::string> keys;
  for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"utc", "sdk", "kind", "event", "key", "value"}));
  EXPECT_EQ(first["sdk"], "mediation");
  EXPECT_EQ(first["event"], "SetExtraParameter");
  EXPECT_EQ(first["value"], "true");

  const auto second = nlohmann::json::parse(lines[1]);
  // A nested JournalObject becomes a real object and not quoted text, and numbers and booleans
  // keep their types.
  EXPECT_EQ(second["parameters"]["value"], 0.25);
  EXPECT_EQ(second["parameters"]["currency"], "USD");
  EXPECT_EQ(second["count"], 3);
  EXPECT_EQ(second["collected"], false);
  EXPECT_TRUE(second["error"].is_null());
}

// The lines carry the player's ids: a release run keeps them in the file only.
TEST_F(EventJournalTest, OnlyADeveloperBuildEchoesLinesToTheLog) {
  // The developer round goes first, so the store round also shows that echoing stops again.
  for (const bool developer : {true, false}) {
    AppInfo::SetInstallMode(developer ? InstallMode::DeveloperBuild : InstallMode::Store);
    AppInfo::SetDebugBuild(false);
    // A new capture in each round, so the line count below starts from zero.
    LogCapture log;
    EventJournal::Write("attribution", "call", "Connect", JournalObject().Add("advertisingId", "ad-1"));
    // The file holds the lines of both rounds by then, so the last one is the line just written.
    const auto lines = EventJournal::ReadLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("ad-1"), std::string::npos);
    EXPECT_EQ(log.Contains("[SDK] " + lines.back()), developer);
    EXPECT_EQ(log.lines().size(), developer ? 1u : 0u);
  }
}

TEST_F(EventJournalTest, AFullFileMovesToThePreviousOneAndANewOneStarts) {
  // With a pad of 64 KiB a line is a little over that, so a few hundred lines are enough to fill
  // files.
  const std::string pad(64 * 1024, 'x');
  auto write = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      EventJournal::Write("mediation", "callback", "banner.onAdLoaded", JournalObject().Add("i", i).Add("pad", pad));
  };
  write(0, 100);
  // 100 such lines still fit into the first file.
  EXPECT_FALSE(std::filesystem::exists(EventJournal::previousPath()));
  // Reopened (as by the next run): what the file already holds counts towards the bound.
  test::TempDir other;
  // Going to another folder and back makes the journal open the first file again, with 100 lines
  // already in it.
  Application::SetPersistentDataPath(other.str());
  EventJournal::Write("device", "call", "OpenURL");
  Application::SetPersistentDataPath(dir.str());
  write(100, 300);  // about 2.3 files' worth: the previous file is replaced once more

  const auto previous = ReadFile(EventJournal::previousPath());
  const auto current = ReadFile(EventJournal::path());
  ASSERT_FALSE(previous.empty());
  ASSERT_FALSE(current.empty());
  EXPECT_LE(std::filesystem::file_size(EventJournal::path()), EventJournal::kMaxFileBytes);
  EXPECT_LE(std::filesystem::file_size(EventJournal::previousPath()), EventJournal::kMaxFileBytes);
  // A file is changed when the next line no longer fits. A line is slightly longer than one pad,
  // so the space left over is less than two pads.
  EXPECT_GT(std::filesystem::file_size(EventJournal::previousPath()), EventJournal::kMaxFileBytes - 2 * pad.size());
  EXPECT_GT(previous.front()["i"].get<int>(), 0) << "the first file was replaced";
  // The numbers must run on without a gap within the previous file, and the next check carries
  // that across to the current one: no line is lost or written twice at the change.
  for (size_t k = 1; k < previous.size(); ++k) EXPECT_EQ(previous[k]["i"], previous[k - 1]["i"].get<int>() + 1);
  EXPECT_EQ(current.front()["i"], previous.back()["i"].get<int>() + 1);
  EXPECT_EQ(current.back()["i"], 299);
  // ReadLines covers the current file alone and leaves the previous one out.
  EXPECT_EQ(EventJournal::ReadLines().size(), current.size());
}

TEST_F(EventJournalTest, LinesFromManyThreadsNeverInterleave) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i)
        EventJournal::Write("attribution", "callback", "onDeferredDeeplink",
                            JournalObject().Add("thread", t).Add("i", i).Add("pad", std::string(200, 'x')));
    });
  for (auto& t : threads) t.join();
  const auto lines = EventJournal::ReadLines();
  ASSERT_EQ(lines.size(), 400u);
  // With exceptions turned off, parse returns a discarded value for bad text, so all damaged lines
  // are reported and not just the first.
  for (const auto& line : lines) EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
}

TEST_F(EventJournalTest, BadTextIsReplacedAndAMovedDataFolderGetsItsOwnJournal) {
  // The bytes ff and fe cannot occur in UTF-8, and JSON text must be valid UTF-8. The write still
  // yields one line that parses.
  EventJournal::Write("device", "call", "OpenURL", JournalObject().Add("url", std::string("http://x/\xff\xfe")));
  ASSERT_EQ(EventJournal::ReadLines().size(), 1u);
  EXPECT_FALSE(nlohmann::json::parse(EventJournal::ReadLines()[0], nullptr, false).is_discarded());

  test::TempDir other;
  // Neither nested nor data exists yet, so the journal has to create the folders on the way.
  Application::SetPersistentDataPath((other.path() / "nested" / "data").string());
  EventJournal::Write("device", "call", "OpenURL", JournalObject().Add("url", "https://example.org"));
  EXPECT_EQ(EventJournal::ReadLines().size(), 1u);
  Application::SetPersistentDataPath(dir.str());
  // Back in the first folder its own single line is there again: nothing was carried over or cut
  // off.
  EXPECT_EQ(EventJournal::ReadLines().size(), 1u);
}

// The journal stays out of the way of the game, but says once why nothing reaches it.
TEST_F(EventJournalTest, AJournalThatCannotBeOpenedSaysWhyOnce) {
  // Opening a folder for writing fails for any user, so the test does not depend on file
  // permissions.
  std::filesystem::create_directory(dir.path() / "sdk-events.jsonl");  // a folder where the file belongs
  LogCapture log;
  // Three failing writes must neither throw nor give more than one warning.
  for (int i = 0; i < 3; ++i) EventJournal::Write("device", "call", "OpenURL");
  EXPECT_EQ(
      log.texts(LogLevel::Warning),
      (std::vector<std::string>{"SDK event journal cannot be opened: " + EventJournal::path() + ": Is a directory"}));
  EXPECT_TRUE(EventJournal::ReadLines().empty());
}

}  // namespace
}  // namespace platform
