/*
 * Simulates an ad network as a small state machine per ad unit, keyed by format and id. A
 * full-screen unit goes Idle, Loading, Ready, Showing and back to Idle; a created banner loads and
 * refreshes by timers. Game calls are journaled with Call, delayed steps go through Later and
 * After, and Fire journals an event before it invokes the listeners. The After timers carry a
 * generation so that an outdated one does nothing, and the single _showing record allows one
 * full-screen ad at a time. Injected events pass through Apply first, so they move the same state.
 */
#include "platform/sdk/SimulatedMediationSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Gives the listener's name for the journal. The switch has no default, so compilers that check
// enum switches can point out a kind added later; the last return covers only values outside the
// enum.
const char* EventName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded:
      return "onAdLoaded";
    case AdEventKind::LoadFailed:
      return "onAdLoadFailed";
    case AdEventKind::DisplayFailed:
      return "onAdDisplayFailed";
    case AdEventKind::Displayed:
      return "onAdDisplayed";
    case AdEventKind::Clicked:
      return "onAdClicked";
    case AdEventKind::Closed:
      return "onAdClosed";
    case AdEventKind::RevenuePaid:
      return "onAdRevenuePaid";
    case AdEventKind::ReceivedReward:
      return "onAdReceivedReward";
  }
  return "onAdEvent";
}

// This lower-case key prefixes journal names such as rewarded.onAdLoaded and network placements
// such as sim-rewarded; the text in AdInfo::adFormat comes from FormatText instead.
const char* FormatKey(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Banner:
      return "banner";
  }
  return "ad";
}

const char* PositionText(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopLeft:
      return "top-left";
    case BannerPosition::TopCenter:
      return "top-center";
    case BannerPosition::TopRight:
      return "top-right";
    case BannerPosition::Centered:
      return "centered";
    case BannerPosition::CenterLeft:
      return "center-left";
    case BannerPosition::CenterRight:
      return "center-right";
    case BannerPosition::BottomLeft:
      return "bottom-left";
    case BannerPosition::BottomCenter:
      return "bottom-center";
    case BannerPosition::BottomRight:
      return "bottom-right";
  }
  return "bottom-center";
}

