/*
 * Gathers levels, event counts, paid ads and frame timing into one in-memory app record, then
 * posts it as JSON when the app is paused or quits. Every level, event and ad record reaches the
 * session through GetSession, which opens one on demand, so records may arrive before Start.
 * SessionEnd fills the closing figures, serialises, sends, and only then drops the session; the
 * app record itself stays for the next one. Update feeds frame counters that run across sessions.
 * The pointer to the open level must be retaken or cleared whenever the games vector grows or goes
 * away.
 */
#include "toolkit/online/AnalyticsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/device/AppInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UtcClock.h"
#include "platform/device/Uuid.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/PushNotificationManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/AdsManager.h"
#include "toolkit/online/MmpManager.h"
#include "toolkit/online/RequestManager.h"
#include "toolkit/online/TenjinManager.h"

namespace Qorvin::Tessarel {
namespace {

// Both ends are accepted: 0 and 63 pass, while -1 and 64 are logged and dropped.
constexpr int kCustomEventMin = 0;
constexpr int kCustomEventMax = 63;

}  // namespace

int AnalyticsManager::ExecutionOrder() const { return ExecutionOrders::AnalyticsManager; }

void AnalyticsManager::Awake() { RegisterOnHub(this); }

void AnalyticsManager::Start() {
  // A record that came before this step (an early SDK event) already made the app record and its session:
  // both are kept, and only the app's members are filled here.
  AppData& app = App();
  const RequestManager* requests = Sibling<RequestManager>();
  if (requests) {
    app.device_key = requests->GetDeviceKey();
    app.device_advertising_id = requests->GetAdvertisingId();
  }
  app.device_model = platform::DeviceInfo::deviceModel();
  app.device_os_version = platform::DeviceInfo::operatingSystem();
  app.device_memory_size = platform::DeviceInfo::systemMemorySize();
  app.device_processor_count = platform::DeviceInfo::processorCount();
  app.device_processor_frequency = platform::DeviceInfo::processorFrequency();
  app.device_processor_type = platform::DeviceInfo::processorType();
  app.device_platform = static_cast<int>(RequestManager::e_Platforms::Android);
  if (requests) {
    app.game_key = requests->GetGameKey();
    app.game_version = requests->GetGameVersion();
    app.game_ab_testing = requests->GetGameAbTesting();
  }
  app.sdk_version = QVConfig::VERSION;
  SessionStart();
  // Until this is set OnApplicationPause returns at once, so a pause ahead of Start neither sends
  // nor opens a session.
  _onStart = true;
}

// Unscaled time keeps frames measured while the time scale is 0. With TIME_LOAD_NB at 10, frame 11
// is the first to enter a frame rate.
void AnalyticsManager::Update() {
  const float delta = platform::Time::unscaledDeltaTime();
  // The first frames are the load; every later frame counts on the ad side or the no-ad side.
  if (_timeNb < TIME_LOAD_NB) {
    _timeLoad += delta;
    ++_timeNb;
  } else if (IsFullscreenAdVisible()) {
    _fpsAdsTime += delta;
    ++_fpsAdsNb;
  } else {
    _fpsNoAdsTime += delta;
    ++_fpsNoAdsNb;
  }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!_onStart) return;
  if (paused) {
    SessionEnd();
    pauseTime = platform::UtcClock::Now();
    _pauseTimeSet = true;
    return;
  }
  SessionStart();
  // A background that began before the scene start left no time to measure the absence from.
  if (!_pauseTimeSet) return;
  _pauseTimeSet = false;
  // The first frame after the return spans the whole absence; take it back off the no-ad side.
  const std::chrono::duration<double> absence = platform::UtcClock::Now() - pauseTime;
  // Balances in advance what Update adds for that frame: -1 here and +1 there leave the count
  // unchanged, and with a 30 s absence a delta of 30.02 s leaves 0.02 s.
  _fpsNoAdsNb -= 1;
  _fpsNoAdsTime -= static_cast<float>(absence.count());
}

void AnalyticsManager::OnApplicationQuit() {
  BaseManager::OnApplicationQuit();
  // When a pause has already closed the session this finds none and returns, so the same session
  // is not reported twice.
  SessionEnd();
}

