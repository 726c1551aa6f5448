// The report's JSON form: member order and types, nulls, escaping, bad UTF-8, revenue digits, rounding.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "tests/toolkit/online/analytics/ReportMembers.h"
#include "toolkit/online/AnalyticsJsonWriter.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin::Tessarel::test {
namespace {

using nlohmann::ordered_json;
using App = AnalyticsManager::AppData;

// Builds an app with an open session that has no games, ads, events or attribution data. The app
// owns its session through a unique_ptr, so the result can be moved but not copied, and each test
// gets its own.
App EmptySessionApp() {
  App app;
  app.device_key = "d3v1c3";
  app.sdk_version = "2.10.1";
  app.session = std::make_unique<AnalyticsManager::SessionData>();
  app.session->mediation = "APPLOVIN";
  app.session->subplatform = "Google";
  return app;
}

// True when text has a blank, tab or line break outside its strings.
bool HasWhitespaceOutsideStrings(const std::string& text) {
  // A small scanner over the JSON text that tracks whether it is inside a string and whether the
  // last character was a backslash. In "a\" b" the backslash protects the quote, so the string
  // stays open and the blank does not count.
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
      return true;
  }
  return false;
}

// Parsing with ordered_json keeps the members in the order of the text, while the plain json type
// would sort them by name and hide a wrong order.
TEST(AnalyticsReport, EmptySessionHasEveryMemberInOrderWithNullsAndEmptyLists) {
  const std::string text = AnalyticsManager::WriteAppJson(EmptySessionApp());
  const ordered_json doc = ordered_json::parse(text);

  EXPECT_EQ(MemberNames(doc), kAppMembers);
  EXPECT_EQ(doc["device_platform"], 2);
  EXPECT_EQ(doc["device_key"], "d3v1c3");
  EXPECT_EQ(doc["sdk_version"], "2.10.1");
  EXPECT_TRUE(doc["device_memory_size"].is_number_integer());

  const ordered_json& s = doc["session"];
  EXPECT_EQ(MemberNames(s), kSessionMembers);
  EXPECT_EQ(s["events"], ordered_json::object());
  for (const char* list : {"games", "ads_interstitial", "ads_rewarded", "ads_banner"})
    EXPECT_EQ(s[list], ordered_json::array()) << list;
  for (const char* counter : {"nb_start", "nb_win", "nb_lose", "consent_flow_status"})
    EXPECT_EQ(s[counter], 0) << counter;
  EXPECT_EQ(s["is_first"], false);
  EXPECT_EQ(s["mediation"], "APPLOVIN");
  EXPECT_EQ(s["subplatform"], "Google");

  // Without an attribution answer: not initialised, seven nulls, two false flags.
  const ordered_json& t = s["tenjin"];
  EXPECT_EQ(MemberNames(t), kTenjinMembers);
  EXPECT_EQ(t["is_init"], false);
  // Index 0 is is_init, checked above, and the seven members after it are the nullable ones. The
  // two flags are plain booleans and are never null.
  for (size_t i = 1; i <= 7; ++i) EXPECT_TRUE(t[kTenjinMembers[i]].is_null()) << kTenjinMembers[i];
  EXPECT_EQ(t["clicked_tenjin_link"], false);
  EXPECT_EQ(t["is_first_session"], false);

  EXPECT_FALSE(HasWhitespaceOutsideStrings(text)) << text;
}

// A missing session keeps its member with the value null, so the member list is the same as with
// an open session.
TEST(AnalyticsReport, NoOpenSessionWritesSessionNull) {
  App app;
  const ordered_json doc = ordered_json::parse(AnalyticsManager::WriteAppJson(app));
  EXPECT_EQ(MemberNames(doc), kAppMembers);
  EXPECT_TRUE(doc["session"].is_null());
}

