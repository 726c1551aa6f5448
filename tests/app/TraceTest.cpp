#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Trace.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

class TraceTest : public platform::test::EngineTest {
 protected:
  ~TraceTest() override { platform::Trace::Close(); }
};

TEST_F(TraceTest, EachEmitIsOneFlushedJsonLineStampedWithGameTime) {
  const auto file = dataDir.path() / "trace.jsonl";
  platform::Trace::Emit("before");  // no file yet: dropped
  EXPECT_FALSE(platform::Trace::Enabled());
  ASSERT_TRUE(platform::Trace::Open(file.string()));
  EXPECT_TRUE(platform::Trace::Enabled());
  Frames(30);
  const std::string name = "Guard \"A\"\n";
  platform::Trace::Emit("spotted", {{"name", name},
                                    {"alive", true},
                                    {"count", 3},
                                    {"big", 1ull << 40},
                                    {"speed", 2.5f},
                                    {"broken", std::nan("")},
                                    {"at", platform::Vector3(1, 2, 3)},
                                    {"view", std::string_view("top")},
                                    {"raw", platform::TraceValue::RawJson("{\"k\":[1]}")}});
  // Flushed at once: readable before the file closes.
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  const auto& j = lines[0];
  ASSERT_TRUE(j.is_object());
  EXPECT_NEAR(j["t"].get<double>(), 0.5, 1e-4);
  EXPECT_EQ(j["kind"], "spotted");
  EXPECT_EQ(j["name"], name);
  EXPECT_EQ(j["alive"], true);
  EXPECT_TRUE(j["count"].is_number_integer());
  EXPECT_EQ(j["big"].get<long long>(), 1ll << 40);
  EXPECT_DOUBLE_EQ(j["speed"].get<double>(), 2.5);
  EXPECT_TRUE(j["broken"].is_null());
  EXPECT_EQ(j["at"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
  EXPECT_EQ(j["view"], "top");
  EXPECT_EQ(j["raw"]["k"][0], 1);
  std::ifstream raw(file);
  std::string text;
  std::getline(raw, text);
  EXPECT_EQ(text.rfind("{\"t\":", 0), 0u) << text;  // the stamp leads each line

  platform::Trace::Close();
  platform::Trace::Emit("after");
  EXPECT_EQ(ReadLines(file).size(), 1u);
  // Opening again starts a new file.
  ASSERT_TRUE(platform::Trace::Open(file.string()));
  platform::Trace::Emit("again");
  lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "again");
}

TEST_F(TraceTest, AFileThatCannotBeWrittenLeavesTracingOff) {
  EXPECT_FALSE(platform::Trace::Open((dataDir.path() / "missing" / "trace.jsonl").string()));
  EXPECT_FALSE(platform::Trace::Enabled());
  platform::Trace::Emit("nowhere");
}

}  // namespace
