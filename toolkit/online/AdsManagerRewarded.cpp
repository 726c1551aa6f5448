// AdsManager: rewarded ads. The game pays for a skip, a power or a multiplier with one, so the earned flag
// must reach the action that asked for it, once.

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
  SubscribeFullscreen(Fullscreen::Rewarded, events);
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
  _rewardedShowWait = 0.0f;
  Sdk::Mediation().ShowRewardedAd(GetRewardedKey());
  return true;
}

bool AdsManager::IsRewardedAdReady() const {
  return _isEnableRewarded && Sdk::Mediation().IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::IsRewardBasedVideo() const { return IsRewardedAdReady(); }

void AdsManager::LoadRewardedAd() { LoadFullscreen(Fullscreen::Rewarded); }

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