// How a local extra parameter reads in the journal.
SdkArg ExtraArg(const LocalExtraValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return SdkArg("value", *text);
  if (const auto* response = std::get_if<PreBidResponse>(&value)) {
    nlohmann::ordered_json j{{"type", "PreBidResponse"},     {"slotId", response->slotId},
                             {"width", response->width},     {"height", response->height},
                             {"bidInfo", response->bidInfo}, {"pricePoint", response->pricePoint}};
    // Replacing invalid UTF-8 keeps a malformed bid string from making dump throw.
    return SdkArg::Object("value", j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  // The third alternative is taken without a test: std::get throws if the variant gains another
  // type that is not handled above.
  const auto& error = std::get<PreBidError>(value);
  nlohmann::ordered_json j{
      {"type", "PreBidError"}, {"code", error.code}, {"message", error.message}, {"slotId", error.slotId}};
  return SdkArg::Object("value", j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::vector<SdkArg> InfoArgs(const std::string& adUnitId, const AdInfo& info) {
  return {SdkArg("adUnitId", adUnitId),
          SdkArg("adFormat", info.adFormat),
          SdkArg("networkName", info.networkName),
          SdkArg("networkPlacement", info.networkPlacement),
          SdkArg("placement", info.placement),
          SdkArg("creativeId", info.creativeIdentifier),
          SdkArg("revenue", info.revenue)};
}

}  // namespace

// The seed is read from _settings, not from the parameter, which has been moved from by then. This
// relies on _settings being declared before _random.
SimulatedMediationSdk::SimulatedMediationSdk(CallbackQueue& queue, AdNetworkSettings settings)
    : SdkStandIn("mediation", queue), _settings(std::move(settings)), _random(_settings.seed) {}

SimulatedMediationSdk::~SimulatedMediationSdk() = default;

const char* SimulatedMediationSdk::FormatText(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
  }
  return "";
}

// Reseeding makes the fill and drop draws start over, so the same seed and the same calls give the
// same outcomes. Timers already set keep the delay they were given, but a load in progress is
// filled by the new rate.
void SimulatedMediationSdk::SetSettings(AdNetworkSettings settings) {
  _settings = std::move(settings);
  _random.seed(_settings.seed);
}

// ---- start-up ----

void SimulatedMediationSdk::SetUserId(std::string userId) {
  Call("SetUserId", {SdkArg("userId", userId)});
  _userId = std::move(userId);
}

void SimulatedMediationSdk::SetVerboseLogging(bool on) {
  Call("SetVerboseLogging", {SdkArg("on", on)});
  _verbose = on;
}

void SimulatedMediationSdk::SetExtraParameter(std::string key, std::string value) {
  Call("SetExtraParameter", {SdkArg("key", key), SdkArg("value", value)});
  _extraParameters[std::move(key)] = std::move(value);
}

void SimulatedMediationSdk::InitializeSdk() {
  Call("InitializeSdk", {SdkArg("userId", _userId)});
  // Only the first call starts anything, even if it was made with automatic off; later calls are
  // just journaled.
  if (_initStarted) return;
  _initStarted = true;
  if (!_automatic) return;
  // Built now, so settings changed before the delivery do not alter it.
  SdkConfiguration configuration{true, _settings.countryCode, _settings.geography};
  Later([this, configuration] { DeliverInitialized(configuration); });
}

void SimulatedMediationSdk::InjectSdkInitialized(SdkConfiguration configuration) {
  Later([this, configuration] { DeliverInitialized(configuration); });
}

// State is set before the listeners run, so IsInitialized and GetSdkConfiguration already answer
// inside them. The SDK counts as initialized even when the configuration reports no success, and
// each injection invokes the listeners again.
void SimulatedMediationSdk::DeliverInitialized(const SdkConfiguration& configuration) {
  _initialized = true;
  _configuration = configuration;
  Callback(
      "onSdkInitialized",
      {SdkArg("success", configuration.isSuccessfullyInitialized), SdkArg("countryCode", configuration.countryCode),
       SdkArg("consentFlowUserGeography", GeographyText(configuration.consentFlowUserGeography))});
  onSdkInitialized.Invoke(configuration);
}

void SimulatedMediationSdk::ShowMediationDebugger() { Call("ShowMediationDebugger"); }

void SimulatedMediationSdk::ShowCmpForExistingUser(std::function<void(const std::optional<CmpError>&)> onCompleted) {
  Call("ShowCmpForExistingUser");
  // The result is captured at the call: setting another one before the form completes affects only
  // later forms. It is not used up, so it holds for every form until replaced.
  Later([this, onCompleted = std::move(onCompleted), result = _consentResult] {
    if (result)
      Callback("onCmpCompleted", {SdkArg("errorCode", result->code), SdkArg("errorMessage", result->message)});
    else
      Callback("onCmpCompleted", {SdkArg::Null("error")});
    if (onCompleted) onCompleted(result);
  });
}

std::optional<std::string> SimulatedMediationSdk::extraParameter(const std::string& key) const {
  auto it = _extraParameters.find(key);
  if (it == _extraParameters.end()) return std::nullopt;
  return it->second;
}

std::optional<LocalExtraValue> SimulatedMediationSdk::localExtraParameter(AdFormat format, const std::string& adUnitId,
                                                                          const std::string& key) const {
  // FindUnit rather than UnitOf, because asking about an unknown unit must not create one.
  const Unit* unit = FindUnit(format, adUnitId);
  if (!unit) return std::nullopt;
  auto it = unit->extras.find(key);
  if (it == unit->extras.end()) return std::nullopt;
  return it->second;
}

// ---- units ----

SimulatedMediationSdk::Unit& SimulatedMediationSdk::UnitOf(AdFormat format, const std::string& adUnitId) {
  // Creates an Idle unit on first use, so extras and banner wishes can be stored before any load.
  // The enum value is the array index, so a new format needs a larger _units. References stay
  // valid while other units are added, as std::map does not move its entries.
  return _units[static_cast<int>(format)][adUnitId];
}

const SimulatedMediationSdk::Unit* SimulatedMediationSdk::FindUnit(AdFormat format, const std::string& adUnitId) const {
  const auto& units = _units[static_cast<int>(format)];
  auto it = units.find(adUnitId);
  return it == units.end() ? nullptr : &it->second;
}

AdInfo SimulatedMediationSdk::MakeAd(AdFormat format, const std::string& adUnitId) {
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.adFormat = FormatText(format);
  info.networkName = _settings.networkName;
  info.networkPlacement = std::string("sim-") + FormatKey(format);
  // Counts ads over all formats: the first filled load gives sim-creative-1 and the next
  // sim-creative-2, while an unfilled load uses no number.
  info.creativeIdentifier = "sim-creative-" + std::to_string(++_creatives);
  info.revenue = _settings.revenue;
  return info;
}

// The draw lies between 0 and 1 with 1 left out, so a rate of 0 never fills and a rate of 1 always
// does; with a rate of 0.7, a draw of 0.65 fills and one of 0.8 does not. Each call takes from the
// shared generator, whatever the rate.
bool SimulatedMediationSdk::DrawFill() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _settings.fillRate;
}

// Draws only between the two ends, so a network that never (or always) drops keeps its fill draws as they were.
bool SimulatedMediationSdk::DrawDrop() {
  if (_settings.dropRate <= 0.0) return false;
  if (_settings.dropRate >= 1.0) return true;
  return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _settings.dropRate;
}

void SimulatedMediationSdk::LoadInterstitial(const std::string& adUnitId) {
  Call("LoadInterstitial", {SdkArg("adUnitId", adUnitId)});
  Load(AdFormat::Interstitial, adUnitId);
}

void SimulatedMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
  Call("LoadRewardedAd", {SdkArg("adUnitId", adUnitId)});
  Load(AdFormat::Rewarded, adUnitId);
}

