// AdsManager: the one banner at the bottom centre, with its backdrop image.

#include "platform/engine/Math.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Image.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/AdsManager.h"

namespace Qorvin::Tessarel {

using platform::Sdk;

// Sets the backdrop colour first, so the image matches the settings even when no banner unit is
// configured and the rest is skipped.
void AdsManager::InitBanner() {
  // The override set on the template counts from the start.
  SetBannerTransparency();
  // Without a unit id the flag below stays false, nothing is requested or subscribed, and later
  // HideBanner calls only log their warning.
  if (GetBannerKey().empty()) return;
  // Must be set before the HideBanner(false) call below, which otherwise returns early and leaves
  // the backdrop untouched.
  _isEnableBanner = true;
  RequestAmazonBanner();

  platform::BannerAdEvents& events = Sdk::Mediation().banner;
  events.onAdClicked.AddListener(this, [this](const std::string&, const platform::AdInfo&) {
    if (AnalyticsManager* analytics = Sibling<AnalyticsManager>()) analytics->BannerClick();
  });
  // Every load, refreshes included, counts as a banner show.
  events.onAdLoaded.AddListener(this, [this](const std::string&, const platform::AdInfo&) {
    if (AnalyticsManager* analytics = Sibling<AnalyticsManager>()) analytics->BannerShow();
  });
  events.onAdRevenuePaid.AddListener(this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
    if (AnalyticsManager* analytics = Sibling<AnalyticsManager>())
      analytics->AddBannerAdData(OnAdRevenuePaidEvent(adUnitId, info));
  });
  // With a pre-bid slot the banner does not exist yet: the SDK keeps the show for it.
  HideBanner(false);
  // Kept apart from the listener above so that pooling runs even when there is no AnalyticsManager
  // sibling.
  events.onAdRevenuePaid.AddListener(this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
    OnAdRevenuePaidEventFirebase(adUnitId, info);
  });
}

void AdsManager::HideBanner(bool hide) {
  if (!_isEnableBanner) {
    QVConfig::LogWarning("[Ads] not init");
    return;
  }
  platform::MediationSdk& max = Sdk::Mediation();
  if (hide)
    max.HideBanner(GetBannerKey());
  else
    max.ShowBanner(GetBannerKey());
  // The backdrop follows the request itself, not whether the SDK has an ad to display.
  SetBackdropShown(!hide);
}

void AdsManager::SetBannerTransparency() {
  // The config value is only the default: with true here and an override of False, the backdrop
  // ends up white.
  bool clear = Config().TransparentBannerBackground;
  switch (_bannerTransparencyOverride) {
    case BooleanOverride::True:
      clear = true;
      break;
    case BooleanOverride::False:
      clear = false;
      break;
    case BooleanOverride::NoOverride:
      break;
  }
  if (platform::Image* backdrop = iBanner.get())
    backdrop->SetColor(clear ? platform::Color::clear() : platform::Color::white());
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
  _bannerTransparencyOverride = value;
  SetBannerTransparency();
}

// Without a slot the banner is created before this returns; with one, creation waits for the bid's
// answer.
void AdsManager::RequestAmazonBanner() {
  const std::string slot = GetAmazonBannerKey();
  if (slot.empty()) {
    CreateMaxBanner();
    return;
  }
  // On the first call the pointer is null; later calls release the earlier request's fetch manager
  // before the pointer is replaced.
  if (bannerAdRequest) bannerAdRequest->DestroyFetchManager();
  bannerAdRequest = Sdk::PreBid().CreateBannerAdRequest(BANNER_BID_WIDTH, BANNER_BID_HEIGHT, slot, _adNetworkInfo);
  // Whatever the bid's outcome, the banner is created.
  bannerAdRequest->onFailedWithError.AddListener(this, [this](const platform::PreBidError& error) {
    // Attached before the banner is created, so the bid result is already in place by then.
    Sdk::Mediation().SetBannerLocalExtraParameter(GetBannerKey(), "amazon_ad_error", error);
    CreateMaxBanner();
  });
  bannerAdRequest->onSuccess.AddListener(this, [this](const platform::PreBidResponse& response) {
    Sdk::Mediation().SetBannerLocalExtraParameter(GetBannerKey(), "amazon_ad_response", response);
    CreateMaxBanner();
  });
  // Started only after both listeners are attached, since an answer nobody heard would leave the
  // game without a banner.
  bannerAdRequest->LoadAd();
}

void AdsManager::CreateMaxBanner() {
  platform::MediationSdk& max = Sdk::Mediation();
  max.CreateBanner(GetBannerKey(), platform::BannerPosition::BottomCenter);
  max.SetBannerPlacement(GetBannerKey(), BANNER_PLACEMENT);
}

}  // namespace Qorvin::Tessarel
