#include "toolkit/online/AdsManager.h"

#include <vector>

#include "platform/device/UrlOpener.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Image.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVLogCategories.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/SoundManager.h"
#include "toolkit/online/MmpManager.h"

namespace Qorvin::Tessarel {

using platform::Sdk;

// ---- creation and start-up ----

int AdsManager::ExecutionOrder() const { return ExecutionOrders::AdsManager; }

void AdsManager::Fields(platform::FieldVisitor& v) {
  v("iInterstitial", iInterstitial);
  v("iBanner", iBanner);
  v("delayInterstitialOverride", delayInterstitialOverride);
  v("rewardedResetDelayOverride", rewardedResetDelayOverride);
  v("bannerTransparencyOverride", _bannerTransparencyOverride);
}

void AdsManager::Awake() {
  RegisterOnHub(this);
  SetBackdropShown(false);
  SetOverlayShown(false);
  if (GetInterstitialKey().empty() && GetRewardedKey().empty() && GetBannerKey().empty()) {
    // No ads and no attribution in this run.
    QVConfig::LogWarning("[Ads] not init");
    return;
  }
  InitMax();
}

void AdsManager::Update() {
  // Real time: the wait between interstitials runs on while game time stands still.
  if (_delayInterstitial > 0.0f) _delayInterstitial -= platform::Time::unscaledDeltaTime();
  WatchShow(Fullscreen::Interstitial);
  WatchShow(Fullscreen::Rewarded);
}

void AdsManager::InitMax() {
  InitAmazon();
  platform::MediationSdk& max = Sdk::Mediation();
  max.onSdkInitialized.AddListener(this, [this](const platform::SdkConfiguration& c) { OnSdkInitializedEvent(c); });
  max.SetUserId(QVConfig::deviceKey());
  const bool verbose = HasFlag(Config().activeLogs, QVLogCategories::ApplovinMax);
  max.SetVerboseLogging(verbose);
  max.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
  max.InitializeSdk();
}

void AdsManager::InitAmazon() {
  const std::string appId = GetAmazonAppID();
  if (appId.empty()) return;
  platform::PreBidSdk& amazon = Sdk::PreBid();
  amazon.Initialize(appId);
  amazon.EnableLocationSupport(true);
}

void AdsManager::OnSdkInitializedEvent(const platform::SdkConfiguration& configuration) {
  // One start per run: a repeated ready event would subscribe every ad event twice.
  if (_sdkConfiguration) return;
  _sdkConfiguration = configuration;
  if (MmpManager* mmp = Sibling<MmpManager>()) mmp->Init();
  InitAds();
}

void AdsManager::InitAds() {
  // A missing or unreadable stored pool reads as an empty map.
  if (QVDataManager* data = Sibling<QVDataManager>())
    _tooSmallRevenuesVM = data->GetVelmoraRevenue();
  else
    _tooSmallRevenuesVM.clear();
  if (Config().UseBanners) InitBanner();
  InitInterstitial();
  InitRewarded();
}

// ---- consent ----

void AdsManager::DisplayGDPR() {
  // Before the SDK is ready (or in a run without ads) there is no configuration to ask: the page it is.
  if (!_sdkConfiguration || _sdkConfiguration->consentFlowUserGeography != platform::ConsentFlowUserGeography::Gdpr) {
    platform::UrlOpener::Open(DATA_PRIVACY_URL);
    return;
  }
  Sdk::Mediation().ShowCmpForExistingUser([](const std::optional<platform::CmpError>& error) {
    if (error) platform::UrlOpener::Open(DATA_PRIVACY_URL);
  });
}

// ---- game time and music around full-screen ads ----

void AdsManager::TimeScaleOff(Fullscreen ad) {
  if (!Config().PauseGameDuringAd) return;
  // A second display before a close must not save the frozen scale as the one to come back to.
  if (_timeFrozenBy == Fullscreen::None) _onDisplayTimeScale = platform::Time::timeScale();
  _timeFrozenBy = ad;
  platform::Time::SetTimeScale(0.0f);
}

void AdsManager::TimeScaleOn(Fullscreen ad) {
  // Only the ad that froze the game gives its time back; a close without a display leaves time alone.
  if (_timeFrozenBy != ad) return;
  _timeFrozenBy = Fullscreen::None;
  platform::Time::SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::PauseMusic() {
  if (SoundManager* sound = Sibling<SoundManager>()) sound->PauseMusic();
}

void AdsManager::UnPauseMusic() {
  // The music comes back once no full-screen ad is on its way or on screen.
  if (_interstitialPending || _rewardedPending) return;
  if (SoundManager* sound = Sibling<SoundManager>()) sound->UnPauseMusic();
}

// ---- revenue ----

AnalyticsManager::AdData AdsManager::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                                          const platform::AdInfo& adInfo) const {
  AnalyticsManager::AdData data;
  data.revenue = static_cast<float>(adInfo.revenue);
  data.country_code = Sdk::Mediation().GetSdkConfiguration().countryCode;
  data.network_name = adInfo.networkName;
  data.network_placement = adInfo.networkPlacement;
  data.placement = adInfo.placement;
  data.ad_unit_id = adInfo.adUnitIdentifier;
  data.creative_id = adInfo.creativeIdentifier;
  return data;
}

void AdsManager::OnAdRevenuePaidEventFirebase(const std::string& /*adUnitId*/, const platform::AdInfo& adInfo) {
  // Keys must match the ones earlier runs stored: no separator.
  const std::string key = adInfo.adFormat + adInfo.networkName + Sdk::Mediation().GetSdkConfiguration().countryCode;
  // Revenue too small to report is pooled per format, network and country until the pool reaches the threshold;
  // the pool is stored so it survives the run.
  double value = adInfo.revenue;
  bool report = false;
  if (auto pooled = _tooSmallRevenuesVM.find(key); pooled != _tooSmallRevenuesVM.end()) {
    value += pooled->second;
    if (value < REVENUE_THRESHOLD)
      pooled->second = value;
    else {
      _tooSmallRevenuesVM.erase(pooled);
      report = true;
    }
  } else if (value >= REVENUE_THRESHOLD) {
    report = true;
  } else {
    _tooSmallRevenuesVM[key] = value;
  }
  if (report) {
    Sdk::Analytics().LogEvent("ad_impression", {
                                                   {"ad_platform", "AppLovin"},
                                                   {"ad_source", adInfo.networkName},
                                                   {"ad_unit_name", adInfo.adUnitIdentifier},
                                                   {"ad_format", adInfo.adFormat},
                                                   {"value", value},
                                                   {"currency", "USD"},
                                               });
  }
  if (QVDataManager* data = Sibling<QVDataManager>()) data->SetVelmoraRevenue(_tooSmallRevenuesVM);
}

void AdsManager::DebugLogError(std::string_view message) {
  platform::Log::Error("[Tessarel - Ads] " + std::string(message));
}

// ---- configuration ----

std::string AdsManager::GetInterstitialKey() const { return Config().AndroidInterstitial; }
std::string AdsManager::GetRewardedKey() const { return Config().AndroidRewarded; }
std::string AdsManager::GetBannerKey() const { return Config().AndroidBanner; }
std::string AdsManager::GetAmazonAppID() const { return Config().AmazonAndroidAppID; }
std::string AdsManager::GetAmazonInterstitialKey() const { return Config().AmazonAndroidInterstitial; }
std::string AdsManager::GetAmazonRewardedKey() const { return Config().AmazonAndroidRewarded; }
std::string AdsManager::GetAmazonBannerKey() const { return Config().AmazonAndroidBanner; }

const QVConfig& AdsManager::Config() const {
  // Without a hub nothing is configured: no unit ids, so no ads.
  static const QVConfig none;
  const QVConfig* config = HubConfig();
  return config ? *config : none;
}

// ---- the two images ----

void AdsManager::SetOverlayShown(bool shown) {
  if (platform::Image* overlay = iInterstitial.get()) overlay->gameObject().SetActive(shown);
}

void AdsManager::SetBackdropShown(bool shown) {
  if (platform::Image* backdrop = iBanner.get()) backdrop->gameObject().SetActive(shown);
}

}  // namespace Qorvin::Tessarel
