#pragma once
// A hub with the data, sound and ads managers on a stepping engine, the ad SDKs scripted by the test (nothing
// answers by itself), a fresh in-memory store and a looping music to watch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SimulatedAnalyticsSdk.h"
#include "platform/sdk/SimulatedMediationSdk.h"
#include "platform/sdk/SimulatedPreBidSdk.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "tests/support/TestSupport.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/SoundManager.h"
#include "toolkit/online/AdsManager.h"

namespace Qorvin::Tessarel::test {

inline constexpr const char* kInter = "inter-unit";
inline constexpr const char* kRewarded = "rewarded-unit";
inline constexpr const char* kBanner = "banner-unit";
inline constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

using platform::AdEventKind;
using platform::AdFormat;

class AdsTest : public platform::test::EngineTest {
 protected:
  AdsTest() {
    platform::Application::SetPersistentDataPath(dataDir.str());
    platform::PlayerPrefs::SetStore(nullptr);
    platform::UrlOpener::ClearRecord();
    platform::AppInfo::ResetOverrides();
    // A developer build is a test build: the config's log categories stay as authored.
    platform::AppInfo::SetInstallMode(platform::InstallMode::DeveloperBuild);
    platform::DeviceInfo::SetDeviceUniqueIdentifier(kDevice);
    platform::Sdk::SetDefaultAdNetwork(platform::AdNetworkSettings{});
    // The ads fixtures bring one music to pause and resume.
    platform::RegisterAudioTypes();
    platform::Resources::SetRoot(platform::test::FixturesDir() + "/ads");
    Script();
    config = std::make_shared<QVConfig>();
    config->AndroidInterstitial = kInter;
    config->AndroidRewarded = kRewarded;
    config->UseBanners = false;
    config->SoundMusic = true;
    // Most tests are not about the wait between interstitials.
    config->InterstitialInterval = 0.0f;
  }

  ~AdsTest() override {
    platform::Time::SetTimeScale(1.0f);
    platform::AppInfo::ResetOverrides();
    platform::DeviceInfo::ResetOverrides();
    platform::UrlOpener::ClearRecord();
  }

  // The SDKs of the current engine answer only what the test injects.
  void Script() {
    max().SetAutomatic(false);
    bids().SetAutomatic(false);
  }

  // Builds the hub with its managers as the template would, then runs the scene-start frame.
  AdsManager& Boot() {
    platform::GameObject& root = engine->CreateObject("QVManager");
    root.SetActive(false);
    hub = root.AddComponent<QVManager>();
    hub->qvConfig = config;
    data = root.AddComponent<QVDataManager>();
    sound = root.AddComponent<SoundManager>();
    if (beforeAds) beforeAds(root);
    ads = root.AddComponent<AdsManager>();
    overlay = ChildImage(root, "InterstitialOverlay");
    backdrop = ChildImage(root, "BannerBackdrop");
    ads->iInterstitial = overlay;
    ads->iBanner = backdrop;
    root.SetActive(true);
    Frames(1);
    StartMusic();
    return *ads;
  }

  // The mediation SDK's ready event.
  void Ready(const std::string& country = "US",
             platform::ConsentFlowUserGeography geography = platform::ConsentFlowUserGeography::Other) {
    max().InjectSdkInitialized(platform::SdkConfiguration{true, country, geography});
    Frames(2);
  }

  void Inject(AdFormat format, AdEventKind kind, const std::string& unit, platform::AdInfo info = {}) {
    max().InjectAdEvent(format, kind, unit, std::move(info));
    Frames(2);
  }
  void Loaded(AdFormat format, const std::string& unit) {
    platform::AdInfo info;
    info.networkName = "NetA";
    Inject(format, AdEventKind::Loaded, unit, info);
  }
  // A paid impression of that format.
  void Paid(AdFormat format, const std::string& unit, double revenue, const std::string& network = "NetA") {
    platform::AdInfo info;
    info.networkName = network;
    info.networkPlacement = "np-1";
    info.placement = "pl-1";
    info.creativeIdentifier = "cr-1";
    info.revenue = revenue;
    Inject(format, AdEventKind::RevenuePaid, unit, info);
  }

  // Ready, an interstitial loaded and the first request of the run spent.
  void InterstitialReady() {
    Ready();
    Loaded(AdFormat::Interstitial, kInter);
    EXPECT_FALSE(ads->ShowInterstitial());
  }
  void RewardedReady() {
    Ready();
    Loaded(AdFormat::Rewarded, kRewarded);
  }

  int Calls(const std::string& name) const { return max().record().Count(name); }
  bool MusicPaused() const { return sound->GetMusicAudiosource()->isPaused(); }
  bool OverlayShown() const { return overlay->gameObject().activeSelf(); }
  bool BackdropShown() const { return backdrop->gameObject().activeSelf(); }
  int Stored(const char* key) const { return ADataManager::GetInt(key); }
  std::string StoredPool() const { return ADataManager::GetString(QVDataManager::VELMORA_REVENUE, "{}"); }

  static platform::SimulatedMediationSdk& max() { return *platform::Sdk::SimulatedMediation(); }
  static platform::SimulatedPreBidSdk& bids() { return *platform::Sdk::SimulatedPreBid(); }
  static platform::SimulatedAnalyticsSdk& firebase() { return *platform::Sdk::SimulatedAnalytics(); }

  platform::test::TempDir dataDir;
  std::shared_ptr<QVConfig> config;
  // Adds more managers to the hub before the ads manager.
  std::function<void(platform::GameObject&)> beforeAds;
  QVManager* hub = nullptr;
  QVDataManager* data = nullptr;
  SoundManager* sound = nullptr;
  AdsManager* ads = nullptr;
  platform::Image* overlay = nullptr;
  platform::Image* backdrop = nullptr;

 private:
  platform::Image* ChildImage(platform::GameObject& root, const std::string& name) {
    platform::GameObject& child = engine->CreateObject(name);
    child.transform().SetParent(&root.transform(), false);
    return child.AddComponent<platform::Image>();
  }

  void StartMusic() {
    sound->PlayMusic("AdsTestMusic");
    platform::AudioSource* music = sound->GetMusicAudiosource().get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
  }
};

}  // namespace Qorvin::Tessarel::test
