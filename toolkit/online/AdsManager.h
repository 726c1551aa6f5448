#pragma once
// The toolkit's advertising component, on the hub for the whole run: starts the ad mediation and pre-bid
// SDKs, and once the mediation SDK is ready starts attribution and sets up interstitials, rewarded ads and
// the banner. It pauses the music around full-screen ads, stands game time still while one shows (when the
// config asks), hands every paid impression to analytics and pools small revenues for the analytics SDK.
//
// The game asks for ads and waits for the callbacks:
//   if (auto* ads = QVManager::Find<AdsManager>()) ads->ShowInterstitial([this] { NextLevel(); });
//   if (auto* ads = QVManager::Find<AdsManager>()) ads->ShowRewarded([this](bool earned) { if (earned) Skip(); });
// ShowInterstitial's callback runs at the close, or at once when the request is refused.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/PreBidSdk.h"
#include "toolkit/core/BaseManager.h"
#include "toolkit/online/AnalyticsManager.h"

namespace platform {
class Image;
}

namespace Qorvin::Tessarel {

class QVConfig;
class QVDataManager;
class SoundManager;
class MmpManager;

class AdsManager : public BaseManager {
 public:
  // A template value that overrides one boolean setting of the config.
  enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

  // The publisher's privacy-policy page; a setting (the app may point it elsewhere).
  static inline std::string DATA_PRIVACY_URL = "https://www.qorvin.example/privacy-policy";
  // Revenues are pooled per format, network and country until their total reaches this (USD).
  static constexpr double REVENUE_THRESHOLD = 0.0001;
  // Game-time seconds before a failed load is tried again.
  static constexpr float LOAD_RETRY_DELAY = 2.0f;
  static constexpr int VIDEO_BID_WIDTH = 320, VIDEO_BID_HEIGHT = 480;
  static constexpr int BANNER_BID_WIDTH = 320, BANNER_BID_HEIGHT = 50;
  static constexpr const char* BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";
  // Real seconds the SDK may take to display an ad it was asked to show, and to close one it displayed; past
  // them the show ends as a failed display, so a show the SDK dropped cannot hold its format, the music and
  // game time for the rest of the run. Time in the background counts as one frame at most.
  static constexpr float SHOW_ANSWER_TIMEOUT = 10.0f;
  static constexpr float SHOW_CLOSE_TIMEOUT = 300.0f;

  // Full-screen overlay shown while an accepted interstitial waits for its delay.
  platform::Ref<platform::Image> iInterstitial;
  // Backdrop behind the banner, white or clear.
  platform::Ref<platform::Image> iBanner;
  // Replaces InterstitialInterval when 0 or more (the debug window writes it); counts from the next re-arm.
  float delayInterstitialOverride = -1.0f;
  BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;
  // The next load of that format is its first one, the only one with a pre-bid request.
  bool isInterstitialFirstLoad = true;
  bool isRewardedFirstLoad = true;
  // The last pre-bid request of each format, kept while it runs.
  std::shared_ptr<platform::PreBidAdRequest> interstitialAdRequest;
  std::shared_ptr<platform::PreBidAdRequest> rewardedAdRequest;
  std::shared_ptr<platform::PreBidAdRequest> bannerAdRequest;

  // ---- interstitials ----
  // True when an interstitial was accepted: the callback runs when it closes (or when it fails to show).
  // False when none is shown: the callback has already run. The first request of every run is refused.
  // delay: game-time seconds before the ad is asked for (-1: at once without the overlay, 0: at once with it).
  // force: ignore the time left before the next interstitial.
  bool ShowInterstitial(std::function<void()> callback = {}, float delay = -1.0f, bool force = false);
  // Asks the SDK to show the loaded interstitial.
  void _ShowInterstitial();
  bool IsInterstitialAdReady(bool ignoreDelay = false) const;
  bool IsInterstitial(bool ignoreDelay = false) const;
  // The delay an interstitial re-arms with: the first-launch delay, the override or the interval.
  float GetInterstitialDelay() const;
  bool ShouldUseFirstInterDelay() const;
  void ResetInterstitialDelay();
  void LoadInterstitial();
  // Real-time seconds left before an interstitial may show (may be below 0).
  float delayInterstitial() const { return _delayInterstitial; }

  // ---- rewarded ads ----
  // False when no rewarded ad is ready (the callback has already run with false); otherwise true, and the
  // callback gets whether the reward was earned when the ad closes (false when it fails to show).
  bool ShowRewarded(std::function<void(bool)> callback);
  bool IsRewardedAdReady() const;
  bool IsRewardBasedVideo() const;
  void LoadRewardedAd();

  // ---- banners ----
  // Hides (true) or shows (false) the banner and its backdrop; a config warning while banners are off.
  void HideBanner(bool hide);
  void SetBannerTransparency();
  void RequestAmazonBanner();
  void CreateMaxBanner();
  BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
  // Stores the override and re-applies the backdrop colour.
  void SetBannerTransparencyOverride(BooleanOverride value);

