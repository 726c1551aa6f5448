// What writing a large session report costs (100 level records, 1,000 ad records, every event counter)
// with the report's own writer, against building the same document with the JSON library and dumping it
// the way a report must be written (compact, ordered, bad UTF-8 replaced). Both sides are checked to give
// the same document before anything is timed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "toolkit/online/AnalyticsManager.h"

namespace {

using nlohmann::ordered_json;
using Qorvin::Tessarel::AnalyticsManager;

// Fills one AppData in memory and turns it into JSON text along two paths: the report's own
// writer, and LibraryDocument followed by a dump. Report holds the shared input: the first
// benchmark to ask for it builds it and compares the two texts once parsed, and later calls get
// the same object. Both benchmarks fetch it before their loop, so neither the building nor the
// check is timed. A field added to the writer must be added to LibraryDocument at the same place,
// or the check stops the run.
constexpr int LEVELS = 100;
constexpr int ADS = 1000;

AnalyticsManager::AdData MakeAd(int i, const char* unit) {
  AnalyticsManager::AdData ad;
  // Runs from 0.000137 to 0.013289 and repeats after 97 ads. Stored as a float, it is why the
  // check needs NarrowRevenues.
  ad.revenue = static_cast<float>(0.000137 * (i % 97 + 1));
  ad.country_code = i % 3 ? "US" : "FR";
  ad.network_name = i % 2 ? "AppLovin" : "Google AdMob";
  ad.ad_unit_id = unit;
  ad.network_placement = "placement_" + std::to_string(i % 11);
  ad.placement = "";
  ad.creative_id = "creative-" + std::to_string(100000 + i);
  return ad;
}

AnalyticsManager::AppData MakeReport() {
  AnalyticsManager::AppData app;
  app.device_key = "0123456789abcdef0123456789abcdef";
  app.device_advertising_id = "38400000-8cf0-11bd-b23e-10b96e40000d";
  // The quotes inside the value make both writers escape.
  app.device_model = "Pixel 7 \"Pro\"";
  app.device_os_version = "Android OS 14 / API-34 (UQ1A.240205.004)";
  app.device_memory_size = 11723;
  app.device_processor_count = 8;
  app.device_processor_frequency = 2850;
  app.device_processor_type = "ARM64 FP ASIMD AES";
  app.game_key = "qvstl7104";
  app.game_version = "1.0.0";
  app.game_ab_testing = "1-change-maps";
  app.sdk_version = "2.10.1";
  app.session = std::make_unique<AnalyticsManager::SessionData>();
  auto& s = *app.session;
  s.key = "3f2b8c1e-7a4d-4e9b-9c51-0d6f2a8b7e13";
  s.nb_start = 1;
  s.nb_win = 60;
  s.nb_lose = 39;
  s.playtime = 5400000;
  s.time_load = 4;
  s.time_no_ads = 5200;
  s.time_ads = 900;
  s.fps = 59;
  s.fps_no_ads = 60;
  s.fps_ads = 55;
  auto tenjin = std::make_shared<AnalyticsManager::TenjinData>();
  tenjin->is_init = true;
  tenjin->ad_network = "organic";
  tenjin->deferred_deeplink_url = "qorvin://level/12?ref=caf\xC3\xA9";
  // LibraryDocument dereferences session and tenjin without a test, so both have to be set here.
  s.tenjin = tenjin;
  s.bundleID = "com.qorvin.stealth";
  s.mmp = "TENJIN";
  s.mediation = "APPLOVIN";
  s.installerName = "com.android.vending";
  s.subplatform = "Google";
  for (const char* key :
       {"interstitial_show", "interstitial_click", "rewarded_show", "rewarded_click", "banner_show", "banner_click"})
    s.events.emplace_back(key, 40);
  // Makes 70 counters with the six above. Keys must stay distinct: the library side assigns by
  // key, so a repeated one would collapse into a single member.
  for (int i = 0; i < 64; ++i) s.events.emplace_back("custom_event_" + std::to_string(i), i + 1);
  for (int i = 0; i < LEVELS; ++i) {
    AnalyticsManager::GameData game;
    game.level = i + 1;
    // A string that itself holds JSON, so its quotes are escaped in the report: i = 8 gives
    // {"score":80.5}. One level in four carries it.
    game.data = i % 4 == 0 ? "{\"score\":" + std::to_string(i * 10) + ".5}" : "{}";
    // The last level, i = 99, is still running; before it, multiples of 3 are lost and the others
    // won.
    game.status = i == LEVELS - 1 ? "START" : (i % 3 ? "WIN" : "LOSE");
    game.playtime = 30000 + i * 517;
    s.games.push_back(std::move(game));
  }
  for (int i = 0; i < ADS; ++i) {
    // The last digit of i picks the list: 0 to 3 interstitial, 4 to 6 rewarded, 7 to 9 banner,
    // which makes 400, 300 and 300 ads.
    if (i % 10 < 4)
      s.ads_interstitial.push_back(MakeAd(i, "sim-android-interstitial-7104"));
    else if (i % 10 < 7)
      s.ads_rewarded.push_back(MakeAd(i, "sim-android-rewarded-7104"));
    else
      s.ads_banner.push_back(MakeAd(i, "sim-android-banner-7104"));
  }
  return app;
}

// An unset optional becomes JSON null, which stays distinct from an empty string.
ordered_json Nullable(const std::optional<std::string>& text) {
  return text ? ordered_json(*text) : ordered_json(nullptr);
}

// ordered_json keeps members in the order they are assigned and compares them in that order too,
// so these lines must follow the writer's order.
ordered_json AdJson(const AnalyticsManager::AdData& ad) {
  ordered_json j;
  j["revenue"] = ad.revenue;
  j["country_code"] = ad.country_code;
  j["currency"] = Nullable(ad.currency);
  j["network_name"] = ad.network_name;
  j["ad_unit_id"] = ad.ad_unit_id;
  j["network_placement"] = ad.network_placement;
  j["placement"] = ad.placement;
  j["creative_id"] = ad.creative_id;
  return j;
}

// The same document built member by member with the JSON library.
ordered_json LibraryDocument(const AnalyticsManager::AppData& app) {
  const auto& s = *app.session;
  const auto& t = *s.tenjin;
  ordered_json tenjin;
  tenjin["is_init"] = t.is_init;
  tenjin["advertising_id"] = Nullable(t.advertising_id);
  tenjin["ad_network"] = Nullable(t.ad_network);
  tenjin["campaign_id"] = Nullable(t.campaign_id);
  tenjin["campaign_name"] = Nullable(t.campaign_name);
  tenjin["site_id"] = Nullable(t.site_id);
  tenjin["referrer"] = Nullable(t.referrer);
  tenjin["deferred_deeplink_url"] = Nullable(t.deferred_deeplink_url);
  tenjin["clicked_tenjin_link"] = t.clicked_tenjin_link;
  tenjin["is_first_session"] = t.is_first_session;
  // Starts as an object because a default ordered_json is null: with no events the member would
  // otherwise be written as null instead of {}. The arrays below are set up for the same reason.
  ordered_json events = ordered_json::object();
  for (const auto& [key, count] : s.events) events[key] = count;
  ordered_json games = ordered_json::array();
  for (const auto& g : s.games) {
    ordered_json game;
    game["level"] = g.level;
    game["data"] = g.data;
    game["status"] = g.status;
    game["playtime"] = g.playtime;
    // Moved, as the larger parts are below, so that the library side is not charged for copies it
    // does not need.
    games.push_back(std::move(game));
  }
  const auto ads = [](const std::vector<AnalyticsManager::AdData>& list) {
    ordered_json out = ordered_json::array();
    for (const auto& ad : list) out.push_back(AdJson(ad));
    return out;
  };
  ordered_json session;
  session["key"] = s.key;
  session["is_first"] = s.is_first;
  session["is_consent_flow_shown"] = s.is_consent_flow_shown;
  session["consent_flow_status"] = s.consent_flow_status;
  session["nb_start"] = s.nb_start;
  session["nb_win"] = s.nb_win;
  session["nb_lose"] = s.nb_lose;
  session["playtime"] = s.playtime;
  session["time_load"] = s.time_load;
  session["time_no_ads"] = s.time_no_ads;
  session["time_ads"] = s.time_ads;
  session["fps"] = s.fps;
  session["fps_no_ads"] = s.fps_no_ads;
  session["fps_ads"] = s.fps_ads;
  session["app_tracking_status"] = s.app_tracking_status;
  session["push_notif_status"] = s.push_notif_status;
  session["tenjin"] = std::move(tenjin);
  session["bundleID"] = s.bundleID;
  session["mmp"] = s.mmp;
  session["mediation"] = s.mediation;
  session["installerName"] = s.installerName;
  session["subplatform"] = s.subplatform;
  session["events"] = std::move(events);
  session["games"] = std::move(games);
  session["ads_interstitial"] = ads(s.ads_interstitial);
  session["ads_rewarded"] = ads(s.ads_rewarded);
  session["ads_banner"] = ads(s.ads_banner);
  ordered_json root;
  root["device_key"] = app.device_key;
  root["device_platform"] = app.device_platform;
  root["device_advertising_id"] = app.device_advertising_id;
  root["device_model"] = app.device_model;
  root["device_os_version"] = app.device_os_version;
  root["device_memory_size"] = app.device_memory_size;
  root["device_processor_count"] = app.device_processor_count;
  root["device_processor_frequency"] = app.device_processor_frequency;
  root["device_processor_type"] = app.device_processor_type;
  root["game_key"] = app.game_key;
  root["game_version"] = app.game_version;
  root["game_ab_testing"] = app.game_ab_testing;
  root["sdk_version"] = app.sdk_version;
  root["session"] = std::move(session);
  return root;
}

std::string LibraryText(const AnalyticsManager::AppData& app) {
  return LibraryDocument(app).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Revenues read back as floats: the two sides print them with different digits, as they may.
void NarrowRevenues(ordered_json& node) {
  // The library widens the float to a double and prints it with a double's digits, so the parsed
  // values can differ slightly. Going through float brings both back to the same number. Other
  // values are left alone and still have to match exactly.
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "revenue")
        it.value() = static_cast<double>(static_cast<float>(it.value().get<double>()));
      else
        NarrowRevenues(it.value());
    }
  } else if (node.is_array()) {
    for (auto& child : node) NarrowRevenues(child);
  }
}

