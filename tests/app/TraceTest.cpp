/*
 * Checks the trace writer by opening a file in the test's data directory, emitting or dumping into
 * it and parsing the JSON lines back. Tracing is static state shared by the whole process, so the
 * fixture closes it after each test. Emitting without an open file is expected to do nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Trace.h"
#include "tests/support/TestSupport.h"

namespace {

// Parsing with exceptions off turns a malformed line into a discarded value, which still counts as
// a line but is no object, so a check fails instead of an exception ending the test. A missing
// file gives an empty list.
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
  // 30 frames of 1/60 s bring game time to 0.5 s, the stamp expected below.
  Frames(30);
  // Quotes and a newline must be escaped: a raw newline would split the record and break the count
  // of one line.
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
  // Refers into lines, so it must not be used once lines is read again further down.
  const auto& j = lines[0];
  ASSERT_TRUE(j.is_object());
  EXPECT_NEAR(j["t"].get<double>(), 0.5, 1e-4);
  EXPECT_EQ(j["kind"], "spotted");
  EXPECT_EQ(j["name"], name);
  EXPECT_EQ(j["alive"], true);
  EXPECT_TRUE(j["count"].is_number_integer());
  // 2^40 does not fit in 32 bits, so a narrowed integer would show here.
  EXPECT_EQ(j["big"].get<long long>(), 1ll << 40);
  EXPECT_DOUBLE_EQ(j["speed"].get<double>(), 2.5);
  // JSON has no NaN, so the value is written as null.
  EXPECT_TRUE(j["broken"].is_null());
  EXPECT_EQ(j["at"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
  EXPECT_EQ(j["view"], "top");
  EXPECT_EQ(j["raw"]["k"][0], 1);
  // The parsed object sorts its keys, so the written order can be seen only in the raw text.
  std::ifstream raw(file);
  std::string text;
  std::getline(raw, text);
  // Searching backwards from position 0 can match only at the start of the line.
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

// Offers a number, a string and an object reference, so the dump has to write three kinds of
// field.
struct Lamp : platform::Component {
  float brightness = 0.5f;
  std::string label = "hall";
  platform::Ref<platform::GameObject> target;
  void Fields(platform::FieldVisitor& v) override {
    v("brightness", brightness);
    v("label", label);
    v("target", target);
  }
};

TEST_F(TraceTest, DumpDescribesTheObjectAndTheFieldsOfEachComponent) {
  const auto file = dataDir.path() / "trace.jsonl";
  platform::ComponentRegistry::Register<Lamp>("Lamp");
  ASSERT_TRUE(platform::Trace::Open(file.string()));
  auto& root = platform::GameObject::Create("House");
  auto& room = platform::GameObject::Create("Room");
  room.transform().SetParent(&root.transform());
  root.transform().SetPosition({1, 0, 0});
  room.transform().SetLocalPosition({0, 2, 3});
  room.SetTag("Light");
  auto* a = room.AddComponent<Lamp>();
  a->target = &root;
  auto* b = room.AddComponent<Lamp>();
  b->brightness = 2.f;
  b->SetEnabled(false);
  platform::Trace::Dump(room);

  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  const auto& j = lines[0];
  EXPECT_EQ(j["kind"], "dump");
  EXPECT_EQ(j["name"], "Room");
  EXPECT_EQ(j["path"], "House/Room");
  EXPECT_EQ(j["active"], true);
  EXPECT_EQ(j["tag"], "Light");
  EXPECT_EQ(j["layer"], "Default");
  // World position: the parent's (1, 0, 0) plus the local (0, 2, 3).
  EXPECT_EQ(j["position"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
  const auto& c = j["components"];
  ASSERT_TRUE(c.is_object()) << j.dump();
  ASSERT_EQ(c.size(), 2u) << c.dump();  // the second of a type gets its own key
  // Entries come in key order, so this relies on the second lamp's key sorting after the first's.
  const auto& first = c.begin().value();
  const auto& second = std::next(c.begin()).value();
  EXPECT_DOUBLE_EQ(first["brightness"].get<double>(), 0.5);
  EXPECT_EQ(first["label"], "hall");
  // The reference to the root object is written as a dot, not as its name.
  EXPECT_EQ(first["target"], ".");
  EXPECT_EQ(first["enabled"], true);
  EXPECT_DOUBLE_EQ(second["brightness"].get<double>(), 2.0);
  // A disabled component is still dumped, with its state.
  EXPECT_EQ(second["enabled"], false);
}

TEST_F(TraceTest, AFileThatCannotBeWrittenLeavesTracingOff) {
  // The folder "missing" is not created beforehand, so the file cannot be opened.
  EXPECT_FALSE(platform::Trace::Open((dataDir.path() / "missing" / "trace.jsonl").string()));
  EXPECT_FALSE(platform::Trace::Enabled());
  // Passes by simply returning, with no file to write to.
  platform::Trace::Emit("nowhere");
}

}  // namespace
