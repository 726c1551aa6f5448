// Haptics: the gate, the per-key throttle on game time, and the impact thresholds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/device/Haptics.h"
#include "platform/engine/Time.h"
#include "tests/toolkit/core/ToolkitTestSupport.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/VibrationManager.h"

namespace Qorvin::Tessarel {
namespace {

using platform::HapticPreset;
using platform::Haptics;

// Drives the hub's vibration manager and reads back the haptics that the platform recorded. The
// constructor starts the hub, runs one frame and empties the record, so nothing from start-up
// leaks into a test. A test moves game time with Advance, makes its calls and compares Played,
// which empties the record again; each comparison therefore sees only the calls since the previous
// one. The hub is shared state: tests change its config and stored setting to open or close the
// gate.
class VibrationManagerTest : public test::ToolkitTest {
 protected:
  VibrationManagerTest() {
    QVManager& hub = StartHub();
    vibration = hub.vibrationManager.get();
    Frames(1);
    Haptics::ClearRecord();
  }

  // Names of what played since the last call ("Custom" for a constant haptic).
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const auto& p : Haptics::played())
      names.push_back(p.constant ? "Custom" : std::string(Haptics::PresetName(p.preset)));
    Haptics::ClearRecord();
    return names;
  }
  // Moves time forward by seconds (in frames of at most 0.1 s, below the engine's longest step).
  void Advance(double seconds) {
    // The limit of 1e-9 swallows rounding rest: taking 0.1 from 0.5 five times leaves about
    // 2.8e-17, which would otherwise cost one more tiny step.
    for (; seconds > 1e-9; seconds -= 0.1) engine->Step(seconds < 0.1 ? seconds : 0.1);
  }

  VibrationManager* vibration = nullptr;
};

TEST_F(VibrationManagerTest, ThrottleIsPerPresetAndKeyOnGameTime) {
  struct Step {
    double advance;
    std::function<void()> call;
    std::vector<std::string> played;
  };
  // Time adds up over the rows: the default key plays at 0, is refused at 0.02 and plays again at
  // 0.035.
  const Step steps[] = {
      {0.0, [&] { vibration->LightImpact(); }, {"LightImpact"}},
      {0.02, [&] { vibration->LightImpact(); }, {}},
      {0.0, [&] { vibration->MediumImpact(); }, {"MediumImpact"}},
      {0.0, [&] { vibration->LightImpact(0.03f, "a"); }, {"LightImpact"}},
      // The refused call at 0.02 did not extend the window that opens at 0.03.
      {0.015, [&] { vibration->LightImpact(); }, {"LightImpact"}},
      {0.0, [&] { vibration->CustomVibration(0.5f, 0.2f, 0.1f); }, {"Custom"}},
      {0.0, [&] { vibration->CustomVibration(0.5f, 0.2f, 0.1f); }, {}},
      {0.0,
       [&] {
         vibration->Selection();
         vibration->Success();
         vibration->Warning();
         vibration->Failure();
       },
       {"Selection", "Success", "Warning", "Failure"}},
      {0.0,
       [&] {
         // The accepted call sets the window for the later ones: with 1.0 here, the plain
         // HeavyImpact 0.5 s later is refused, and the one at 1.1 s plays.
         vibration->HeavyImpact(1.0f);
         vibration->RigidImpact();
         vibration->SoftImpact();
       },
       {"HeavyImpact", "RigidImpact", "SoftImpact"}},
      {0.5, [&] { vibration->HeavyImpact(); }, {}},
      {0.6, [&] { vibration->HeavyImpact(); }, {"HeavyImpact"}},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    if (s.advance > 0) Advance(s.advance);
    s.call();
    EXPECT_EQ(Played(), s.played);
  }
}

TEST_F(VibrationManagerTest, CustomHapticCarriesItsValues) {
  vibration->CustomVibration(0.8f, 0.4f, 0.25f, 0.03f, "k");
  const auto played = Haptics::played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(played[0].constant);
  EXPECT_EQ(played[0].amplitude, 0.8f);
  EXPECT_EQ(played[0].frequency, 0.4f);
  EXPECT_EQ(played[0].duration, 0.25f);
}

TEST_F(VibrationManagerTest, PlaysOnlyWhenConfigAndSettingAreOn) {
  struct Case {
    bool config;
    bool stored;
    bool plays;
  };
  const Case table[] = {{false, true, false}, {true, false, false}, {false, false, false}, {true, true, true}};
  for (const Case& c : table) {
    SCOPED_TRACE(std::string("config ") + (c.config ? "on" : "off") + ", setting " + (c.stored ? "on" : "off"));
    // Moves past the window of the previous row, so that silence can only come from the gate and
    // not from the throttle.
    Advance(0.1);
    QVManager::instance->qvConfig->Vibration = c.config;
    QVManager::instance->dataManager->SetVibration(c.stored);
    vibration->LightImpact();
    vibration->CustomVibration(1, 1, 1);
    // Two, because the preset and the constant haptic are throttled under separate keys and both
    // play at the same moment.
    EXPECT_EQ(Played().size(), c.plays ? 2u : 0u);
  }
}

TEST_F(VibrationManagerTest, RefusedByTheGateRecordsNothing) {
  QVManager::instance->dataManager->SetVibration(false);
  // The window of 10 s makes a mistake visible: had the refused call been recorded, the next one
  // at the same game time would be silent too.
  vibration->LightImpact(10.0f);
  QVManager::instance->dataManager->SetVibration(true);
  vibration->LightImpact();
  EXPECT_EQ(Played(), std::vector<std::string>{"LightImpact"});
}

TEST_F(VibrationManagerTest, SmartImpactThresholdsAreStrict) {
  struct Case {
    float impact;
    const char* preset;
  };
  // The limits themselves belong to the weaker preset: 0.66 is still medium and 0.33 still light.
  // A negative impact ends up as light as well.
  const Case table[] = {{1.0f, "HeavyImpact"},  {0.7f, "HeavyImpact"}, {0.66f, "MediumImpact"}, {0.5f, "MediumImpact"},
                        {0.33f, "LightImpact"}, {0.0f, "LightImpact"}, {-1.0f, "LightImpact"}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.impact);
    // Neighbouring rows expect the same preset, so each needs its throttle window to have passed.
    Advance(0.1);
    vibration->SmartImpact(c.impact);
    EXPECT_EQ(Played(), std::vector<std::string>{c.preset});
  }
}

TEST_F(VibrationManagerTest, FrozenGameTimeKeepsAClosedKeyClosed) {
  vibration->LightImpact();
  platform::Time::SetTimeScale(0.0f);  // a full-screen ad is showing
  // These 1.2 s of engine steps add no game time at scale 0, so the short default window stays
  // closed.
  Advance(0.2);
  Advance(1.0);
  vibration->LightImpact();
  EXPECT_EQ(Played(), std::vector<std::string>{"LightImpact"});
  platform::Time::SetTimeScale(1.0f);
  Advance(0.05);
  vibration->LightImpact();
  EXPECT_EQ(Played(), std::vector<std::string>{"LightImpact"});
}

}  // namespace
}  // namespace Qorvin::Tessarel