// The event names are deliberately out of alphabetical order: sorted output would put
// custom_event_3 first, so the check fails unless insertion order is kept.
TEST(AnalyticsReport, RecordsKeepTheirOrderAndTypes) {
  App app = EmptySessionApp();
  auto& s = *app.session;
  s.events = {{"interstitial_show", 2}, {"custom_event_3", 1}, {"interstitial_click", 1}};
  AnalyticsManager::GameData game;
  game.level = 4;
  game.data = R"({"score":12.5})";
  game.status = "WIN";
  game.playtime = 4000;
  s.games = {game, AnalyticsManager::GameData{}};
  AnalyticsManager::AdData ad;
  ad.revenue = static_cast<float>(0.0123456789);
  ad.country_code = "US";
  ad.network_name = "Net";
  ad.ad_unit_id = "unit";
  s.ads_interstitial = {ad};
  s.ads_banner = {ad, ad};
  auto tenjin = std::make_shared<AnalyticsManager::TenjinData>();
  tenjin->is_init = true;
  tenjin->ad_network = "net";
  tenjin->clicked_tenjin_link = true;
  s.tenjin = tenjin;

  const ordered_json doc = ordered_json::parse(AnalyticsManager::WriteAppJson(app));
  const ordered_json& out = doc["session"];

  std::vector<std::string> eventOrder = MemberNames(out["events"]);
  EXPECT_EQ(eventOrder, (std::vector<std::string>{"interstitial_show", "custom_event_3", "interstitial_click"}));
  EXPECT_EQ(out["events"]["interstitial_show"], 2);

  ASSERT_EQ(out["games"].size(), 2u);
  EXPECT_EQ(MemberNames(out["games"][0]), kGameMembers);
  // The end data travels as a string holding its JSON text, not as a nested object.
  EXPECT_TRUE(out["games"][0]["data"].is_string());
  EXPECT_EQ(out["games"][0]["data"], R"({"score":12.5})");
  // A default GameData has to be writable as it stands, with an empty object as its data text.
  // Objects of ordered_json compare in sequence, so this also checks the member order.
  EXPECT_EQ(out["games"][1], ordered_json::parse(R"({"level":0,"data":"{}","status":"START","playtime":0})"));

  ASSERT_EQ(out["ads_interstitial"].size(), 1u);
  EXPECT_EQ(MemberNames(out["ads_interstitial"][0]), kAdMembers);
  EXPECT_TRUE(out["ads_interstitial"][0]["currency"].is_null());
  // The parser yields a double, so the value is narrowed back to float before the exact
  // comparison.
  EXPECT_EQ(static_cast<float>(out["ads_interstitial"][0]["revenue"].get<double>()), ad.revenue);
  EXPECT_EQ(out["ads_banner"].size(), 2u);
  EXPECT_EQ(out["ads_rewarded"], ordered_json::array());

  EXPECT_EQ(out["tenjin"]["is_init"], true);
  EXPECT_EQ(out["tenjin"]["ad_network"], "net");
  EXPECT_TRUE(out["tenjin"]["campaign_id"].is_null());
  EXPECT_EQ(out["tenjin"]["clicked_tenjin_link"], true);
}

// The list includes the limits of the type: the largest float, the smallest normal one and the
// smallest subnormal one. The comparison is exact, so a writer that prints too few digits fails
// here.
TEST(AnalyticsReport, RevenueReadsBackAsTheSameSinglePrecisionValue) {
  const float values[] = {0.0f,     0.1f,        1e-7f, 0.0001f, 0.00012345678f, 3.4028235e38f, 1.17549435e-38f,
                          1.4e-45f, 123456.789f, -0.5f};
  for (float value : values) {
    std::string text;
    AnalyticsJsonWriter::Float(text, value);
    const ordered_json parsed = ordered_json::parse(text);
    ASSERT_TRUE(parsed.is_number()) << text;
    EXPECT_EQ(static_cast<float>(parsed.get<double>()), value) << text;
  }
  // JSON has no infinity or NaN.
  for (float value : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    std::string text;
    AnalyticsJsonWriter::Float(text, value);
    EXPECT_EQ(text, "null");
  }
}