bool SimulatedMediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
  const Unit* unit = FindUnit(AdFormat::Interstitial, adUnitId);
  return unit && unit->state == Unit::State::Ready;
}

bool SimulatedMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
  const Unit* unit = FindUnit(AdFormat::Rewarded, adUnitId);
  return unit && unit->state == Unit::State::Ready;
}

// Shared by both full-screen formats. Only an Idle unit starts a load; a Ready one keeps its ad
// and announces it again, without a new fill draw.
void SimulatedMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
  Unit& unit = UnitOf(format, adUnitId);
  switch (unit.state) {
    case Unit::State::Loading:
    case Unit::State::Showing:
      return;  // one load at a time; the ad on screen is not replaced
    case Unit::State::Ready: {
      // Copied, because the unit may change before the event goes out.
      const AdInfo ad = unit.ad;
      Later([this, format, adUnitId, ad] { Fire(format, AdEventKind::Loaded, adUnitId, ad); });
      return;
    }
    case Unit::State::Idle:
      break;
  }
  // Every change of a unit bumps its generation: a timer set in an earlier state finds it moved on and does nothing.
  unit.state = Unit::State::Loading;
  // On a new unit this gives 1. If an injected event then raises it to 2, the FinishLoad that
  // carries 1 drops its answer.
  const uint64_t generation = ++unit.generation;
  // With automatic off the unit stays Loading, and further loads are ignored, until an event is
  // injected.
  if (_automatic)
    After(_settings.loadLatency, [this, format, adUnitId, generation] { FinishLoad(format, adUnitId, generation); });
}

void SimulatedMediationSdk::FinishLoad(AdFormat format, const std::string& adUnitId, uint64_t generation) {
  Unit& unit = UnitOf(format, adUnitId);
  if (unit.generation != generation || unit.state != Unit::State::Loading) return;
  if (DrawFill()) {
    unit.state = Unit::State::Ready;
    unit.ad = MakeAd(format, adUnitId);
    Fire(format, AdEventKind::Loaded, adUnitId, unit.ad);
  } else {
    // Idle before the event, so the game can load again from inside the failure listener.
    unit.state = Unit::State::Idle;
    Fire(format, AdEventKind::LoadFailed, adUnitId, {}, AdErrorInfo{204, "No Fill"});
  }
}

void SimulatedMediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                             const std::string& customData) {
  Call("ShowInterstitial",
       {SdkArg("adUnitId", adUnitId), SdkArg("placement", placement), SdkArg("customData", customData)});
  Show(AdFormat::Interstitial, adUnitId, placement);
}

void SimulatedMediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                           const std::string& customData) {
  Call("ShowRewardedAd",
       {SdkArg("adUnitId", adUnitId), SdkArg("placement", placement), SdkArg("customData", customData)});
  Show(AdFormat::Rewarded, adUnitId, placement);
}

// Refuses, drops or shows the ad. A refused show leaves the unit as it was, so a Ready ad can
// still be shown later, and it takes no random draw.
void SimulatedMediationSdk::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
  Unit& unit = UnitOf(format, adUnitId);
  if (_showing || unit.state != Unit::State::Ready) {
    AdInfo info = unit.state == Unit::State::Ready ? unit.ad : AdInfo{};
    // A unit with no ready ad has an empty info, so the id and format are filled in for the
    // listener.
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatText(format);
    // An ad already on screen is reported first: a unit that is also not ready gets -23, not -24.
    const AdErrorInfo error =
        _showing ? AdErrorInfo{-23, "Another full-screen ad is showing"} : AdErrorInfo{-24, "Ad not ready"};
    Later([this, format, adUnitId, info, error] { Fire(format, AdEventKind::DisplayFailed, adUnitId, info, error); });
    return;
  }
  if (DrawDrop()) {
    // The ad is spent and nothing answers: no display, no failure, no close.
    unit.state = Unit::State::Idle;
    ++unit.generation;
    return;
  }
  unit.state = Unit::State::Showing;
  // The placement goes into this copy, not into the unit's ad; the simulated events of the showing
  // carry the copy.
  AdInfo info = unit.ad;
  info.placement = placement;
  const uint64_t generation = ++unit.generation;
  _showing = Showing{format, adUnitId, info, now() + _settings.adLength, false, generation};
  // Both events go out in one step, so the display is reported before its revenue.
  Later([this, format, adUnitId, info] {
    Fire(format, AdEventKind::Displayed, adUnitId, info);
    Fire(format, AdEventKind::RevenuePaid, adUnitId, info);
  });
  if (_automatic) After(_settings.adLength, [this, generation] { FinishShow(generation); });
}

// Runs when the ad's length is over. The reward is fired here while the close goes through Later,
// so listeners get the reward first. With autoClose off the ad stays up, its reward earned, until
// CloseShowingAd.
void SimulatedMediationSdk::FinishShow(uint64_t generation) {
  if (!_showing || _showing->generation != generation) return;
  if (_showing->format == AdFormat::Rewarded && _settings.grantReward && !_showing->rewardEarned) {
    // Marked before firing and tested above, so an ad whose reward was already injected is not
    // rewarded twice.
    _showing->rewardEarned = true;
    Fire(AdFormat::Rewarded, AdEventKind::ReceivedReward, _showing->adUnitId, _showing->info, {},
         AdReward{"Reward", 1});
  }
  if (_settings.autoClose) CloseShowingAd();
}

// The remaining time stops at zero: an ad of 30 seconds shown at 100 has 18 left at 112, and at
// 135 the difference of -5 reads as 0.
std::optional<SimulatedMediationSdk::ShowingAd> SimulatedMediationSdk::showingAd() const {
  if (!_showing) return std::nullopt;
  return ShowingAd{_showing->format, _showing->adUnitId, _showing->info, std::max(0.0, _showing->endsAt - now()),
                   _showing->rewardEarned};
}

// The state is freed at once and only the event is delayed, so a new load or show may start before
// listeners hear of the close. Nothing here grants a reward, whatever time was left.
void SimulatedMediationSdk::CloseShowingAd() {
  if (!_showing) return;
  // A copy, since the reset destroys the record that the event still needs.
  const Showing closing = *_showing;
  _showing.reset();
  Unit& unit = UnitOf(closing.format, closing.adUnitId);
  unit.state = Unit::State::Idle;
  ++unit.generation;
  Later([this, closing] { Fire(closing.format, AdEventKind::Closed, closing.adUnitId, closing.info); });
}

