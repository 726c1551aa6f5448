#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/device/EventJournal.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

class EventJournalTest : public ::testing::Test {
 protected:
  EventJournalTest() {
    Log::SetConsole(false);
    Application::SetPersistentDataPath(dir.str());
  }
  test::TempDir dir;
};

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

  const auto first = nlohmann::ordered_json::parse(lines[0]);
  std::vector<std::string> keys;
  for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"utc", "sdk", "kind", "event", "key", "value"}));
  EXPECT_EQ(first["sdk"], "mediation");
  EXPECT_EQ(first["event"], "SetExtraParameter");
  EXPECT_EQ(first["value"], "true");

  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["parameters"]["value"], 0.25);
  EXPECT_EQ(second["parameters"]["currency"], "USD");
  EXPECT_EQ(second["count"], 3);
  EXPECT_EQ(second["collected"], false);
  EXPECT_TRUE(second["error"].is_null());
  // A person running the game sees the same lines in the log.
  EXPECT_TRUE(log.Contains(lines[1]));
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
  for (const auto& line : lines) EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
}

TEST_F(EventJournalTest, BadTextIsReplacedAndAMovedDataFolderGetsItsOwnJournal) {
  EventJournal::Write("device", "call", "OpenURL", JournalObject().Add("url", std::string("http://x/\xff\xfe")));
  ASSERT_EQ(EventJournal::ReadLines().size(), 1u);
  EXPECT_FALSE(nlohmann::json::parse(EventJournal::ReadLines()[0], nullptr, false).is_discarded());

  test::TempDir other;
  Application::SetPersistentDataPath((other.path() / "nested" / "data").string());
  EventJournal::Write("device", "call", "OpenURL", JournalObject().Add("url", "https://example.org"));
  EXPECT_EQ(EventJournal::ReadLines().size(), 1u);
  Application::SetPersistentDataPath(dir.str());
  EXPECT_EQ(EventJournal::ReadLines().size(), 1u);
}

}  // namespace
}  // namespace platform
