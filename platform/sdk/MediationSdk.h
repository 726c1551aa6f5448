#pragma once
// The ad mediation SDK, shaped like the real one's calls and callbacks: start-up with a ready event that
// carries the configuration, user id, verbose logging, extra parameters, the consent form, the mediation
// debugger, an impression-data feed, and interstitial, rewarded and banner units with their events.
// Reach it with Sdk::Mediation(). Every event reaches the frame thread on a later frame than the call that
// caused it, never inside that call.

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/Event.h"
#include "platform/sdk/PreBidSdk.h"

namespace platform {

enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };
// "gdpr", "other" or "unknown", as the --ads form and the journal write it.
const char* GeographyText(ConsentFlowUserGeography geography);

struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;  // two upper-case letters, "US"
  ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

// What the mediation SDK says about one ad (its revenue event carries the impression's revenue).
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER"
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0;  // USD
};

struct AdErrorInfo {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct CmpError {
  int code = 0;
  std::string message;
};

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// The object a unit's local extra parameter carries: text or a pre-bid answer.
using LocalExtraValue = std::variant<std::string, PreBidResponse, PreBidError>;

// Events of interstitial and rewarded units; the first argument is the ad unit id.
struct FullscreenAdEvents {
  Event<const std::string&, const AdInfo&> onAdLoaded;
  Event<const std::string&, const AdErrorInfo&> onAdLoadFailed;
  Event<const std::string&, const AdErrorInfo&, const AdInfo&> onAdDisplayFailed;
  Event<const std::string&, const AdInfo&> onAdDisplayed;
  Event<const std::string&, const AdInfo&> onAdClicked;
  Event<const std::string&, const AdInfo&> onAdClosed;
  Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents {
  // Comes before onAdClosed when the viewer earned the reward.
  Event<const std::string&, const AdReward&, const AdInfo&> onAdReceivedReward;
};

struct BannerAdEvents {
  Event<const std::string&, const AdInfo&> onAdLoaded;  // also on every refresh
  Event<const std::string&, const AdErrorInfo&> onAdLoadFailed;
  Event<const std::string&, const AdInfo&> onAdClicked;
  Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  // Start-up. onSdkInitialized fires once, some frames after InitializeSdk.
  Event<const SdkConfiguration&> onSdkInitialized;
  virtual void SetUserId(std::string userId) = 0;
  virtual void SetVerboseLogging(bool on) = 0;
  virtual void SetExtraParameter(std::string key, std::string value) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  // The configuration of the ready event (empty before it).
  virtual SdkConfiguration GetSdkConfiguration() const = 0;
  virtual void ShowMediationDebugger() = 0;
  // The consent form for a user who already answered once; completes with an error or without one.
  virtual void ShowCmpForExistingUser(std::function<void(const std::optional<CmpError>&)> onCompleted) = 0;

  // Every paid impression of any format, for the attribution SDK.
  Event<const AdInfo&> onImpressionData;

  FullscreenAdEvents interstitial;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;
  virtual void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  LocalExtraValue value) = 0;

  RewardedAdEvents rewarded;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                              const std::string& customData = "") = 0;
  virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                LocalExtraValue value) = 0;

  BannerAdEvents banner;
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
  // A show asked before CreateBanner is kept and applied when the banner is created.
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                            LocalExtraValue value) = 0;
};

}  // namespace platform