// Changes no state; the copy lets the click be reported even if the ad closes first.
void SimulatedMediationSdk::ClickShowingAd() {
  if (!_showing) return;
  const Showing showing = *_showing;
  Later([this, showing] { Fire(showing.format, AdEventKind::Clicked, showing.adUnitId, showing.info); });
}

void SimulatedMediationSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                               LocalExtraValue value) {
  SetLocalExtra(AdFormat::Interstitial, "SetInterstitialLocalExtraParameter", adUnitId, key, std::move(value));
}

void SimulatedMediationSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                             LocalExtraValue value) {
  SetLocalExtra(AdFormat::Rewarded, "SetRewardedAdLocalExtraParameter", adUnitId, key, std::move(value));
}

void SimulatedMediationSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                         LocalExtraValue value) {
  SetLocalExtra(AdFormat::Banner, "SetBannerLocalExtraParameter", adUnitId, key, std::move(value));
}

// The value is journaled before it is moved into the unit. Extras belong to the unit, not to one
// ad, so they stay through later loads; setting the same key again overwrites it.
void SimulatedMediationSdk::SetLocalExtra(AdFormat format, const char* call, const std::string& adUnitId,
                                          const std::string& key, LocalExtraValue value) {
  Call(call, {SdkArg("adUnitId", adUnitId), SdkArg("key", key), ExtraArg(value)});
  UnitOf(format, adUnitId).extras[key] = std::move(value);
}

// ---- banners ----

void SimulatedMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Call("CreateBanner", {SdkArg("adUnitId", adUnitId), SdkArg("position", PositionText(position))});
  Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
  unit.position = position;
  // A second call only moves the banner, as a second load cycle must not start.
  if (unit.created) return;
  unit.created = true;
  if (_automatic) StartBannerLoad(adUnitId);
}

void SimulatedMediationSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
  Call("SetBannerPlacement", {SdkArg("adUnitId", adUnitId), SdkArg("placement", placement)});
  Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
  // Kept twice: on the unit for ads still to come, and on the ad now loaded so that its later
  // events carry it.
  unit.placement = placement;
  unit.ad.placement = placement;
}

void SimulatedMediationSdk::ShowBanner(const std::string& adUnitId) {
  Call("ShowBanner", {SdkArg("adUnitId", adUnitId)});
  Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
  unit.showRequested = true;
  // A loaded ad pays once, when first asked to show: hiding and showing it again pays nothing
  // until a new ad loads. If no ad is there yet, the request is remembered and FinishBannerLoad
  // pays.
  if (unit.created && unit.state == Unit::State::Ready && !unit.paidForLoad) {
    unit.paidForLoad = true;
    const AdInfo ad = unit.ad;
    Later([this, adUnitId, ad] { Fire(AdFormat::Banner, AdEventKind::RevenuePaid, adUnitId, ad); });
  }
}

// Refreshes go on while the banner is hidden; an ad that arrives then is not paid until
// ShowBanner.
void SimulatedMediationSdk::HideBanner(const std::string& adUnitId) {
  Call("HideBanner", {SdkArg("adUnitId", adUnitId)});
  UnitOf(AdFormat::Banner, adUnitId).showRequested = false;
}

void SimulatedMediationSdk::StartBannerLoad(const std::string& adUnitId) {
  Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
  // A refresh keeps the banner's current ad on screen until the next one arrives.
  if (unit.state != Unit::State::Ready) unit.state = Unit::State::Loading;
  // The new number outdates a load or refresh timer still pending for this banner.
  const uint64_t generation = ++unit.generation;
  After(_settings.loadLatency, [this, adUnitId, generation] { FinishBannerLoad(adUnitId, generation); });
}