AnalyticsManager::AppData& AnalyticsManager::App() {
  if (!_appData) _appData = std::make_unique<AppData>();
  return *_appData;
}

// A record that arrives between SessionEnd and the return to the foreground opens the next session
// here; SessionStart then finds it and keeps it.
AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
  AppData& app = App();
  if (!app.session) {
    app.session = std::make_unique<SessionData>();
    _sessionPlaytime = platform::Time::time();
    SessionData& s = *app.session;
    s.key = platform::Uuid::NewV4();
    s.bundleID = platform::AppInfo::bundleIdentifier();
    const QVConfig* config = HubConfig();
    s.mmp = config && config->MmpTenjin ? "TENJIN" : "";
    s.mediation = "APPLOVIN";
    s.installerName = platform::AppInfo::installerName();
    s.subplatform = "Google";
  }
  // Linked on each call, not just at creation, so a session opened before the attribution manager
  // could be found picks up its data with a later record.
  const MmpManager* mmp = Sibling<MmpManager>();
  const TenjinManager* tenjin = mmp ? mmp->tenjinManager.get() : nullptr;
  app.session->tenjin = tenjin ? tenjin->tenjinData : nullptr;
  return *app.session;
}

void AnalyticsManager::SessionStart() {
  if (!App().session) GetSession();
}

void AnalyticsManager::SessionEnd() {
  if (!_appData || !_appData->session) return;
  AppData& app = *_appData;
  SessionData& s = *app.session;
  const QVManager* hub = qvManager();
  RequestManager* requests = Sibling<RequestManager>();
  // The closing figures; the advertising id is read again, as it may have come in since the start.
  if (requests) app.device_advertising_id = requests->GetAdvertisingId();
  s.is_first = hub && hub->IsFirstTimeAppLaunched();
  s.is_consent_flow_shown = false;
  s.consent_flow_status = 0;
  // Milliseconds since this session opened, whereas the frame times below are whole seconds
  // totalled over the run, since closing a session does not reset them.
  s.playtime = PlaytimeSince(_sessionPlaytime);
  s.time_load = RoundHalfEven(_timeLoad);
  s.time_ads = RoundHalfEven(_fpsAdsTime);
  s.time_no_ads = RoundHalfEven(_fpsNoAdsTime);
  s.fps = GetFps();
  s.fps_ads = GetFpsAds();
  s.fps_no_ads = GetFpsNoAds();
  s.app_tracking_status = "";
  const PushNotificationManager* push = hub ? hub->pushNotificationManager.get() : nullptr;
  s.push_notif_status = push ? push->GetStatus() : "";
  // A level still in progress goes out as "START" with the time played so far.
  if (!s.games.empty() && s.games.back().playtime == 0) s.games.back().playtime = PlaytimeSince(_gamePlaytime);
  if (requests) {
    requests->SendPost(GetUrlEmpty("session"), GetAppJson());
  } else {
    platform::Log::Error("[Analytics Manager] No request manager: the session report is not sent");
  }
  // The next start (or any record) opens a fresh session with a new key.
  app.session.reset();
  // The pointer referred to an element of the session just destroyed. Cleared, it makes a later
  // OnGameFinished a no-op until another level starts.
  _gameD = nullptr;
}

std::string AnalyticsManager::GetUrlEmpty(std::string_view path) const {
  const RequestManager* requests = Sibling<RequestManager>();
  const std::string analyticsPath = "analytics/" + std::string(path);
  return requests ? requests->GetUrlEmpty(analyticsPath) : RequestManager::GetUrlEmptyStatic(analyticsPath);
}

bool AnalyticsManager::IsFullscreenAdVisible() const {
  const AdsManager* ads = Sibling<AdsManager>();
  return ads && (ads->rewardedVisible() || ads->interstitialVisible());
}

std::string AnalyticsManager::GetAppJson() const { return _appData ? WriteAppJson(*_appData) : std::string("null"); }