TEST(AnalyticsReport, StringsAreEscapedAndReadBackUnchanged) {
  // The text with a NUL byte needs its length of 8 given, because a string built from a plain
  // literal would stop after "nul".
  const std::string texts[] = {R"({"score":12.5})",
                               "back\\slash",
                               "tab\tnew\nline\rret",
                               std::string("nul\0byte", 8),
                               "\x01\x1f\x7f",
                               "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                               "/slash/"};
  for (const std::string& text : texts) {
    std::string out;
    AnalyticsJsonWriter::String(out, text);
    EXPECT_EQ(ordered_json::parse(out).get<std::string>(), text) << out;
    EXPECT_EQ(out.find('\n'), std::string::npos);
  }
}

// The input holds raw bytes that may be invalid, and expected is the text after writing and
// parsing, not the JSON text itself.
struct BadUtf8Case {
  const char* name;
  std::string in;
  std::string expected;  // as read back
};

// Bad bytes are replaced one by one, except that a correctly started sequence that is cut short
// costs a single mark.
TEST(AnalyticsReport, InvalidUtf8IsReplacedNotFatal) {
  // The UTF-8 bytes of U+FFFD, the Unicode replacement character.
  const std::string r = "\xEF\xBF\xBD";
  // E2 82 is a good start with its last byte missing, so it gives one mark, and the following b is
  // kept. E0 80 AF gives three, because 80 may not follow E0 and each byte is then bad by itself.
  // The literal before b is split because \x82b would be read as one hex escape.
  const BadUtf8Case cases[] = {
      {"lone continuation", "a\x80z", "a" + r + "z"},
      {"bad lead byte", "a\xFFz", "a" + r + "z"},
      {"truncated at the end", "ab\xE2\x82", "ab" + r},
      {"truncated before ascii",
       "\xE2\x82"
       "b",
       r + "b"},
      {"overlong two bytes", "\xC0\xAF", r + r},
      {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"valid kept beside bad", "\xC3\xA9\xC3", "\xC3\xA9" + r},
      {"quote after bad byte", "\x80\"", r + "\""},
  };
  for (const auto& c : cases) {
    std::string out;
    AnalyticsJsonWriter::String(out, c.in);
    // A strict reader accepts the text: the report can always be sent.
    const ordered_json parsed = ordered_json::parse(out, nullptr, false);
    // Parsing runs with exceptions turned off, so a broken text arrives here as a discarded value
    // and the failure can name its case.
    ASSERT_FALSE(parsed.is_discarded()) << c.name;
    EXPECT_EQ(parsed.get<std::string>(), c.expected) << c.name;
  }

  // The whole report survives a device text that is not UTF-8.
  App app = EmptySessionApp();
  // Neither byte can occur in UTF-8, so two replacement marks are expected after the readable
  // part.
  app.device_model = "Phone\xFF\xFE";
  auto tenjin = std::make_shared<AnalyticsManager::TenjinData>();
  tenjin->referrer = std::string("utm\x80");
  app.session->tenjin = tenjin;
  const ordered_json doc = ordered_json::parse(AnalyticsManager::WriteAppJson(app), nullptr, false);
  ASSERT_FALSE(doc.is_discarded());
  EXPECT_EQ(doc["device_model"], "Phone" + r + r);
  EXPECT_EQ(doc["session"]["tenjin"]["referrer"], "utm" + r);
}

// Exact halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Values
// outside the int range are clamped to its ends and NaN gives 0, since converting such doubles to
// int directly is undefined in C++.
TEST(AnalyticsReport, RoundingGoesHalfToEven) {
  struct Case {
    double in;
    int out;
  };
  const Case cases[] = {{0.0, 0},   {0.4999999, 0},  {0.5, 0},         {1.5, 2},         {2.5, 2},
                        {3.5, 4},   {2.5000001, 3},  {-0.5, 0},        {-1.5, -2},       {-2.5, -2},
                        {-2.6, -3}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(AnalyticsManager::RoundHalfEven(c.in), c.out) << c.in;
}

// The rate is the quotient rounded by the same half-to-even rule. Zero seconds needs its own
// answer of 0, because 10 / 0.0f is infinity in floating point. One frame in 1e-30 seconds is a
// real quotient of about 1e30, far above the int range, so it ends at INT_MAX.
TEST(AnalyticsReport, RatesAreFramesOverSecondsInSinglePrecision) {
  struct Case {
    int frames;
    float seconds;
    int rate;
  };
  const Case cases[] = {
      {0, 5.0f, 0},                                                         // no frames
      {10, 0.0f, 0},                                                        // no time
      {5, 2.0f, 2},                                                         // 2.5 goes to the even neighbour
      {7, 2.0f, 4},                                                         // 3.5 too
      {28, 9.0f, 3},                                                        // 3.11
      {20, 5.0f, 4}, {8, 4.0f, 2}, {600, 10.0f, 60}, {1, 1e-30f, INT_MAX},  // saturates instead of overflowing
      {-1, 2.0f, 0},  // a return taken off an empty no-ad side: -0.5 goes to 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(AnalyticsManager::Rate(c.frames, c.seconds), c.rate) << c.frames << "/" << c.seconds;
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
