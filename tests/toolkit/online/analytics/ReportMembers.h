/*
 * Lists the expected member names for each level of the session report and reads the actual names
 * off a parsed object. A test then compares two string vectors, which catches a missing, extra,
 * renamed or moved member in one check. Values are left to the tests.
 */
#pragma once
// The session report's members in the order the report is written, as the games API expects them.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Qorvin::Tessarel::test {

// The top level of the report. "session" comes last and holds the nested object that
// kSessionMembers describes.
inline const std::vector<std::string> kAppMembers{"device_key",
                                                  "device_platform",
                                                  "device_advertising_id",
                                                  "device_model",
                                                  "device_os_version",
                                                  "device_memory_size",
                                                  "device_processor_count",
                                                  "device_processor_frequency",
                                                  "device_processor_type",
                                                  "game_key",
                                                  "game_version",
                                                  "game_ab_testing",
                                                  "sdk_version",
                                                  "session"};

// "tenjin" is a nested object with kTenjinMembers, and "games" and the "ads_" members are arrays
// of objects. "events" has no list here because its names depend on what the session recorded,
// such as "custom_event_5".
inline const std::vector<std::string> kSessionMembers{"key",
                                                      "is_first",
                                                      "is_consent_flow_shown",
                                                      "consent_flow_status",
                                                      "nb_start",
                                                      "nb_win",
                                                      "nb_lose",
                                                      "playtime",
                                                      "time_load",
                                                      "time_no_ads",
                                                      "time_ads",
                                                      "fps",
                                                      "fps_no_ads",
                                                      "fps_ads",
                                                      "app_tracking_status",
                                                      "push_notif_status",
                                                      "tenjin",
                                                      "bundleID",
                                                      "mmp",
                                                      "mediation",
                                                      "installerName",
                                                      "subplatform",
                                                      "events",
                                                      "games",
                                                      "ads_interstitial",
                                                      "ads_rewarded",
                                                      "ads_banner"};

// One entry of "games". "data" is a string that holds JSON text, such as "{}", not a nested
// object.
inline const std::vector<std::string> kGameMembers{"level", "data", "status", "playtime"};

// One entry of an ad array. A member without a value still has to be present: an ad with no
// currency is written with "currency" null.
inline const std::vector<std::string> kAdMembers{"revenue",    "country_code",      "currency",  "network_name",
                                                 "ad_unit_id", "network_placement", "placement", "creative_id"};

// These names are expected even when there is no attribution data, with null or false as their
// values.
inline const std::vector<std::string> kTenjinMembers{
    "is_init",  "advertising_id",        "ad_network",          "campaign_id",     "campaign_name", "site_id",
    "referrer", "deferred_deeplink_url", "clicked_tenjin_link", "is_first_session"};

// The member names of a parsed object, in document order.
inline std::vector<std::string> MemberNames(const nlohmann::ordered_json& object) {
  // ordered_json keeps the order of the document, whereas plain nlohmann::json would sort the
  // names and hide a moved member. An empty object gives an empty list. An array with elements
  // must not be passed, since key() throws for them.
  std::vector<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

}  // namespace Qorvin::Tessarel::test
