// AdsManager: what interstitials and rewarded ads share. Both load the same way (one pre-bid request on the
// first load of the run), retry a failed load after LOAD_RETRY_DELAY of game time, load the next ad at every
// close and display failure, and count, freeze and report their displays alike. Only the end of an ad (its
// callback and what it does to the interstitial delay) belongs to each format.

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/sdk/Sdk.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/AdsManager.h"

namespace Qorvin::Tessarel {

using platform::MediationSdk;
using platform::Sdk;

namespace {

// The calls that differ only in name between the two formats.
struct FormatCalls {
  // Name of the delayed reload after a failed load.
  const char* loadCall;
  void (MediationSdk::*load)(const std::string&);
  void (MediationSdk::*setExtra)(const std::string&, const std::string&, platform::LocalExtraValue);
  void (AnalyticsManager::*show)();
  void (AnalyticsManager::*click)();
  void (AnalyticsManager::*addAdData)(AnalyticsManager::AdData);
  void (QVDataManager::*countDisplay)();
};

constexpr FormatCalls kInterstitialCalls{
    "LoadInterstitial",
    &MediationSdk::LoadInterstitial,
    &MediationSdk::SetInterstitialLocalExtraParameter,
    &AnalyticsManager::InterstitialShow,
    &AnalyticsManager::InterstitialClick,
    &AnalyticsManager::AddInterstitialAdData,
    &QVDataManager::IncrementInterstitialsNb,
};

constexpr FormatCalls kRewardedCalls{
    "LoadRewardedAd",
    &MediationSdk::LoadRewardedAd,
    &MediationSdk::SetRewardedAdLocalExtraParameter,
    &AnalyticsManager::RewardedShow,
    &AnalyticsManager::RewardedClick,
    &AnalyticsManager::AddRewardedAdData,
    &QVDataManager::IncrementRewardedsNb,
};

const FormatCalls& CallsOf(bool rewarded) { return rewarded ? kRewardedCalls : kInterstitialCalls; }

}  // namespace

AdsManager::FullscreenUnit AdsManager::Unit(Fullscreen ad) {
  if (ad == Fullscreen::Rewarded)
    return {GetRewardedKey(), GetAmazonRewardedKey(), isRewardedFirstLoad, rewardedAdRequest,
            _rewardedVisible, _rewardedPending,       _rewardedShowWait};
  return {GetInterstitialKey(), GetAmazonInterstitialKey(), isInterstitialFirstLoad, interstitialAdRequest,
          _interstitialVisible, _interstitialPending,       _interstitialShowWait};
}

void AdsManager::SubscribeFullscreen(Fullscreen ad, platform::FullscreenAdEvents& events) {
  const FormatCalls* calls = &CallsOf(ad == Fullscreen::Rewarded);
  events.onAdLoaded.AddListener(
      this, [this, ad](const std::string&, const platform::AdInfo&) { OnFullscreenLoadAnswer(ad, true); });
  events.onAdLoadFailed.AddListener(this, [this, ad](const std::string&, const platform::AdErrorInfo&) {
    OnFullscreenLoadAnswer(ad, false);
    OnFullscreenLoadFailed(ad);
  });
  events.onAdDisplayFailed.AddListener(this, [this, ad](const std::string&, const platform::AdErrorInfo&,
                                                        const platform::AdInfo&) { OnFullscreenDisplayFailed(ad); });
  events.onAdClosed.AddListener(this,
                                [this, ad](const std::string&, const platform::AdInfo&) { OnFullscreenClosed(ad); });
  events.onAdDisplayed.AddListener(
      this, [this, ad](const std::string&, const platform::AdInfo&) { OnFullscreenDisplayed(ad); });
  events.onAdClicked.AddListener(this, [this, calls](const std::string&, const platform::AdInfo&) {
    if (AnalyticsManager* analytics = Sibling<AnalyticsManager>()) (analytics->*calls->click)();
  });
  // The analytics record first, then the pooling.
  events.onAdRevenuePaid.AddListener(this, [this, calls](const std::string& adUnitId, const platform::AdInfo& info) {
    if (AnalyticsManager* analytics = Sibling<AnalyticsManager>())
      (analytics->*calls->addAdData)(OnAdRevenuePaidEvent(adUnitId, info));
  });
  events.onAdRevenuePaid.AddListener(this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
    OnAdRevenuePaidEventFirebase(adUnitId, info);
  });
}

void AdsManager::LoadFullscreen(Fullscreen ad) {
  const FormatCalls* calls = &CallsOf(ad == Fullscreen::Rewarded);
  FullscreenUnit format = Unit(ad);
  if (format.firstLoad && !format.preBidSlot.empty()) {
    // Only the first load of the run asks the pre-bid service; the answer rides along with the load.
    format.firstLoad = false;
    format.request =
        Sdk::PreBid().CreateVideoAdRequest(VIDEO_BID_WIDTH, VIDEO_BID_HEIGHT, format.preBidSlot, _adNetworkInfo);
    const std::string unit = format.unit;
    format.request->onSuccess.AddListener(this, [unit, calls](const platform::PreBidResponse& response) {
      MediationSdk& max = Sdk::Mediation();
      (max.*calls->setExtra)(unit, "amazon_ad_response", response);
      (max.*calls->load)(unit);
    });
    format.request->onFailedWithError.AddListener(this, [unit, calls](const platform::PreBidError& error) {
      MediationSdk& max = Sdk::Mediation();
      (max.*calls->setExtra)(unit, "amazon_ad_error", error);
      (max.*calls->load)(unit);
    });
    format.request->LoadAd();
    return;
  }
  (Sdk::Mediation().*calls->load)(format.unit);
}

