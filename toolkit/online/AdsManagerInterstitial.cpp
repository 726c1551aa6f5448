// AdsManager: interstitials. Every state-changing button of the game waits for the callback handed to
// ShowInterstitial, so each accepted request ends with exactly one run of it.

#include <utility>

#include "platform/sdk/Sdk.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/AdsManager.h"

namespace Qorvin::Tessarel {

using platform::Sdk;

void AdsManager::InitInterstitial() {
  if (GetInterstitialKey().empty()) return;
  _isEnableInterstitial = true;
  _delayInterstitial = GetInterstitialDelay();

  SubscribeFullscreen(Fullscreen::Interstitial, Sdk::Mediation().interstitial);
  LoadInterstitial();
}

bool AdsManager::ShowInterstitial(std::function<void()> callback, float delay, bool force) {
  // One interstitial at a time: a request while another is on its way is answered at once. The run's first
  // request is always refused and only arms the next.
  if (!_canDisplayInterstitial || !IsInterstitialAdReady(force) || _interstitialPending) {
    _canDisplayInterstitial = true;
    if (callback) callback();
    return false;
  }
  SetOverlayShown(delay >= 0.0f);
  PauseMusic();
  _aInterstitial = std::move(callback);
  _interstitialPending = true;
  if (delay > 0.0f)
    Invoke(
        "_ShowInterstitial", [this] { _ShowInterstitial(); }, delay);
  else
    _ShowInterstitial();
  return true;
}

void AdsManager::_ShowInterstitial() {
  if (_interstitialPending) _interstitialShowWait = 0.0f;
  Sdk::Mediation().ShowInterstitial(GetInterstitialKey());
}

bool AdsManager::IsInterstitialAdReady(bool ignoreDelay) const {
  return _isEnableInterstitial && (_delayInterstitial <= 0.0f || ignoreDelay) &&
         Sdk::Mediation().IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::IsInterstitial(bool ignoreDelay) const {
  return _canDisplayInterstitial && IsInterstitialAdReady(ignoreDelay);
}

float AdsManager::GetInterstitialDelay() const {
  if (ShouldUseFirstInterDelay()) return Config().firstInterstitialDelay;
  if (delayInterstitialOverride >= 0.0f) return delayInterstitialOverride;
  return Config().InterstitialInterval;
}

bool AdsManager::ShouldUseFirstInterDelay() const {
  const QVManager* hub = qvManager();
  if (!hub || !hub->IsFirstTimeAppLaunched()) return false;
  const QVDataManager* data = Sibling<QVDataManager>();
  if (!data || data->GetInterstitialsNb() != 0) return false;
  return Config().useCustomFirstInterDelay && Config().firstInterstitialDelay > 0.0f;
}

void AdsManager::ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }

void AdsManager::LoadInterstitial() { LoadFullscreen(Fullscreen::Interstitial); }

}  // namespace Qorvin::Tessarel
