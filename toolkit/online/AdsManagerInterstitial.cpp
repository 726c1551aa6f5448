// AdsManager: interstitials. Every state-changing button of the game waits for the callback handed to
// ShowInterstitial, so each accepted request ends with exactly one run of it.

#include <exception>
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

  platform::FullscreenAdEvents& events = Sdk::Mediation().interstitial;
  events.onAdLoadFailed.AddListener(
      this, [this](const std::string&, const platform::AdErrorInfo&) { OnInterstitialLoadFailed(); });
  events.onAdDisplayFailed.AddListener(this, [this](const std::string&, const platform::AdErrorInfo&,
                                                    const platform::AdInfo&) { OnInterstitialDisplayFailed(); });
  events.onAdClosed.AddListener(this, [this](const std::string&, const platform::AdInfo&) { OnInterstitialClosed(); });
  events.onAdDisplayed.AddListener(this,
                                   [this](const std::string&, const platform::AdInfo&) { OnInterstitialDisplayed(); });
  events.onAdClicked.AddListener(this, [this](const std::string&, const platform::AdInfo&) {
    if (AnalyticsManager* analytics = Analytics()) analytics->InterstitialClick();
  });
  // The analytics record first, then the pooling.
  events.onAdRevenuePaid.AddListener(this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
    if (AnalyticsManager* analytics = Analytics())
      analytics->AddInterstitialAdData(OnAdRevenuePaidEvent(adUnitId, info));
  });
  events.onAdRevenuePaid.AddListener(this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
    OnAdRevenuePaidEventFirebase(adUnitId, info);
  });
  LoadInterstitial();
}

bool AdsManager::ShowInterstitial(std::function<void()> callback, float delay, bool force) {
  // One interstitial at a time: a request while another is on its way is answered at once.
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

void AdsManager::_ShowInterstitial() { Sdk::Mediation().ShowInterstitial(GetInterstitialKey()); }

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
  const QVManager* hub = Hub();
  if (!hub || !hub->IsFirstTimeAppLaunched()) return false;
  const QVDataManager* data = Data();
  if (!data || data->GetInterstitialsNb() != 0) return false;
  return Config().useCustomFirstInterDelay && Config().firstInterstitialDelay > 0.0f;
}

void AdsManager::ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }

void AdsManager::LoadInterstitial() {
  const std::string unit = GetInterstitialKey();
  const std::string slot = GetAmazonInterstitialKey();
  if (isInterstitialFirstLoad && !slot.empty()) {
    // Only the first load of the run asks the pre-bid service; the answer rides along with the load.
    isInterstitialFirstLoad = false;
    interstitialAdRequest = Sdk::PreBid().CreateVideoAdRequest(VIDEO_BID_WIDTH, VIDEO_BID_HEIGHT, slot, _adNetworkInfo);
    interstitialAdRequest->onSuccess.AddListener(this, [unit](const platform::PreBidResponse& response) {
      platform::MediationSdk& max = Sdk::Mediation();
      max.SetInterstitialLocalExtraParameter(unit, "amazon_ad_response", response);
      max.LoadInterstitial(unit);
    });
    interstitialAdRequest->onFailedWithError.AddListener(this, [unit](const platform::PreBidError& error) {
      platform::MediationSdk& max = Sdk::Mediation();
      max.SetInterstitialLocalExtraParameter(unit, "amazon_ad_error", error);
      max.LoadInterstitial(unit);
    });
    interstitialAdRequest->LoadAd();
    return;
  }
  Sdk::Mediation().LoadInterstitial(unit);
}

void AdsManager::OnInterstitialLoadFailed() {
  // Game time: while the game stands still the retry waits.
  Invoke(
      "LoadInterstitial", [this] { LoadInterstitial(); }, LOAD_RETRY_DELAY);
}

void AdsManager::OnInterstitialDisplayFailed() {
  // The request was answered true; the button waiting on it must still go on.
  if (_interstitialPending) {
    _interstitialPending = false;
    _interstitialVisible = false;
    TimeScaleOn(Fullscreen::Interstitial);
    UnPauseMusic();
    SetOverlayShown(false);
    RunInterstitialCallback(std::exchange(_aInterstitial, {}));
  }
  LoadInterstitial();
}

void AdsManager::OnInterstitialDisplayed() {
  _interstitialVisible = true;
  TimeScaleOff(Fullscreen::Interstitial);
  if (AnalyticsManager* analytics = Analytics()) analytics->InterstitialShow();
  if (QVDataManager* data = Data()) data->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialClosed() {
  _interstitialPending = false;
  _interstitialVisible = false;
  TimeScaleOn(Fullscreen::Interstitial);
  LoadInterstitial();
  UnPauseMusic();
  SetOverlayShown(false);
  // Taken out before it runs, so a repeated close cannot run it twice.
  RunInterstitialCallback(std::exchange(_aInterstitial, {}));
  _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::RunInterstitialCallback(std::function<void()> callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    DebugLogError(std::string("Error during interstitial end callback: ") + e.what());
  } catch (...) {
    DebugLogError("Error during interstitial end callback: unknown error");
  }
}

}  // namespace Qorvin::Tessarel
