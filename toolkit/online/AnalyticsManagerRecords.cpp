// The session report's records written as compact JSON, member by member in the report's order.

#include "toolkit/online/AnalyticsJsonWriter.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::Tessarel {
namespace {

using W = AnalyticsJsonWriter;

// Serialises the app record as a tree: WriteAppJson calls the root's WriteJson, which writes the
// session, which in turn writes its attribution record, event counters, levels and paid ads. Each
// record appends to the same string and closes its own braces. Member names sit in literals with
// their quotes and colon, and each one after the first carries the leading comma; a member added
// or moved must keep that pattern or the text stops being valid JSON. WriteArray needs an element
// type with a WriteJson of its own and yields [] for an empty list.
template <class Record>
void WriteArray(std::string& out, const std::vector<Record>& records) {
  out.push_back('[');
  for (size_t i = 0; i < records.size(); ++i) {
    // The comma goes ahead of each element but the first, so two records give [a,b] with none
    // trailing.
    if (i) out.push_back(',');
    records[i].WriteJson(out);
  }
  out.push_back(']');
}

}  // namespace

// An unset text member is written as null and an empty one as a pair of quotes, so a reader can
// tell the two apart.
void AnalyticsManager::TenjinData::WriteJson(std::string& out) const {
  W::Raw(out, "{\"is_init\":");
  W::Bool(out, is_init);
  W::Raw(out, ",\"advertising_id\":");
  W::NullableString(out, advertising_id);
  W::Raw(out, ",\"ad_network\":");
  W::NullableString(out, ad_network);
  W::Raw(out, ",\"campaign_id\":");
  W::NullableString(out, campaign_id);
  W::Raw(out, ",\"campaign_name\":");
  W::NullableString(out, campaign_name);
  W::Raw(out, ",\"site_id\":");
  W::NullableString(out, site_id);
  W::Raw(out, ",\"referrer\":");
  W::NullableString(out, referrer);
  W::Raw(out, ",\"deferred_deeplink_url\":");
  W::NullableString(out, deferred_deeplink_url);
  W::Raw(out, ",\"clicked_tenjin_link\":");
  W::Bool(out, clicked_tenjin_link);
  W::Raw(out, ",\"is_first_session\":");
  W::Bool(out, is_first_session);
  out.push_back('}');
}

void AnalyticsManager::AdData::WriteJson(std::string& out) const {
  W::Raw(out, "{\"revenue\":");
  // A revenue that is NaN or infinite goes out as null, since JSON has no number for it.
  W::Float(out, revenue);
  W::Raw(out, ",\"country_code\":");
  W::String(out, country_code);
  W::Raw(out, ",\"currency\":");
  W::NullableString(out, currency);
  W::Raw(out, ",\"network_name\":");
  W::String(out, network_name);
  W::Raw(out, ",\"ad_unit_id\":");
  W::String(out, ad_unit_id);
  W::Raw(out, ",\"network_placement\":");
  W::String(out, network_placement);
  W::Raw(out, ",\"placement\":");
  W::String(out, placement);
  W::Raw(out, ",\"creative_id\":");
  W::String(out, creative_id);
  out.push_back('}');
}

void AnalyticsManager::GameData::WriteJson(std::string& out) const {
  W::Raw(out, "{\"level\":");
  W::Integer(out, level);
  W::Raw(out, ",\"data\":");
  // Escaped as a string, not spliced in as an object: the default {} goes out as "{}", and quotes
  // inside the data gain backslashes. Malformed data therefore cannot break the report around it.
  W::String(out, data);
  W::Raw(out, ",\"status\":");
  W::String(out, status);
  W::Raw(out, ",\"playtime\":");
  W::Integer(out, playtime);
  out.push_back('}');
}

