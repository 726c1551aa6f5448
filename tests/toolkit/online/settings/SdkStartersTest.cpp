// The social and analytics SDK starters on their stand-ins.

#include <gtest/gtest.h>

#include "platform/sdk/SimulatedAnalyticsSdk.h"
#include "platform/sdk/SimulatedSocialSdk.h"
#include "tests/toolkit/online/settings/SettingsTestSupport.h"
#include "toolkit/online/FBManager.h"

namespace Qorvin::Tessarel::test {
namespace {

// The hub's own social starter runs inside StartHub, before a test can change the config, so NewFb
// adds a second one that starts on the config as the test left it.
class SdkStartersTest : public SettingsTest {
 protected:
  FBManager& NewFb() { return *platform::GameObject::Create("FB").AddComponent<FBManager>(); }
  platform::SimulatedSocialSdk& social() { return *platform::Sdk::SimulatedSocial(); }
};

TEST_F(SdkStartersTest, WithoutAnAppIdTheSocialSdkIsLeftAlone) {
  StartHub();
  EXPECT_EQ(log.Count("[Tessarel][CONFIG][Facebook] not init"), 1);
  EXPECT_EQ(social().record().Count("Init"), 0);
  FBManager& fb = *QVManager::instance->fbManager;
  // 0.5 is neither the 0 of a stopped game nor the 1 of a running one, so a reaction to either
  // call would show.
  platform::Time::SetTimeScale(0.5f);
  fb.OnHideGame(false);
  fb.OnHideGame(true);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
}

TEST_F(SdkStartersTest, WithAnAppIdTheSdkStartsAndItsVisibilityDrivesGameTime) {
  StartHub();
  Config().FbAppId = "1234";
  NewFb();
  EXPECT_EQ(social().record().Count("Init"), 1);
  // Init only sends the request; activation has to wait for the callback, hence the frames below.
  EXPECT_EQ(social().activations(), 0) << "the answer comes on a later frame";
  Frames(2);
  EXPECT_EQ(social().activations(), 1);

  // Hidden while an ad holds game time still, then shown: the scale goes back to 1, not to the ad's 0.
  platform::Time::SetTimeScale(0.f);
  social().InjectHideGame(false);
  Frames(1);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
  social().InjectHideGame(true);
  Frames(1);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
}

TEST_F(SdkStartersTest, AFailedSocialStartIsAnInformationLine) {
  StartHub();
  Config().FbAppId = "1234";
  // Set before NewFb, because adding the component already calls Init.
  social().SetInitSucceeds(false);
  NewFb();
  Frames(2);
  EXPECT_EQ(social().activations(), 0);
  EXPECT_EQ(log.Count("Failed to Initialize the Facebook SDK"), 1);
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

TEST_F(SdkStartersTest, AnalyticsCollectionIsSwitchedOnWhateverTheDependencyCheckSays) {
  // The status must be in place before StartHub sets the analytics starter going.
  platform::Sdk::SimulatedAnalytics()->SetDependencyStatus(platform::DependencyStatus::UnavailableMissing);
  StartHub();
  Frames(1);
  // Waiting for the check makes the assertion see the state after the unfavourable answer, not
  // merely before it.
  platform::Sdk::SimulatedAnalytics()->WaitForDependencyCheck();
  EXPECT_TRUE(platform::Sdk::Analytics().analyticsCollectionEnabled());
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
