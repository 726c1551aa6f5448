/*
 * Runs the headless runner on short scripts, one JSON object per line, and then checks the frame
 * counter, the clocks, the log and the input bridge. The fixture parses a script and hands its
 * actions to RunHeadless on the test's engine, so several runs in one test keep counting frames
 * from where the last one stopped. A component placed in the scene records what the engine tells
 * it during a run. The parser is also tested without an engine: bad scripts by a part of their
 * error, good ones by the actions they yield.
 */
#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "platform/device/UtcClock.h"
#include "tests/support/TestSupport.h"

namespace qorvin_app {
namespace {

using platform::test::EngineTest;

// Each event carries the frame number at which it arrived, so equal numbers on a pause and its
// resume prove that no frame ran between them.
struct Watcher : platform::Component {
  std::vector<std::string> events;
  std::vector<float> unscaled;
  std::vector<platform::UtcClock::TimePoint> dates;  // at each pause and resume
  void Update() override { unscaled.push_back(platform::Time::unscaledDeltaTime()); }
  void OnApplicationPause(bool p) override {
    events.push_back((p ? "pause@" : "resume@") + std::to_string(platform::Time::frameCount()));
    dates.push_back(platform::UtcClock::Now());
  }
};

class HeadlessRunnerTest : public EngineTest {
 protected:
  // The clock source is static, so it goes back to the system here; a date left by a run would
  // otherwise carry over into later tests of the same process.
  ~HeadlessRunnerTest() override { platform::UtcClock::UseSystem(); }
  int Run(const std::string& scriptText, Options options = {}) {
    std::string error;
    auto script = ParseScript(scriptText, error);
    // A non-fatal check, because ASSERT needs a function returning void. After a parse error the
    // run still goes ahead, with an empty action list.
    EXPECT_TRUE(script) << error;
    // Nothing sets this flag, so a run ends through its options or its script.
    std::atomic<bool> stop{false};
    return RunHeadless(*engine, options, script ? *script : std::vector<ScriptAction>{}, stop);
  }
};

TEST_F(HeadlessRunnerTest, BackgroundTimeIsOneUnscaledDeltaAndNoFramesRunMeanwhile) {
  auto* w = platform::GameObject::Create("W").AddComponent<Watcher>();
  Options o;
  o.seconds = 8.0;
  Run("{\"at\": 1, \"pause\": true}\n{\"at\": 6, \"resume\": true}\n", o);
  ASSERT_EQ(w->events.size(), 2u);
  // One second at 60 frames a second puts the pause at frame 60.
  EXPECT_EQ(w->events[0], "pause@60");
  EXPECT_EQ(w->events[1], "resume@60");
  // 8 s of clock with 5 s in the background: 3 s of frames.
  EXPECT_EQ(platform::Time::frameCount(), 180);
  const float longest = *std::max_element(w->unscaled.begin(), w->unscaled.end());
  // A single frame takes the whole absence on top of its own step: 5 + 1/60, about 5.017 s.
  EXPECT_NEAR(longest, 5.f + 1.f / 60.f, 1e-3);
  // The date moved with the runner's clock, absence included, not with the machine's.
  ASSERT_EQ(w->dates.size(), 2u);
  EXPECT_NEAR(std::chrono::duration<double>(w->dates[1] - w->dates[0]).count(), 5.0, 1e-3);
}

TEST_F(HeadlessRunnerTest, FramesBoundAndQuitActionStopTheRun) {
  Options o;
  o.frames = 30;
  Run("", o);
  EXPECT_EQ(platform::Time::frameCount(), 30);
  Run("{\"at\": 0.25, \"quit\": true}\n");
  // Script times count from the start of their own run: 0.25 s is 15 frames, added to the 30
  // already counted.
  EXPECT_EQ(platform::Time::frameCount(), 30 + 15);
  // Nothing is drawn headless: a screenshot line only warns, and the run goes on to its quit.
  Run("{\"at\": 0.1, \"screenshot\": \"a.png\"}\n{\"at\": 0.25, \"quit\": true}\n");
  EXPECT_EQ(platform::Time::frameCount(), 30 + 15 + 15);
  EXPECT_TRUE(log.Contains("script: screenshot a.png needs the window"));
}

TEST_F(HeadlessRunnerTest, TapsReachTheInputBridgeInTheInputPhaseAndRefusedOnesWarn) {
  std::vector<std::string> taps;
  // An empty return means the tap was accepted; other text is the reason that ends up in the log
  // after "script: ". The lambda holds references to this test's locals.
  Input().tap = [&](const std::string& name) {
    taps.push_back(name);
    return name == "Play" ? std::string() : "no active button named '" + name + "'";
  };
  Options o;
  // One second leaves room for both taps, at 0.5 s and 0.6 s, without a quit line.
  o.seconds = 1;
  Run("{\"at\": 0.5, \"tap\": \"Play\"}\n{\"at\": 0.6, \"tap\": \"Nowhere\"}\n", o);
  // The bridge outlives this test, so the handler must go before the vector it refers to does.
  Input().tap = nullptr;
  EXPECT_EQ(taps, (std::vector<std::string>{"Play", "Nowhere"}));
  EXPECT_TRUE(log.Contains("script: no active button named 'Nowhere'"));
}

struct BadLine {
  const char* text;
  // Looked up anywhere in the error, so an entry may hold just the start of the message.
  const char* says;
};

TEST(ScriptTest, BadLinesNameTheirLine) {
  const BadLine cases[] = {
      {"{\"at\": 1, \"tap\": \"A\"}\nnot json\n", "script line 2: not a JSON object"},
      {"{\"tap\": \"A\"}\n", "script line 1: needs \"at\""},
      {"\n\n{\"at\": 1, \"dance\": true}\n", "script line 3: needs exactly one known action"},
      {"{\"at\": 1, \"tap\": \"A\", \"quit\": true}\n", "script line 1: needs exactly one known action"},
      {"{\"at\": 1, \"joystick\": [1]}\n", "script line 1: \"joystick\" needs [horizontal, vertical]"},
      {"{\"at\": -1, \"quit\": true}\n", "script line 1: needs \"at\""},
      {"{\"at\": 1e999, \"quit\": true}\n", "script line 1: a number is out of range"},
      {"{\"at\": 1, \"joystick\": [0, -1e999]}\n", "script line 1: a number is out of range"},
      {"{\"at\": 1, \"walkTo\": [1]}\n", "script line 1: \"walkTo\" needs an object name or path, or [x, z]"},
      {"{\"at\": 1, \"walkTo\": \"\"}\n", "script line 1: \"walkTo\" needs"},
      {"{\"at\": 1, \"walkTo\": \"Exit\", \"within\": 0}\n", "script line 1: \"within\" needs a positive number"},
      {"{\"at\": 1, \"walkTo\": \"Exit\", \"timeout\": \"soon\"}\n", "script line 1: \"timeout\" needs a positive"},
      {"{\"at\": 1, \"tap\": \"A\", \"timeout\": 3}\n", "script line 1: \"timeout\" belongs to \"walkTo\""},
      {"{\"at\": 1, \"dump\": 3}\n", "script line 1: \"dump\" needs an object name or path"},
      {"{\"at\": 1, \"pointer\": [5]}\n", "script line 1: \"pointer\" needs [x, y] in screen pixels"},
      {"{\"at\": 1, \"aimAt\": \"\"}\n", "script line 1: \"aimAt\" needs an object name or path"},
      {"{\"at\": 1, \"screenshot\": \"\"}\n", "script line 1: \"screenshot\" needs a PNG file name"},
      {"{\"at\": 1, \"screenshot\": \"a.png\", \"quit\": true}\n", "script line 1: needs exactly one known action"},
      {"{\"at\": 1, \"tap\": \"A\", \"replace\": true}\n", "script line 1: \"replace\" belongs to \"type\""},
      {"{\"at\": 1, \"type\": \"In\", \"text\": \"5\", \"replace\": 1}\n",
       "script line 1: \"replace\" must be true or false"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // Oversized lines and NUL bytes are refused with their line number, before any parsing.
  const std::string longLine = "{\"at\": 1, \"tap\": \"" + std::string(kMaxScriptLine, 'a') + "\"}";
  const char nulText[] = "{\"at\": 1, \"tap\": \"A\0B\"}";
  // The explicit length keeps the NUL inside the text; built from the pointer alone, the string
  // would end after the A. Minus one drops just the terminator.
  const std::string withNul(nulText, sizeof nulText - 1);
  // Both bad lines come second, after a blank line and after a valid one, so the reported number
  // has to be counted.
  for (const auto& [text, says] :
       {std::pair{"\n" + longLine + "\n", "script line 2: longer than 64 KiB"},
        std::pair{"{\"at\": 1, \"quit\": true}\n" + withNul, "script line 2: holds a NUL byte"}}) {
    std::string error;
    EXPECT_FALSE(ParseScript(text, error));
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
  std::string error;
  // Written in reverse order of time: the release is due at 2 s, the joystick at 1 s.
  auto ok = ParseScript("{\"at\": 2, \"release\": true}\n{\"at\": 1, \"joystick\": [0.5, -1]}\n", error);
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->size(), 2u);
  EXPECT_EQ((*ok)[0].kind, ScriptAction::Kind::Joystick);  // ordered by time
  EXPECT_FLOAT_EQ((*ok)[0].v, -1.f);
  ok = ParseScript("{\"at\": 1, \"pointer\": [540, 960]}\n{\"at\": 2, \"aimAt\": \"Pad\"}\n", error);
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->size(), 2u);
  EXPECT_EQ((*ok)[0].kind, ScriptAction::Kind::Pointer);
  EXPECT_FLOAT_EQ((*ok)[0].px, 540.f);
  EXPECT_FLOAT_EQ((*ok)[0].py, 960.f);
  EXPECT_EQ((*ok)[1].kind, ScriptAction::Kind::AimAt);
  EXPECT_EQ((*ok)[1].name, "Pad");
}

}  // namespace
}  // namespace qorvin_app