  // ---- start-up, consent, time, revenue ----
  // The consent form when the user falls under the consent rules, the privacy page otherwise.
  void DisplayGDPR();
  bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
  // On screen from its displayed event to its closed event.
  bool rewardedVisible() const { return _rewardedVisible; }
  bool interstitialVisible() const { return _interstitialVisible; }
  std::string GetAppTrackingStatus() const { return ""; }
  // The analytics record of one paid impression.
  AnalyticsManager::AdData OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo) const;
  // Pools the revenue and reports "ad_impression" once its pool reaches the threshold.
  void OnAdRevenuePaidEventFirebase(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void InitMax();
  void InitAmazon();
  void OnSdkInitializedEvent(const platform::SdkConfiguration& configuration);
  void InitAds();
  // Logs the error "[Tessarel - Ads] " + message.
  static void DebugLogError(std::string_view message);

  // The unit ids and pre-bid ids of the config ("" when not configured).
  std::string GetInterstitialKey() const;
  std::string GetRewardedKey() const;
  std::string GetBannerKey() const;
  std::string GetAmazonAppID() const;
  std::string GetAmazonInterstitialKey() const;
  std::string GetAmazonRewardedKey() const;
  std::string GetAmazonBannerKey() const;

  // Not yet reported revenue per pool key (format + network + country).
  const std::map<std::string, double>& tooSmallRevenues() const { return _tooSmallRevenuesVM; }
  // The configuration of the SDK's ready event; empty before it.
  const std::optional<platform::SdkConfiguration>& sdkConfiguration() const { return _sdkConfiguration; }
  bool isEnableInterstitial() const { return _isEnableInterstitial; }
  bool isEnableRewarded() const { return _isEnableRewarded; }
  bool isEnableBanner() const { return _isEnableBanner; }

  int ExecutionOrder() const override;
  void Awake() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  enum class Fullscreen { None, Interstitial, Rewarded };

  // Game time stands still from an ad's display to its close, when the config asks for it.
  void TimeScaleOff(Fullscreen ad);
  void TimeScaleOn(Fullscreen ad);

  void InitInterstitial();
  void InitRewarded();
  void InitBanner();

  // One full-screen format's own state, so interstitials and rewarded ads go one load, retry and event path.
  struct FullscreenUnit {
    std::string unit;
    std::string preBidSlot;
    bool& firstLoad;
    std::shared_ptr<platform::PreBidAdRequest>& request;
    bool& visible;
    // An accepted request waiting for its close (or its display failure).
    bool& pending;
    // Real seconds since the SDK was asked to show the pending ad (since its display, once displayed); below 0
    // while the SDK has not been asked.
    float& showWait;
  };
  FullscreenUnit Unit(Fullscreen ad);
  // Subscribes the events both formats share: load and display failures, display, click, close, revenue.
  void SubscribeFullscreen(Fullscreen ad, platform::FullscreenAdEvents& events);
  void LoadFullscreen(Fullscreen ad);
  void OnFullscreenLoadFailed(Fullscreen ad);
  // A load answer while the SDK was asked to show an ad that never came up: that show was dropped.
  void OnFullscreenLoadAnswer(Fullscreen ad, bool loaded);
  void OnFullscreenDisplayFailed(Fullscreen ad);
  // Ends the pending show as a failed display: the game's callback runs, the music and game time come back.
  void EndAsFailedDisplay(Fullscreen ad);
  // Ends a pending show that the SDK leaves unanswered past its bound.
  void WatchShow(Fullscreen ad);
  void OnFullscreenDisplayed(Fullscreen ad);
  void OnFullscreenClosed(Fullscreen ad);
  // What only one format does at the end: the interstitial's overlay, callback and delay; the rewarded
  // callback and the restart rule. closed: false after a display failure.
  void FinishFullscreen(Fullscreen ad, bool closed);
  // A closed rewarded ad restarts the interstitial delay when the settings say so.
  void ApplyRewardedRestartRule();
  bool RewardedResetsDelay() const;

  // Runs the end of a callback that the game handed over, logging what it throws.
  static void RunEndCallback(std::string_view format, const std::function<void()>& run);

  void SetOverlayShown(bool shown);
  void SetBackdropShown(bool shown);
  void PauseMusic();
  void UnPauseMusic();

  // The hub's config; an empty one (no unit ids, so no ads) while there is no hub.
  const QVConfig& Config() const;

  bool _rewardedVisible = false;
  bool _interstitialVisible = false;
  std::function<void(bool)> _aRewarded;
  std::function<void()> _aInterstitial;
  bool _finishRewarded = false;
  float _delayInterstitial = 0.0f;
  BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _canDisplayInterstitial = false;
  std::optional<platform::SdkConfiguration> _sdkConfiguration;
  float _onDisplayTimeScale = 0.0f;
  // Which ad stood game time still (only that ad's close gives the time scale back).
  Fullscreen _timeFrozenBy = Fullscreen::None;
  bool _interstitialPending = false;
  bool _rewardedPending = false;
  float _interstitialShowWait = -1.0f;
  float _rewardedShowWait = -1.0f;
  std::map<std::string, double> _tooSmallRevenuesVM;
  platform::AdNetworkInfo _adNetworkInfo{platform::PreBidMediation::Max};
};

}  // namespace Qorvin::Tessarel