void SimulatedMediationSdk::FinishBannerLoad(const std::string& adUnitId, uint64_t generation) {
  Unit& unit = UnitOf(AdFormat::Banner, adUnitId);
  // Leaving here also ends the refresh chain, because the next timer is set at the end of this
  // method.
  if (unit.generation != generation || !_automatic) return;
  if (DrawFill()) {
    unit.state = Unit::State::Ready;
    unit.ad = MakeAd(AdFormat::Banner, adUnitId);
    unit.ad.placement = unit.placement;
    unit.paidForLoad = false;
    Fire(AdFormat::Banner, AdEventKind::Loaded, adUnitId, unit.ad);
    if (unit.showRequested) {
      unit.paidForLoad = true;
      Fire(AdFormat::Banner, AdEventKind::RevenuePaid, adUnitId, unit.ad);
    }
  } else {
    // After a failed refresh the old ad stays Ready; only a banner with no ad falls back to Idle.
    if (unit.state == Unit::State::Loading) unit.state = Unit::State::Idle;
    Fire(AdFormat::Banner, AdEventKind::LoadFailed, adUnitId, {}, AdErrorInfo{204, "No Fill"});
  }
  // Banners reload on their own, as the real ones refresh.
  After(_settings.bannerRefresh, [this, adUnitId, generation] {
    // With a latency of 1 and a refresh of 10, a banner created at 0 gets its answer at 1, starts
    // again at 11 and is answered at 12. An injected load result bumps the generation and so stops
    // this chain.
    if (UnitOf(AdFormat::Banner, adUnitId).generation == generation && _automatic) StartBannerLoad(adUnitId);
  });
}

// Lists banners in id order and skips units that exist only because an extra, a placement or a
// show request was set before CreateBanner.
std::vector<SimulatedMediationSdk::BannerState> SimulatedMediationSdk::banners() const {
  std::vector<BannerState> out;
  for (const auto& [id, unit] : _units[static_cast<int>(AdFormat::Banner)])
    if (unit.created)
      out.push_back(
          BannerState{id, unit.position, unit.placement, unit.showRequested, unit.state == Unit::State::Ready});
  return out;
}

// True means that a created banner was asked to show, not that an ad is in it.
bool SimulatedMediationSdk::IsBannerShown(const std::string& adUnitId) const {
  const Unit* unit = FindUnit(AdFormat::Banner, adUnitId);
  return unit && unit->created && unit->showRequested;
}

// ---- events ----

void SimulatedMediationSdk::InjectAdEvent(AdFormat format, AdEventKind kind, const std::string& adUnitId, AdInfo info,
                                          AdErrorInfo error, AdReward reward) {
  // Filled in only when left empty, so a test can send an id or a format text of its own.
  if (info.adUnitIdentifier.empty()) info.adUnitIdentifier = adUnitId;
  if (info.adFormat.empty()) info.adFormat = FormatText(format);
  Later([this, format, kind, adUnitId, info, error, reward] {
    // The state moves before the listeners run, so they can query the unit or load again at once.
    Apply(format, kind, adUnitId, info);
    Fire(format, kind, adUnitId, info, error, reward);
  });
}

// An injected event moves the unit as the network's own would, so the calls after it see the state it leaves.
void SimulatedMediationSdk::Apply(AdFormat format, AdEventKind kind, const std::string& adUnitId, const AdInfo& info) {
  Unit& unit = UnitOf(format, adUnitId);
  // An event for another unit must not take down or reward the ad on screen.
  const bool isThisShowing = _showing && _showing->format == format && _showing->adUnitId == adUnitId;
  switch (kind) {
    case AdEventKind::Loaded:
      unit.state = Unit::State::Ready;
      unit.ad = info;
      // Outdates a pending load or refresh, which could otherwise replace the injected ad.
      ++unit.generation;
      if (format == AdFormat::Banner) {
        // An injected load counts as creating the banner, so banners() lists it even without
        // CreateBanner.
        unit.created = true;
        unit.paidForLoad = false;
      }
      break;
    case AdEventKind::LoadFailed:
      // A unit that already holds a ready ad keeps it.
      if (unit.state == Unit::State::Loading) unit.state = Unit::State::Idle;
      ++unit.generation;
      break;
    case AdEventKind::Displayed:
      // A display is ignored while another ad is up. No FinishShow is scheduled here, so the ad
      // stays until CloseShowingAd or an injected close or display failure takes it off.
      if (format != AdFormat::Banner && !_showing) {
        unit.state = Unit::State::Showing;
        _showing = Showing{format, adUnitId, info, now() + _settings.adLength, false, ++unit.generation};
      }
      break;
    case AdEventKind::DisplayFailed:
    case AdEventKind::Closed:
      if (isThisShowing) _showing.reset();
      if (unit.state == Unit::State::Showing) unit.state = Unit::State::Idle;
      ++unit.generation;
      break;
    case AdEventKind::ReceivedReward:
      if (isThisShowing) _showing->rewardEarned = true;
      break;
    case AdEventKind::Clicked:
    case AdEventKind::RevenuePaid:
      break;
  }
}

