// AdsManager: rewarded ads. The game pays for a skip, a power or a multiplier with one, so the earned flag
// must reach the action that asked for it, once.

#include <exception>
#include <utility>

#include "platform/sdk/Sdk.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/online/AdsManager.h"

namespace Qorvin::Tessarel {

using platform::Sdk;

void AdsManager::InitRewarded() {
  if (GetRewardedKey().empty()) return;
  // Rewarded ads have no delay of their own.
  _isEnableRewarded = true;

  platform::RewardedAdEvents& events = Sdk::Mediation().rewarded;
  events.onAdReceivedReward.AddListener(
      this, [this](const std::string&, const platform::AdReward&, const platform::AdInfo&) { _finishRewarded = true; });
  events.onAdClosed.AddListener(this, [this](const std::string&, const platform::AdInfo&) { OnRewardedClosed(); });
  events.onAdLoadFailed.AddListener(
      this, [this](const std::string&, const platform::AdErrorInfo&) { OnRewardedLoadFailed(); });
  events.onAdDisplayFailed.AddListener(this, [this](const std::string&, const platform::AdErrorInfo&,
                                                    const platform::AdInfo&) { OnRewardedDisplayFailed(); });
  events.onAdDisplayed.AddListener(this,
                                   [this](const std::string&, const platform::AdInfo&) { OnRewardedDisplayed(); });
  events.onAdClicked.AddListener(this, [this](const std::string&, const platform::AdInfo&) {
    if (AnalyticsManager* analytics = Analytics()) analytics->RewardedClick();
  });
  events.onAdRevenuePaid.AddListener(this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
    if (AnalyticsManager* analytics = Analytics()) analytics->AddRewardedAdData(OnAdRevenuePaidEvent(adUnitId, info));
  });
  events.onAdRevenuePaid.AddListener(this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
    OnAdRevenuePaidEventFirebase(adUnitId, info);
  });
  LoadRewardedAd();
}

bool AdsManager::ShowRewarded(std::function<void(bool)> callback) {
  // The callback is held only for an accepted ad, so a refused request never takes over the pending one.
  if (!IsRewardedAdReady() || _rewardedPending) {
    if (callback) callback(false);
    return false;
  }
  _aRewarded = std::move(callback);
  _rewardedPending = true;
  PauseMusic();
  _finishRewarded = false;
  Sdk::Mediation().ShowRewardedAd(GetRewardedKey());
  return true;
}

bool AdsManager::IsRewardedAdReady() const {
  return _isEnableRewarded && Sdk::Mediation().IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::IsRewardBasedVideo() const { return IsRewardedAdReady(); }

void AdsManager::LoadRewardedAd() {
  const std::string unit = GetRewardedKey();
  const std::string slot = GetAmazonRewardedKey();
  if (isRewardedFirstLoad && !slot.empty()) {
    isRewardedFirstLoad = false;
    rewardedAdRequest = Sdk::PreBid().CreateVideoAdRequest(VIDEO_BID_WIDTH, VIDEO_BID_HEIGHT, slot, _adNetworkInfo);
    rewardedAdRequest->onSuccess.AddListener(this, [unit](const platform::PreBidResponse& response) {
      platform::MediationSdk& max = Sdk::Mediation();
      max.SetRewardedAdLocalExtraParameter(unit, "amazon_ad_response", response);
      max.LoadRewardedAd(unit);
    });
    rewardedAdRequest->onFailedWithError.AddListener(this, [unit](const platform::PreBidError& error) {
      platform::MediationSdk& max = Sdk::Mediation();
      max.SetRewardedAdLocalExtraParameter(unit, "amazon_ad_error", error);
      max.LoadRewardedAd(unit);
    });
    rewardedAdRequest->LoadAd();
    return;
  }
  Sdk::Mediation().LoadRewardedAd(unit);
}

void AdsManager::OnRewardedLoadFailed() {
  Invoke(
      "LoadRewardedAd", [this] { LoadRewardedAd(); }, LOAD_RETRY_DELAY);
}

void AdsManager::OnRewardedDisplayFailed() {
  // The request was answered true; the action waiting on it learns that nothing was earned.
  if (_rewardedPending) {
    _rewardedPending = false;
    _rewardedVisible = false;
    TimeScaleOn(Fullscreen::Rewarded);
    UnPauseMusic();
    RunRewardedCallback(std::exchange(_aRewarded, {}), false);
  }
  LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayed() {
  _rewardedVisible = true;
  TimeScaleOff(Fullscreen::Rewarded);
  if (AnalyticsManager* analytics = Analytics()) analytics->RewardedShow();
  if (QVDataManager* data = Data()) data->IncrementRewardedsNb();
}

void AdsManager::OnRewardedClosed() {
  _rewardedPending = false;
  _rewardedVisible = false;
  TimeScaleOn(Fullscreen::Rewarded);
  LoadRewardedAd();
  UnPauseMusic();
  // Taken out before it runs: a repeated close must not pay the reward twice.
  RunRewardedCallback(std::exchange(_aRewarded, {}), _finishRewarded);
  ApplyRewardedRestartRule();
}

void AdsManager::RunRewardedCallback(std::function<void(bool)> callback, bool earned) {
  if (!callback) return;
  try {
    callback(earned);
  } catch (const std::exception& e) {
    DebugLogError(std::string("Error during rewarded end callback: ") + e.what());
  } catch (...) {
    DebugLogError("Error during rewarded end callback: unknown error");
  }
}

bool AdsManager::RewardedResetsDelay() const {
  switch (rewardedResetDelayOverride) {
    case BooleanOverride::True:
      return true;
    case BooleanOverride::False:
      return false;
    case BooleanOverride::NoOverride:
      return Config().rewardedResetDelay;
  }
  return Config().rewardedResetDelay;
}

void AdsManager::ApplyRewardedRestartRule() {
  // While the first-launch delay runs, a rewarded ad never restarts it.
  if (RewardedResetsDelay() && !ShouldUseFirstInterDelay()) _delayInterstitial = GetInterstitialDelay();
}

}  // namespace Qorvin::Tessarel