void AdsManager::OnFullscreenLoadFailed(Fullscreen ad) {
  // Game time: while the game stands still the retry waits. No limit: the network may come back.
  Invoke(
      CallsOf(ad == Fullscreen::Rewarded).loadCall, [this, ad] { LoadFullscreen(ad); }, LOAD_RETRY_DELAY);
}

void AdsManager::OnFullscreenLoadAnswer(Fullscreen ad, bool loaded) {
  FullscreenUnit format = Unit(ad);
  if (!format.pending || format.visible || format.showWait < 0.0f) return;
  // A loaded answer counts only while the SDK holds an ad it is not showing: one that was on its way when the
  // show was asked for says nothing.
  if (loaded) {
    const bool ready = ad == Fullscreen::Rewarded ? Sdk::Mediation().IsRewardedAdReady(format.unit)
                                                  : Sdk::Mediation().IsInterstitialReady(format.unit);
    if (!ready) return;
  }
  DebugLogError(std::string(ad == Fullscreen::Rewarded ? "Rewarded" : "Interstitial") +
                " show overtaken by a load answer: ended as a failed display");
  EndAsFailedDisplay(ad);
}

void AdsManager::OnFullscreenDisplayFailed(Fullscreen ad) {
  EndAsFailedDisplay(ad);
  LoadFullscreen(ad);
}

void AdsManager::EndAsFailedDisplay(Fullscreen ad) {
  FullscreenUnit format = Unit(ad);
  format.showWait = -1.0f;
  // The request was answered true; whoever waits on it must still go on.
  if (!format.pending) return;
  format.pending = false;
  format.visible = false;
  TimeScaleOn(ad);
  UnPauseMusic();
  FinishFullscreen(ad, false);
}

void AdsManager::WatchShow(Fullscreen ad) {
  FullscreenUnit format = Unit(ad);
  if (!format.pending || format.showWait < 0.0f) return;
  // A show the SDK never answers, or an ad that never closes, would keep the game frozen: give up after a
  // timeout. A frame counts at most maximumDeltaTime, so a stay in the background is not taken for the wait.
  format.showWait += std::min(platform::Time::unscaledDeltaTime(), platform::Time::maximumDeltaTime);
  const bool displayed = format.visible;
  if (format.showWait < (displayed ? SHOW_CLOSE_TIMEOUT : SHOW_ANSWER_TIMEOUT)) return;
  DebugLogError(std::string(ad == Fullscreen::Rewarded ? "Rewarded" : "Interstitial") +
                (displayed ? " ad never closed" : " show never answered") + ": ended as a failed display");
  EndAsFailedDisplay(ad);
  // The SDK may have spent the ad it never showed.
  LoadFullscreen(ad);
}

void AdsManager::OnFullscreenDisplayed(Fullscreen ad) {
  const FormatCalls& calls = CallsOf(ad == Fullscreen::Rewarded);
  FullscreenUnit format = Unit(ad);
  format.visible = true;
  // From now on the wait is for the close.
  if (format.pending) format.showWait = 0.0f;
  TimeScaleOff(ad);
  if (AnalyticsManager* analytics = Sibling<AnalyticsManager>()) (analytics->*calls.show)();
  // Counted at the display: the watched milestones follow.
  if (QVDataManager* data = Sibling<QVDataManager>()) (data->*calls.countDisplay)();
}

void AdsManager::OnFullscreenClosed(Fullscreen ad) {
  FullscreenUnit format = Unit(ad);
  format.pending = false;
  format.showWait = -1.0f;
  format.visible = false;
  TimeScaleOn(ad);
  LoadFullscreen(ad);
  UnPauseMusic();
  FinishFullscreen(ad, true);
}

void AdsManager::FinishFullscreen(Fullscreen ad, bool closed) {
  if (ad == Fullscreen::Rewarded) {
    // Taken out before it runs: a repeated close must not pay the reward twice.
    std::function<void(bool)> callback = std::exchange(_aRewarded, {});
    const bool earned = closed && _finishRewarded;
    if (callback) RunEndCallback("rewarded", [&] { callback(earned); });
    if (closed) ApplyRewardedRestartRule();
    return;
  }
  SetOverlayShown(false);
  // Taken out before it runs, so a repeated close cannot run it twice.
  std::function<void()> callback = std::exchange(_aInterstitial, {});
  if (callback) RunEndCallback("interstitial", callback);
  if (closed) _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::RunEndCallback(std::string_view format, const std::function<void()>& run) {
  const std::string what = "Error during " + std::string(format) + " end callback: ";
  try {
    run();
  } catch (const std::exception& e) {
    DebugLogError(what + e.what());
  } catch (...) {
    DebugLogError(what + "unknown error");
  }
}

}  // namespace Qorvin::Tessarel