// Totals are summed before dividing: 600 frames in 10 s without ads and 60 in 2 s with them give
// 660 / 12 = 55, not the mean of 60 and 30.
int AnalyticsManager::GetFps() const { return Rate(_fpsAdsNb + _fpsNoAdsNb, _fpsAdsTime + _fpsNoAdsTime); }
int AnalyticsManager::GetFpsAds() const { return Rate(_fpsAdsNb, _fpsAdsTime); }
int AnalyticsManager::GetFpsNoAds() const { return Rate(_fpsNoAdsNb, _fpsNoAdsTime); }

// Floor keeps the fraction between 0 and 1 for negatives too: 2.5 stays at 2, 3.5 goes to 4, and
// -2.5 has floor -3, which is odd, so it becomes -2.
int AnalyticsManager::RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  const double lower = std::floor(value);
  const double fraction = value - lower;
  double rounded = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
  // The limits come before the cast because converting an out-of-range double to int is undefined.
  // Infinity also ends up here, as its NaN fraction fails both tests above.
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

int AnalyticsManager::Rate(int frames, float seconds) {
  if (frames == 0 || seconds == 0.0f) return 0;
  return RoundHalfEven(static_cast<float>(frames) / seconds);
}

int AnalyticsManager::PlaytimeSince(float since) {
  const float milliseconds = (platform::Time::time() - since) * 1000.0f;
  // Caught first because clamp would hand NaN through to the cast. A start at 10.25 and a present
  // time of 12.5 give 2250.
  if (std::isnan(milliseconds)) return 0;
  // Truncated toward zero, held inside the integer range.
  const double clamped =
      std::clamp(static_cast<double>(milliseconds), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  return static_cast<int>(clamped);
}

void AnalyticsManager::OnGameStarted(int level) {
  // A level left unfinished keeps its time and stays "START", counted in nb_start.
  if (_gameD) _gameD->playtime = PlaytimeSince(_gamePlaytime);
  SessionData& s = GetSession();
  s.games.push_back(GameData{});
  // Taken after push_back, which can move the elements and leave older pointers dangling.
  _gameD = &s.games.back();
  _gameD->level = level;
  _gamePlaytime = platform::Time::time();
  s.nb_start += 1;
}

void AnalyticsManager::OnGameFinished(bool win, const std::string& data) {
  // Ignores a finish with no open level, such as a second finish for the same level. Past this
  // check the session is open too, as SessionEnd clears both together.
  if (!_gameD) return;
  SessionData& s = GetSession();
  _gameD->data = data;
  _gameD->playtime = PlaytimeSince(_gamePlaytime);
  // nb_start counts the levels still open: a finished one moves to nb_win or nb_lose.
  s.nb_start -= 1;
  if (win) {
    _gameD->status = "WIN";
    s.nb_win += 1;
  } else {
    _gameD->status = "LOSE";
    s.nb_lose += 1;
  }
  _gameD = nullptr;
}

void AnalyticsManager::AddEvent(std::string_view key, int amount) {
  SessionData& s = GetSession();
  // A linear scan keeps first-recorded order: banner_show, rewarded_show, banner_show yields
  // banner_show 2, then rewarded_show 1.
  for (auto& [name, count] : s.events) {
    if (name == key) {
      count += amount;
      return;
    }
  }
  s.events.emplace_back(std::string(key), amount);
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
  if (key < kCustomEventMin || key > kCustomEventMax) {
    platform::Log::Error(
        "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it between 0 "
        "and 63 included");
    return;
  }
  // Key 5 is counted as custom_event_5.
  AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::InterstitialShow() { AddEvent("interstitial_show"); }
void AnalyticsManager::InterstitialClick() { AddEvent("interstitial_click"); }
void AnalyticsManager::RewardedShow() { AddEvent("rewarded_show"); }
void AnalyticsManager::RewardedClick() { AddEvent("rewarded_click"); }
void AnalyticsManager::BannerShow() { AddEvent("banner_show"); }
void AnalyticsManager::BannerClick() { AddEvent("banner_click"); }

void AnalyticsManager::AddInterstitialAdData(AdData data) { GetSession().ads_interstitial.push_back(std::move(data)); }
void AnalyticsManager::AddRewardedAdData(AdData data) { GetSession().ads_rewarded.push_back(std::move(data)); }
void AnalyticsManager::AddBannerAdData(AdData data) { GetSession().ads_banner.push_back(std::move(data)); }

}  // namespace Qorvin::Tessarel
