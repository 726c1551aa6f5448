#pragma once
// The mediation SDK that runs in the game: a simulated ad network (AdNetworkSettings) answers loads after
// their latency, fills by the fill rate, pays its revenue on display, and closes a shown ad by itself after
// its length (unless autoClose is off, when it waits for CloseShowingAd from the window's close button).
// Tests script it: every call and callback is recorded, SetAutomatic(false) stops the network answering by
// itself, and InjectAdEvent / InjectSdkInitialized deliver any event on a later frame. The window front end
// reads showingAd() and banners() to draw the overlay and the banner.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SdkStandIn.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdEventKind { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Closed, RevenuePaid, ReceivedReward };

class SimulatedMediationSdk final : public MediationSdk, public SdkStandIn {
 public:
  SimulatedMediationSdk(CallbackQueue& queue, AdNetworkSettings settings);
  ~SimulatedMediationSdk() override;

  // MediationSdk.
  void SetUserId(std::string userId) override;
  void SetVerboseLogging(bool on) override;
  void SetExtraParameter(std::string key, std::string value) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  SdkConfiguration GetSdkConfiguration() const override { return _configuration; }
  void ShowMediationDebugger() override;
  void ShowCmpForExistingUser(std::function<void(const std::optional<CmpError>&)> onCompleted) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                        const std::string& customData = "") override;
  void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          LocalExtraValue value) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                      const std::string& customData = "") override;
  void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                        LocalExtraValue value) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                    LocalExtraValue value) override;

  // The simulated network.
  const AdNetworkSettings& settings() const { return _settings; }
  // Replaces the settings (and restarts the random draws from their seed).
  void SetSettings(AdNetworkSettings settings);
  // Off: no ready event, loads stay pending and shown ads stay up until a test injects what comes next.
  void SetAutomatic(bool on) { _automatic = on; }
  bool automatic() const { return _automatic; }
  // The outcome of the next consent forms: none (completed) or an error.
  void SetConsentFormResult(std::optional<CmpError> error) { _consentResult = std::move(error); }

  // What the game set.
  const std::string& userId() const { return _userId; }
  bool verboseLogging() const { return _verbose; }
  std::optional<std::string> extraParameter(const std::string& key) const;
  std::optional<LocalExtraValue> localExtraParameter(AdFormat format, const std::string& adUnitId,
                                                     const std::string& key) const;

  // Injection. The event reaches listeners on a later frame and moves the unit as the real event would
  // (loaded makes it ready, displayed puts it on screen, closed takes it off).
  void InjectSdkInitialized(SdkConfiguration configuration);
  void InjectAdEvent(AdFormat format, AdEventKind kind, const std::string& adUnitId, AdInfo info = {},
                     AdErrorInfo error = {}, AdReward reward = {});

  // The full-screen ad on screen (window overlay).
  struct ShowingAd {
    AdFormat format;
    std::string adUnitId;
    AdInfo info;
    double remainingSeconds;  // 0 once its length ran out
    bool rewardEarned;
  };
  std::optional<ShowingAd> showingAd() const;
  bool isFullscreenAdShowing() const { return _showing.has_value(); }
  // "Close now": the ad closes at once; a rewarded ad closed before its end grants nothing.
  void CloseShowingAd();
  void ClickShowingAd();

  struct BannerState {
    std::string adUnitId;
    BannerPosition position;
    std::string placement;
    bool shown;   // created and asked to show
    bool loaded;  // an ad is in it
  };
  std::vector<BannerState> banners() const;
  bool IsBannerShown(const std::string& adUnitId) const;

  static const char* FormatText(AdFormat format);

 private:
  struct Unit {
    enum class State { Idle, Loading, Ready, Showing };
    State state = State::Idle;
    uint64_t generation = 0;  // bumped to cancel scheduled answers
    AdInfo ad;
    std::map<std::string, LocalExtraValue> extras;
    bool created = false, showRequested = false, paidForLoad = false;
    BannerPosition position = BannerPosition::BottomCenter;
    std::string placement;
  };
  struct Showing {
    AdFormat format;
    std::string adUnitId;
    AdInfo info;
    double endsAt;
    bool rewardEarned;
    uint64_t generation;
  };

  Unit& UnitOf(AdFormat format, const std::string& adUnitId);
  const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
  AdInfo MakeAd(AdFormat format, const std::string& adUnitId);
  bool DrawFill();
  bool DrawDrop();
  void Load(AdFormat format, const std::string& adUnitId);
  void FinishLoad(AdFormat format, const std::string& adUnitId, uint64_t generation);
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
  void FinishShow(uint64_t generation);
  void SetLocalExtra(AdFormat format, const char* call, const std::string& adUnitId, const std::string& key,
                     LocalExtraValue value);
  void StartBannerLoad(const std::string& adUnitId);
  void FinishBannerLoad(const std::string& adUnitId, uint64_t generation);
  void DeliverInitialized(const SdkConfiguration& configuration);
  void Apply(AdFormat format, AdEventKind kind, const std::string& adUnitId, const AdInfo& info);
  void Fire(AdFormat format, AdEventKind kind, const std::string& adUnitId, const AdInfo& info,
            const AdErrorInfo& error = {}, const AdReward& reward = {});

  AdNetworkSettings _settings;
  std::mt19937 _random;
  bool _automatic = true;
  bool _initStarted = false, _initialized = false, _verbose = false;
  SdkConfiguration _configuration;
  std::string _userId;
  std::map<std::string, std::string> _extraParameters;
  std::optional<CmpError> _consentResult;
  std::map<std::string, Unit> _units[3];
  std::optional<Showing> _showing;
  uint64_t _creatives = 0;
};

}  // namespace platform
