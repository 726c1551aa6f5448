// Scripted input through the real qorvin executable, headless and in a window: a tap presses only what a finger
// could press, a full-screen ad closes from its close button, and walks steer the player whatever tag a power
// gives it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace {

using nlohmann::json;
using Qorvin::test::GameRun;

constexpr const char* kLevelKey = "LEVEL1";
// From floor 5 Home opens the rate popup over everything; "Not now" closes it.
constexpr const char* kClosePopup = R"js({"at":0.5,"tap":"StarsWindow/bStarClose"})js"
                                    "\n";
// Power chosen for a rewarded ad that lasts 0.3 s.
constexpr const char* kAdNetwork = "fill=1,latency=0.1,length=0.3,reward=yes";

// Home, the power chosen at 2 s (window: its ad closed from its close button once it has paid), the level started
// at 4 s and the power used, then one walk a few steps up from the spawn, the player dumped once there.
std::string WalkUnder(const std::string& power, bool closeAd) {
  return std::string(kClosePopup) + R"js({"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":"Select)js" +
         power + "\"}\n" +
         (closeAd ? R"js({"at":3.2,"tap":"AdClose"})js"
                    "\n"
                  : "") +
         R"js({"at":4,"tap":"MenuSelectPower/bPlay"}
{"at":4.5,"tap":"Spell)js" +
         power + R"js((Clone)"}
{"at":5,"walkTo":[0,2],"within":0.5,"timeout":5}
{"at":5,"dump":"Player"}
)js";
}

// What the runner printed about the script, in order.
std::vector<std::string> ScriptLines(const std::string& output) {
  std::vector<std::string> out;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("script: ", 0) == 0) out.push_back(line);
  return out;
}

// The power was on and the walk under it arrived, with the player off its usual tag.
void WalkedUnder(const GameRun& run, const std::string& power) {
  bool on = false;
  for (const json& p : run.Trace("power")) on |= p.value("power", "") == power && p.value("on", false);
  EXPECT_TRUE(on) << power << " was never used\n" << run.output;
  const auto dumps = run.Trace("dump");
  ASSERT_EQ(dumps.size(), 1u) << run.output;
  EXPECT_EQ(dumps[0].value("tag", ""), "Untagged") << "the walk ended after the power";
  const auto at = dumps[0]["position"].get<std::vector<float>>();
  EXPECT_LT(std::hypot(at[0], at[2] - 2.f), 0.5f + 0.1f) << "the walk did not arrive";
}

struct Row {
  const char* name;
  bool window;
  int level;
  std::string script;
  double seconds;
  const char* ads;
  std::vector<std::string> printed;  // every line the runner prints about the script, in order
  std::function<void(const GameRun&)> check;
};

TEST(ScriptedInputRuns, InputIsWhatAFingerCouldGive) {
  const Row rows[] = {
      {"a tap under the rate popup is refused, naming the popup's backdrop",
       false,
       5,
       R"js({"at":1,"tap":"MenuHome/bPlay"})js",
       2,
       "fill=0",
       {"script: tap 'MenuHome/bPlay' refused: covered by Game/RatePopup/BlackBG"},
       [](const GameRun& r) { EXPECT_FALSE(r.Reached("SelectPower", "Map4")); }},
      {"once the popup is closed the same tap is pressed",
       false,
       5,
       std::string(kClosePopup) + R"js({"at":1,"tap":"MenuHome/bPlay"})js",
       2,
       "fill=0",
       {},
       [](const GameRun& r) { EXPECT_TRUE(r.Reached("SelectPower", "Map4")); }},
      {"a tap under a full-screen ad is refused",
       false,
       5,
       std::string(kClosePopup) + R"js({"at":1,"tap":"MenuHome/bPlay"}
{"at":2,"tap":"SelectCop"}
{"at":2.5,"tap":"SelectGhost"})js",
       3,
       "fill=1,latency=0.1,length=2,reward=yes",
       {"script: tap 'SelectGhost' refused: covered by the full-screen ad"},
       [](const GameRun& r) { EXPECT_EQ(r.JournalCount("ShowRewardedAd"), 1); }},
      {"headless, the power's ad ends by itself and a walk under Cop arrives",
       false,
       5,
       WalkUnder("Cop", false),
       8,
       kAdNetwork,
       {},
       [](const GameRun& r) { WalkedUnder(r, "Cop"); }},
      {"in the window, the power's ad is closed from its close button and a walk under Cop arrives",
       true,
       5,
       WalkUnder("Cop", true),
       8,
       kAdNetwork,
       {},
       [](const GameRun& r) {
         EXPECT_EQ(r.JournalCount("rewarded.onAdReceivedReward"), 1) << "closed before it paid";
         EXPECT_EQ(r.JournalCount("rewarded.onAdClosed"), 1);
         WalkedUnder(r, "Cop");
       }},
      {"a walk under Chameleon arrives",
       false,
       20,
       WalkUnder("Chameleon", false),
       8,
       "fill=0",
       {},
       [](const GameRun& r) { WalkedUnder(r, "Chameleon"); }},
  };
  const char* display = std::getenv("DISPLAY");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.window && !(display && *display)) {
      std::cout << "no display: the window row '" << row.name << "' is left out" << std::endl;
      continue;
    }
    GameRun run;
    run.window = row.window;
    run.ads = row.ads;
    run.Seed(kLevelKey, row.level);
    const auto result = run.Play(row.script, row.seconds);
    ASSERT_EQ(result.code, 0) << result.output;
    EXPECT_EQ(ScriptLines(result.output), row.printed) << result.output;
    row.check(run);
  }
}

}  // namespace
