/*
 * Checks how a line of comma-separated key=value items becomes ad network settings. One test reads
 * a full line, then a partial one, and sends the result through ToText and back. The other feeds
 * in malformed lines and expects a refusal that explains itself and leaves the settings as they
 * were.
 */
#include <gtest/gtest.h>

#include "platform/sdk/AdNetworkSettings.h"

namespace platform {
namespace {

TEST(AdNetworkSettingsTest, ReadsEverySettingOverTheDefaults) {
  AdNetworkSettings s;
  std::string error;
  ASSERT_TRUE(AdNetworkSettings::Parse(
      " fill=0.25, latency=1.5,length=7,drop=0.5,reward=no,revenue=0.00005,network=Meta Audience,country=fr,geo=GDPR,"
      "refresh=12,seed=42",
      s, error))
      << error;
  EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(s.loadLatency, 1.5);
  EXPECT_DOUBLE_EQ(s.adLength, 7);
  EXPECT_DOUBLE_EQ(s.dropRate, 0.5);
  EXPECT_FALSE(s.grantReward);
  EXPECT_DOUBLE_EQ(s.revenue, 0.00005);
  EXPECT_EQ(s.networkName, "Meta Audience");
  // The input says fr: country codes are accepted in either case and stored in capitals.
  EXPECT_EQ(s.countryCode, "FR");
  EXPECT_EQ(s.geography, ConsentFlowUserGeography::Gdpr);
  EXPECT_DOUBLE_EQ(s.bannerRefresh, 12);
  EXPECT_EQ(s.seed, 42u);

  // A partial value changes only what it names; ToText reads back to the same settings.
  AdNetworkSettings partial;
  ASSERT_TRUE(AdNetworkSettings::Parse("fill=0", partial, error));
  EXPECT_DOUBLE_EQ(partial.fillRate, 0);
  EXPECT_DOUBLE_EQ(partial.adLength, AdNetworkSettings{}.adLength);
  AdNetworkSettings again;
  ASSERT_TRUE(AdNetworkSettings::Parse(s.ToText(), again, error)) << s.ToText() << ": " << error;
  EXPECT_EQ(again.ToText(), s.ToText());
}

TEST(AdNetworkSettingsTest, RefusesMalformedValuesAndSaysWhy) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // The bounds differ by key: fill may be 0, as the test above shows, while length and refresh
  // must be above it. NaN needs its own case because its comparisons with both ends of a range are
  // false.
  const Case cases[] = {
      {"", "empty"},
      {"fill", "not key=value"},
      {"fill=", "no value"},
      {"fill=1.5", "fill must be"},
      {"fill=-0.1", "fill must be"},
      {"fill=lots", "fill must be"},
      {"latency=-1", "latency must be"},
      {"length=0", "length must be"},
      {"length=5s", "length must be"},
      {"drop=2", "drop must be"},
      {"reward=maybe", "reward must be"},
      {"revenue=-2", "revenue must be"},
      {"country=USA", "country must be"},
      {"country=1A", "country must be"},
      {"geo=eu", "geo must be"},
      {"seed=1.5", "seed must be"},
      {"refresh=0", "refresh must be"},
      {"fill=1,,length=2", "empty item"},
      {"speed=2", "unknown setting 'speed'"},
      {"fill=nan", "fill must be"},
  };
  for (const auto& c : cases) {
    AdNetworkSettings s;
    // A marker to reveal partial writes: in "fill=1,,length=2" the first item is valid, yet fill
    // must still be 0.5 once the second is refused.
    s.fillRate = 0.5;
    std::string error;
    EXPECT_FALSE(AdNetworkSettings::Parse(c.text, s, error)) << c.text;
    // With a start position of 0, rfind matches at the very beginning or not at all, so this tests
    // for the prefix.
    EXPECT_EQ(error.rfind("--ads: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    EXPECT_DOUBLE_EQ(s.fillRate, 0.5) << "settings must stay unchanged for " << c.text;
  }
  EXPECT_NE(AdNetworkSettings::HelpText().find("--ads"), std::string::npos);
}

}  // namespace
}  // namespace platform