// Journals first, then picks the event list by format. An event that the format does not have,
// such as a reward for an interstitial, is journaled but reaches no listener.
void SimulatedMediationSdk::Fire(AdFormat format, AdEventKind kind, const std::string& adUnitId, const AdInfo& info,
                                 const AdErrorInfo& error, const AdReward& reward) {
  std::vector<SdkArg> args;
  // A failed load has no ad to describe, so only the unit and the error are recorded.
  if (kind == AdEventKind::LoadFailed) {
    args = {SdkArg("adUnitId", adUnitId), SdkArg("errorCode", error.code), SdkArg("errorMessage", error.message)};
  } else {
    args = InfoArgs(adUnitId, info);
    if (kind == AdEventKind::DisplayFailed) {
      args.emplace_back("errorCode", error.code);
      args.emplace_back("errorMessage", error.message);
    }
    if (kind == AdEventKind::ReceivedReward) {
      args.emplace_back("rewardLabel", reward.label);
      args.emplace_back("rewardAmount", reward.amount);
    }
  }
  Callback(std::string(FormatKey(format)) + "." + EventName(kind), args);

  if (format == AdFormat::Banner) {
    switch (kind) {
      case AdEventKind::Loaded:
        banner.onAdLoaded.Invoke(adUnitId, info);
        break;
      case AdEventKind::LoadFailed:
        banner.onAdLoadFailed.Invoke(adUnitId, error);
        break;
      case AdEventKind::Clicked:
        banner.onAdClicked.Invoke(adUnitId, info);
        break;
      case AdEventKind::RevenuePaid:
        banner.onAdRevenuePaid.Invoke(adUnitId, info);
        break;
      case AdEventKind::DisplayFailed:
      case AdEventKind::Displayed:
      case AdEventKind::Closed:
      case AdEventKind::ReceivedReward:
        break;  // banners have no such events
    }
  } else {
    FullscreenAdEvents& events =
        format == AdFormat::Interstitial ? interstitial : static_cast<FullscreenAdEvents&>(rewarded);
    switch (kind) {
      case AdEventKind::Loaded:
        events.onAdLoaded.Invoke(adUnitId, info);
        break;
      case AdEventKind::LoadFailed:
        events.onAdLoadFailed.Invoke(adUnitId, error);
        break;
      case AdEventKind::DisplayFailed:
        events.onAdDisplayFailed.Invoke(adUnitId, error, info);
        break;
      case AdEventKind::Displayed:
        events.onAdDisplayed.Invoke(adUnitId, info);
        break;
      case AdEventKind::Clicked:
        events.onAdClicked.Invoke(adUnitId, info);
        break;
      case AdEventKind::Closed:
        events.onAdClosed.Invoke(adUnitId, info);
        break;
      case AdEventKind::RevenuePaid:
        events.onAdRevenuePaid.Invoke(adUnitId, info);
        break;
      case AdEventKind::ReceivedReward:
        if (format == AdFormat::Rewarded) rewarded.onAdReceivedReward.Invoke(adUnitId, reward, info);
        break;
    }
  }
  // Impression listeners run after the unit's own revenue listeners, for banners and full-screen
  // ads alike; SimulatedAttributionSdk counts impressions from this event.
  if (kind == AdEventKind::RevenuePaid) onImpressionData.Invoke(info);
}

}  // namespace platform
