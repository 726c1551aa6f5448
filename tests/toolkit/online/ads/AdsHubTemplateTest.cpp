// The shipped hub template with the ads manager, on the simulated ad network as the game runs it.

#include <gtest/gtest.h>

#include "tests/toolkit/online/HubTemplateTestSupport.h"
#include "tests/toolkit/online/ads/AdsTestSupport.h"

namespace Qorvin::Tessarel::test {
namespace {

// Runs the shipped hub with its ads manager against the simulated ad network, without injecting
// any ad events by hand. Time is simply stepped forward with Seconds, and the network loads, shows
// and closes the ads on its own, so the order of waits and requests matters.
class AdsHubTemplateTest : public HubTemplateTest {};

TEST_F(AdsHubTemplateTest, TheHubCarriesTheAdsManagerWithItsTwoImages) {
  QVBootstrapper::ExecuteQVManager();
  ASSERT_TRUE(QVManager::instance);
  AdsManager* ads = QVManager::instance->adsManager.get();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->iInterstitial);
  ASSERT_TRUE(ads->iBanner);
  EXPECT_NE(ads->iInterstitial.get(), ads->iBanner.get());
  EXPECT_FALSE(ads->iInterstitial->gameObject().activeSelf());
  EXPECT_FALSE(ads->iBanner->gameObject().activeSelf());
  // Exactly one start: creating the hub must not initialise the SDK a second time.
  EXPECT_EQ(platform::Sdk::SimulatedMediation()->record().Count("InitializeSdk"), 1);
}

TEST_F(AdsHubTemplateTest, OnTheSimulatedNetworkAButtonWaitsForTheInterstitialClose) {
  QVBootstrapper::ExecuteQVManager();
  ASSERT_TRUE(QVManager::instance);
  AdsManager& ads = *QVManager::instance->adsManager;
  Seconds(2);
  ASSERT_TRUE(ads.isEnableBanner());
  EXPECT_TRUE(ads.iBanner->gameObject().activeSelf());
  EXPECT_FALSE(platform::Sdk::SimulatedMediation()->banners().empty());

  int pressed = 0;
  // A refused request still runs its callback at once, so the button goes on working; this
  // accounts for the first press.
  EXPECT_FALSE(ads.ShowInterstitial([&] { ++pressed; }));
  Seconds(21);
  ASSERT_TRUE(ads.ShowInterstitial([&] { ++pressed; }));
  // Still 1: an accepted request holds its callback back until the ad closes, which brings the
  // count to 2 below.
  EXPECT_EQ(pressed, 1);
  Seconds(1);
  EXPECT_TRUE(ads.interstitialVisible());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  Seconds(6);
  EXPECT_EQ(pressed, 2);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);

  std::vector<bool> rewards;
  Seconds(2);
  ASSERT_TRUE(ads.ShowRewarded([&](bool earned) { rewards.push_back(earned); }));
  Seconds(7);
  EXPECT_EQ(rewards, std::vector<bool>{true});
  // Only the accepted show is counted; the refused request before it leaves no trace here.
  EXPECT_EQ(ADataManager::GetInt(QVDataManager::INTERSTITIALS_NB), 1);
  EXPECT_EQ(ADataManager::GetInt(QVDataManager::REWARDEDS_NB), 1);
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
