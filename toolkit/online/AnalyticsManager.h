#pragma once
// The analytics session: one record per level played, counters of named events, one revenue record per paid
// ad and real-time accounting of frames with and without a full-screen ad. When the session closes (the app
// goes to the background or quits) the whole app record is written as JSON and posted to the games API.
//
// The report's records are nested here. The ads manager builds the AdData records and hands them over with
// Add*AdData; the attribution manager owns the one TenjinData that every session links to.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/BaseManager.h"
#include "toolkit/core/HubLinks.h"

namespace Qorvin::Tessarel {

class AnalyticsManager : public BaseManager, public AnalyticsLink {
 public:
  // Attribution data of the deferred deep link; text members stay null until the answer carries them.
  struct TenjinData {
    bool is_init = false;
    std::optional<std::string> advertising_id;
    std::optional<std::string> ad_network;
    std::optional<std::string> campaign_id;
    std::optional<std::string> campaign_name;
    std::optional<std::string> site_id;
    std::optional<std::string> referrer;
    std::optional<std::string> deferred_deeplink_url;
    bool clicked_tenjin_link = false;
    bool is_first_session = false;

    void WriteJson(std::string& out) const;
  };

  // One paid impression, as the mediation SDK described it.
  struct AdData {
    float revenue = 0.0f;
    std::string country_code;
    std::optional<std::string> currency;  // never set: written null
    std::string network_name;
    std::string ad_unit_id;
    std::string network_placement;
    std::string placement;
    std::string creative_id;

    void WriteJson(std::string& out) const;
  };

  // One level started in the session.
  struct GameData {
    int level = 0;
    std::string data = "{}";  // the end data's JSON text, carried as a string
    std::string status = "START";
    int playtime = 0;  // game-time milliseconds; 0 while open

    void WriteJson(std::string& out) const;
  };

  // Event counters in the order their keys were first recorded.
  using EventCounters = std::vector<std::pair<std::string, int>>;

  struct SessionData {
    std::string key;
    bool is_first = false;
    bool is_consent_flow_shown = false;
    int consent_flow_status = 0;
    int nb_start = 0;
    int nb_win = 0;
    int nb_lose = 0;
    int playtime = 0;
    int time_load = 0;
    int time_no_ads = 0;
    int time_ads = 0;
    int fps = 0;
    int fps_no_ads = 0;
    int fps_ads = 0;
    std::string app_tracking_status;
    std::string push_notif_status;
    // The attribution manager's record (shared, not owned); a fresh unfilled one is written when absent.
    std::shared_ptr<const TenjinData> tenjin;
    std::string bundleID;
    std::string mmp;
    std::string mediation;
    std::string installerName;
    std::string subplatform;
    EventCounters events;
    std::vector<GameData> games;
    std::vector<AdData> ads_interstitial;
    std::vector<AdData> ads_rewarded;
    std::vector<AdData> ads_banner;

    void WriteJson(std::string& out) const;
  };

  // The report's root.
  struct AppData {
    std::string device_key;
    int device_platform = 2;
    std::string device_advertising_id;
    std::string device_model;
    std::string device_os_version;
    int device_memory_size = 0;
    int device_processor_count = 0;
    int device_processor_frequency = 0;
    std::string device_processor_type;
    std::string game_key;
    std::string game_version;
    std::string game_ab_testing;
    std::string sdk_version;
    std::unique_ptr<SessionData> session;  // the open session; null when none is open

    void WriteJson(std::string& out) const;
  };

  // The first frames of the run whose real time counts as load time.
  static constexpr int TIME_LOAD_NB = 10;

  // Level bracket, from the hub.
  void OnGameStarted(int level = 1) override;
  void OnGameFinished(bool win, const std::string& data) override;

  // The game's custom events, keys 0 to 63.
  void AddCustomEvent(int key, int amount = 1);
  // Ad displays and clicks, from the ads manager (BannerShow: every banner load).
  void InterstitialShow();
  void InterstitialClick();
  void RewardedShow();
  void RewardedClick();
  void BannerShow();
  void BannerClick();
  // One paid impression of each format, from the ads manager.
  void AddInterstitialAdData(AdData data);
  void AddRewardedAdData(AdData data);
  void AddBannerAdData(AdData data);

  void SessionStart();
  void SessionEnd();
  // The counter primitive behind the event operations.
  void AddEvent(std::string_view key, int amount = 1);

  // The app record as the report's JSON text.
  std::string GetAppJson() const;
  // Frames per second over all non-load frames, the ad frames and the no-ad frames.
  int GetFps() const;
  int GetFpsAds() const;
  int GetFpsNoAds() const;

  // The report's rules, also used by tests and benchmarks.
  static std::string WriteAppJson(const AppData& app);
  // Nearest integer, an exact half going to the even neighbour; saturates at the int range, NaN gives 0.
  static int RoundHalfEven(double value);
  // frames / seconds in single precision, rounded half to even; 0 without frames or time.
  static int Rate(int frames, float seconds);

  // The record being built (null before the first record or scene start).
  const AppData* appData() const { return _appData.get(); }
  const SessionData* session() const { return _appData ? _appData->session.get() : nullptr; }
  bool hasOpenGame() const { return _gameD != nullptr; }

  // When the app last went to the background (UTC).
  std::chrono::system_clock::time_point pauseTime{};

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The open session, opened when none is (every record goes through here).
  SessionData& GetSession();
  AppData& App();
  // Milliseconds of game time since the given game time, truncated.
  static int PlaytimeSince(float since);
  bool IsFullscreenAdVisible() const;
  // The games API URL of an analytics path ("session").
  std::string GetUrlEmpty(std::string_view path) const;

  bool _onStart = false;
  std::unique_ptr<AppData> _appData;
  GameData* _gameD = nullptr;  // always the last element of the session's games while set
  float _gamePlaytime = 0.0f;
  float _sessionPlaytime = 0.0f;
  float _timeLoad = 0.0f;
  int _timeNb = 0;
  float _fpsNoAdsTime = 0.0f;
  int _fpsNoAdsNb = 0;
  float _fpsAdsTime = 0.0f;
  int _fpsAdsNb = 0;
  bool _pauseTimeSet = false;  // pauseTime holds the start of the current absence
};

}  // namespace Qorvin::Tessarel