const AnalyticsManager::AppData& Report() {
  // A static local is initialised once, however often the library calls the benchmarks again to
  // settle on an iteration count.
  static const AnalyticsManager::AppData app = [] {
    AnalyticsManager::AppData built = MakeReport();
    // The texts are compared as parsed documents because their revenue digits may differ. parse
    // throws on malformed text, so this also requires the writer's output to be valid JSON.
    ordered_json ours = ordered_json::parse(AnalyticsManager::WriteAppJson(built));
    ordered_json theirs = ordered_json::parse(LibraryText(built));
    NarrowRevenues(ours);
    NarrowRevenues(theirs);
    if (ours != theirs) {
      std::fprintf(stderr, "the two writers disagree on the session report\n");
      // Abort works in release builds too, where an assert would vanish, and ends the run before
      // either writer has a figure.
      std::abort();
    }
    return built;
  }();
  return app;
}

void BM_ReportWriter(benchmark::State& state) {
  const auto& app = Report();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = AnalyticsManager::WriteAppJson(app);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  // Each side counts the bytes of its own text, and the lengths can differ with the revenue
  // digits. Compare the two by time per iteration rather than by bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReportWriter)->Unit(benchmark::kMicrosecond);

void BM_JsonLibraryBuildAndDump(benchmark::State& state) {
  const auto& app = Report();
  size_t bytes = 0;
  for (auto _ : state) {
    // The document tree is built again in each iteration, so the figure covers building, dumping
    // and freeing it.
    std::string text = LibraryText(app);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonLibraryBuildAndDump)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
