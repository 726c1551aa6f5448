// Frame accounting against the ads manager's full-screen flags, and attribution started by the mediation
// SDK's ready event, with the ads manager on the hub and the mediation SDK scripted.

#include <gtest/gtest.h>

#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAttributionSdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"
#include "tests/toolkit/online/analytics/ReportLog.h"
#include "toolkit/online/MmpManager.h"

namespace Qorvin::Tessarel::test {
namespace {

using platform::AdEventKind;
using platform::AdFormat;

constexpr const char* kUnit = "inter-unit";

class AdFramesTest : public HubTest {
 protected:
  void SetUp() override {
    mediation().SetAutomatic(false);  // nothing happens unless the test injects it
    BuildHub(
        [](QVConfig& c) {
          c.AndroidInterstitial = kUnit;
          c.activeLogs = QVLogCategories::TSRequests;
        },
        true);
  }
  platform::SimulatedMediationSdk& mediation() { return *platform::Sdk::SimulatedMediation(); }
  void Steps(int n, double dt) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  // An SDK event reaches the ads manager after the analytics update of the next frame.
  void InjectBeforeNextFrame(AdEventKind kind) { mediation().InjectAdEvent(AdFormat::Interstitial, kind, kUnit); }
  nlohmann::ordered_json Session() const { return PostedReports(log).back().json["session"]; }
};

TEST_F(AdFramesTest, AdFramesAndNoAdFramesAreCountedApart) {
  platform::SdkConfiguration ready;
  ready.isSuccessfullyInitialized = true;
  ready.countryCode = "US";
  mediation().InjectSdkInitialized(ready);
  Steps(10, 0.5);   // load frames: 5 s
  Steps(19, 0.25);  // no ad
  InjectBeforeNextFrame(AdEventKind::Displayed);
  Steps(1, 0.25);  // still without the ad: 20 frames, 5 s
  Steps(7, 0.5);
  InjectBeforeNextFrame(AdEventKind::Closed);
  Steps(1, 0.5);  // the ad's 8th frame: 4 s
  engine->Pause(true);

  const auto s = Session();
  EXPECT_EQ(s["time_load"], 5);
  EXPECT_EQ(s["time_no_ads"], 5);
  EXPECT_EQ(s["time_ads"], 4);
  EXPECT_EQ(s["fps_no_ads"], 4);
  EXPECT_EQ(s["fps_ads"], 2);
  EXPECT_EQ(s["fps"], 3);  // 28 frames in 9 s
  EXPECT_EQ(s["events"]["interstitial_show"], 1);
}

TEST_F(AdFramesTest, LoadFramesCountAsLoadEvenWithAnAdOnScreen) {
  platform::SdkConfiguration ready;
  ready.isSuccessfullyInitialized = true;
  mediation().InjectSdkInitialized(ready);
  engine->Step(0.5);
  InjectBeforeNextFrame(AdEventKind::Displayed);
  Steps(9, 0.5);  // frames 2 to 10, the ad on screen from frame 3
  Steps(2, 1.0);  // frames 11 and 12 with the ad
  engine->Pause(true);

  const auto s = Session();
  EXPECT_EQ(s["time_load"], 5);
  EXPECT_EQ(s["time_ads"], 2);
  EXPECT_EQ(s["fps_ads"], 1);
  EXPECT_EQ(s["time_no_ads"], 0);
  EXPECT_EQ(s["fps_no_ads"], 0);
}

TEST_F(AdFramesTest, TheMediationSdksReadyEventStartsAttribution) {
  bool raised = false;
  mmp()->OnMmpsInit.AddListener([&] { raised = true; });
  Frame();
  EXPECT_FALSE(mmp()->IsInit());
  EXPECT_TRUE(platform::Sdk::SimulatedAttribution()->record().calls().empty());

  platform::SdkConfiguration ready;
  ready.isSuccessfullyInitialized = true;
  mediation().InjectSdkInitialized(ready);
  ASSERT_TRUE(FramesUntil([&] { return mmp()->IsInit(); }));
  EXPECT_TRUE(raised);
  EXPECT_TRUE(platform::Sdk::SimulatedAttribution()->hasInstance());
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