// Writes the values as they stand. Closing figures such as playtime and fps hold their defaults
// until SessionEnd fills them, so a report taken mid-session shows 0 there.
void AnalyticsManager::SessionData::WriteJson(std::string& out) const {
  W::Raw(out, "{\"key\":");
  W::String(out, key);
  W::Raw(out, ",\"is_first\":");
  W::Bool(out, is_first);
  W::Raw(out, ",\"is_consent_flow_shown\":");
  W::Bool(out, is_consent_flow_shown);
  W::Raw(out, ",\"consent_flow_status\":");
  W::Integer(out, consent_flow_status);
  W::Raw(out, ",\"nb_start\":");
  W::Integer(out, nb_start);
  W::Raw(out, ",\"nb_win\":");
  W::Integer(out, nb_win);
  W::Raw(out, ",\"nb_lose\":");
  W::Integer(out, nb_lose);
  W::Raw(out, ",\"playtime\":");
  W::Integer(out, playtime);
  W::Raw(out, ",\"time_load\":");
  W::Integer(out, time_load);
  W::Raw(out, ",\"time_no_ads\":");
  W::Integer(out, time_no_ads);
  W::Raw(out, ",\"time_ads\":");
  W::Integer(out, time_ads);
  W::Raw(out, ",\"fps\":");
  W::Integer(out, fps);
  W::Raw(out, ",\"fps_no_ads\":");
  W::Integer(out, fps_no_ads);
  W::Raw(out, ",\"fps_ads\":");
  W::Integer(out, fps_ads);
  W::Raw(out, ",\"app_tracking_status\":");
  W::String(out, app_tracking_status);
  W::Raw(out, ",\"push_notif_status\":");
  W::String(out, push_notif_status);
  W::Raw(out, ",\"tenjin\":");
  // Without an attribution manager the report still carries the member, as an unfilled record.
  if (tenjin)
    tenjin->WriteJson(out);
  else
    TenjinData{}.WriteJson(out);
  W::Raw(out, ",\"bundleID\":");
  W::String(out, bundleID);
  W::Raw(out, ",\"mmp\":");
  W::String(out, mmp);
  W::Raw(out, ",\"mediation\":");
  W::String(out, mediation);
  W::Raw(out, ",\"installerName\":");
  W::String(out, installerName);
  W::Raw(out, ",\"subplatform\":");
  W::String(out, subplatform);
  // Counters form an object keyed by event name, not an array. Its opening brace is in this
  // literal and its closing brace in the one that starts games, so no counters give {} and two
  // give {"banner_show":2,"custom_event_5":1}.
  W::Raw(out, ",\"events\":{");
  for (size_t i = 0; i < events.size(); ++i) {
    if (i) out.push_back(',');
    // Keys are runtime text, so they go through String for quoting and escaping.
    W::String(out, events[i].first);
    out.push_back(':');
    W::Integer(out, events[i].second);
  }
  W::Raw(out, "},\"games\":");
  WriteArray(out, games);
  W::Raw(out, ",\"ads_interstitial\":");
  WriteArray(out, ads_interstitial);
  W::Raw(out, ",\"ads_rewarded\":");
  WriteArray(out, ads_rewarded);
  W::Raw(out, ",\"ads_banner\":");
  WriteArray(out, ads_banner);
  out.push_back('}');
}

void AnalyticsManager::AppData::WriteJson(std::string& out) const {
  W::Raw(out, "{\"device_key\":");
  W::String(out, device_key);
  W::Raw(out, ",\"device_platform\":");
  W::Integer(out, device_platform);
  W::Raw(out, ",\"device_advertising_id\":");
  W::String(out, device_advertising_id);
  W::Raw(out, ",\"device_model\":");
  W::String(out, device_model);
  W::Raw(out, ",\"device_os_version\":");
  W::String(out, device_os_version);
  W::Raw(out, ",\"device_memory_size\":");
  W::Integer(out, device_memory_size);
  W::Raw(out, ",\"device_processor_count\":");
  W::Integer(out, device_processor_count);
  W::Raw(out, ",\"device_processor_frequency\":");
  W::Integer(out, device_processor_frequency);
  W::Raw(out, ",\"device_processor_type\":");
  W::String(out, device_processor_type);
  W::Raw(out, ",\"game_key\":");
  W::String(out, game_key);
  W::Raw(out, ",\"game_version\":");
  W::String(out, game_version);
  W::Raw(out, ",\"game_ab_testing\":");
  W::String(out, game_ab_testing);
  W::Raw(out, ",\"sdk_version\":");
  W::String(out, sdk_version);
  W::Raw(out, ",\"session\":");
  // After a session has closed the app record remains with none attached; the member is then null
  // rather than left out.
  if (session)
    session->WriteJson(out);
  else
    W::Null(out);
  out.push_back('}');
}

// Depends only on the record passed in, so it can run without a live manager.
std::string AnalyticsManager::WriteAppJson(const AppData& app) {
  std::string out;
  // Roughly what a session with a few levels and ads takes, so the common report grows once or twice.
  out.reserve(2048);
  app.WriteJson(out);
  return out;
}

}  // namespace Qorvin::Tessarel
