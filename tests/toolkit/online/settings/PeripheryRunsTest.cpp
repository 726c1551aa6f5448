// Runs of the real executable: the rate popup at Home from level 5, the first language from the locale, and
// the debug window's entrance, each on a data folder whose store is seeded with the sqlite3 tool.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using platform::test::CommandResult;
using platform::test::RunCommand;
using platform::test::TempDir;

class PeripheryRunsTest : public ::testing::Test {
 protected:
  std::string Store() const { return (data->path() / "prefs.db").string(); }
  // Seeds the store the way the game writes it: versioned keys in prefs(key, type, value).
  void Seed(const std::string& inserts) {
    const CommandResult r = RunCommand("sqlite3 '" + Store() +
                                       "' \"CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                       "type TEXT NOT NULL, value); " +
                                       inserts + "\"");
    ASSERT_EQ(r.code, 0) << r.output;
  }
  // The stored value of key as text; "<absent>" when there is no row.
  std::string Stored(const std::string& key) const {
    const CommandResult r =
        RunCommand("sqlite3 '" + Store() + "' \"SELECT coalesce((SELECT value FROM prefs WHERE key = '" + key +
                   "'), '<absent>')\"");
    std::string out = r.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // Runs the game headless on the data folder with the script lines; env goes before the command.
  CommandResult Run(const std::vector<std::string>& lines, const std::string& args = "",
                    const std::string& env = "LANG=en_US.UTF-8") {
    const auto script = data->path() / "script.jsonl";
    std::ofstream out(script);
    for (const auto& l : lines) out << l << "\n";
    out.close();
    return RunCommand("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES " + env + " " + QV_QORVIN_EXE +
                      " --headless --script " + script.string() + " --data-dir " + data->str() + " --trace " + Trace() +
                      " " + args);
  }
  std::string Trace() const { return (data->path() / "trace.jsonl").string(); }
  // The lines of one kind of the last run's trace.
  std::vector<nlohmann::json> TraceOf(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(Trace());
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("kind", "") == kind) out.push_back(j);
    }
    return out;
  }
  std::vector<nlohmann::json> Dumps() const { return TraceOf("dump"); }
  // The SDK journal's lines of one event.
  std::vector<nlohmann::json> Journal(const std::string& event) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(data->path() / "sdk-events.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("event", "") == event) out.push_back(j);
    }
    return out;
  }
  // Accepted store links in the SDK journal.
  int StoreLinks() const {
    int links = 0;
    for (const auto& j : Journal("OpenURL"))
      links += j.value("accepted", false) && j.value("url", "").find("details?id=") != std::string::npos;
    return links;
  }

  // A fresh data folder: a first run on a new install.
  void NewInstall() { data = std::make_unique<TempDir>(); }

  std::unique_ptr<TempDir> data = std::make_unique<TempDir>();
};

TEST_F(PeripheryRunsTest, FromLevelFiveTheRatePopupShowsAtHomeAndFiveStarsPayFiveMutant) {
  Seed("INSERT INTO prefs VALUES ('LEVEL1', 'int', 5), ('CURRENCY_MUTANT1', 'int', 3)");
  const CommandResult r = Run({R"({"at": 1.0, "dump": "RatePopup"})", R"({"at": 1.2, "tap": "Star4"})",
                               R"({"at": 1.5, "dump": "RatePopup"})", R"({"at": 2.0, "quit": true})"});
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("no active button named 'Star4'"), std::string::npos) << r.output;
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u) << r.output;
  EXPECT_TRUE(dumps[0].value("active", false));
  EXPECT_FALSE(dumps[1].value("active", true));
  EXPECT_EQ(Stored("CURRENCY_MUTANT1"), "8");
  EXPECT_EQ(Stored("RATE_POPUP_DONE1"), "1");
  EXPECT_EQ(StoreLinks(), 1);
}

TEST_F(PeripheryRunsTest, BelowLevelFiveTheRatePopupNeverShows) {
  Seed("INSERT INTO prefs VALUES ('LEVEL1', 'int', 4), ('CURRENCY_MUTANT1', 'int', 3)");
  const CommandResult r =
      Run({R"({"at": 1.0, "dump": "RatePopup"})", R"({"at": 1.2, "tap": "Star4"})", R"({"at": 2.0, "quit": true})"});
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("no active button named 'Star4'"), std::string::npos) << r.output;
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_FALSE(dumps[0].value("active", true));
  EXPECT_EQ(Stored("CURRENCY_MUTANT1"), "3");
  EXPECT_EQ(Stored("RATE_POPUP_SHOWN1"), "<absent>");
  EXPECT_EQ(StoreLinks(), 0);
}

TEST_F(PeripheryRunsTest, TheFirstLanguageComesFromTheLocaleAndStaysOnLaterRuns) {
  struct Case {
    const char* locale;
    const char* stored;
    // What the game's and the toolkit's screens say: a language without a table shows English, not keys.
    std::vector<std::string> labels;
  };
  const std::vector<std::string> shown = {"MenuHome/bPlay/Label", "RatePopup/StarsWindow/Title",
                                          "RatePopup/ImprovementWindow/Title", "bDataPrivacy/Label"};
  for (const Case& c : {Case{"fr_FR.UTF-8", "FR", {"JOUER", "LE JEU TE PLAÎT ?", "MERCI !", "DONNÉES PERSONNELLES"}},
                        Case{"ca_ES.UTF-8", "ES", {"PLAY", "ENJOYING THE GAME?", "THANK YOU!", "DATA PRIVACY"}},
                        Case{"de_DE.UTF-8", "DE", {"PLAY", "ENJOYING THE GAME?", "THANK YOU!", "DATA PRIVACY"}}}) {
    SCOPED_TRACE(c.locale);
    NewInstall();
    // From level 5 the rate popup opens at Home: two stars lead to its improvement pane, whose submit closes
    // it, and the settings window opens over Home.
    Seed("INSERT INTO prefs VALUES ('LEVEL1', 'int', 5)");
    const std::vector<std::string> lines = {R"({"at": 1.0, "dump": "MenuHome/bPlay/Label"})",
                                            R"({"at": 1.0, "dump": "RatePopup/StarsWindow/Title"})",
                                            R"({"at": 1.2, "tap": "Star1"})",
                                            R"({"at": 1.5, "dump": "RatePopup/ImprovementWindow/Title"})",
                                            R"({"at": 1.7, "tap": "bImprovementSubmit"})",
                                            R"({"at": 2.0, "tap": "bSetting"})",
                                            R"({"at": 2.4, "dump": "bDataPrivacy/Label"})",
                                            R"({"at": 2.6, "quit": true})"};
    CommandResult r = Run(lines, "", std::string("LANG=") + c.locale);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("no active button named"), std::string::npos) << r.output;
    EXPECT_EQ(Stored("LANGUAGE1"), c.stored);
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), shown.size()) << r.output;
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(dumps[i].value("active", false)) << shown[i];
      EXPECT_EQ(dumps[i]["components"]["Text"].value("text", ""), c.labels[i]) << shown[i];
    }

    r = Run({R"({"at": 1.0, "quit": true})"}, "", "LANG=en_US.UTF-8");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Stored("LANGUAGE1"), c.stored);
  }
}

TEST_F(PeripheryRunsTest, OnANetworkThatDropsEveryShowEachAdHoldsItsButtonOnlyForABound) {
  // Past the rate popup, on the power selection: the ad-paid power asks for a rewarded ad twice, then Play
  // asks for an interstitial once the wait between interstitials has run out.
  Seed("INSERT INTO prefs VALUES ('LEVEL1', 'int', 30), ('RATE_POPUP_DONE1', 'int', 1)");
  const CommandResult r = Run({R"({"at": 1.0, "tap": "MenuHome/bPlay"})", R"({"at": 2.0, "tap": "SelectBuffaloSpawn"})",
                               R"({"at": 14.0, "tap": "SelectBuffaloSpawn"})", R"({"at": 24.0, "tap": "SelectGhost"})",
                               R"({"at": 25.0, "tap": "MenuSelectPower/bPlay"})", R"({"at": 37.0, "quit": true})"},
                              "--ads drop=1,latency=0.1");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("no active button named"), std::string::npos) << r.output;
  EXPECT_EQ(Journal("ShowRewardedAd").size(), 2u) << "the second request of the format is taken";
  EXPECT_EQ(Journal("ShowInterstitial").size(), 1u);
  for (const char* format : {"Rewarded", "Interstitial"})
    EXPECT_NE(r.output.find(std::string("[Tessarel - Ads] ") + format + " show never answered"), std::string::npos)
        << r.output;
  // Play waits for its interstitial as long as the bound, then the level starts.
  const auto states = TraceOf("state");
  ASSERT_FALSE(states.empty()) << r.output;
  EXPECT_EQ(states.back().value("state", ""), "Playing");
  EXPECT_NEAR(states.back().value("t", 0.0), 25.0 + 10.0, 0.5);
}

// Opens the settings window, double-presses the version line and tries a code.
std::vector<std::string> DebugEntrance(const std::string& code) {
  return {R"({"at": 0.5, "tap": "bSetting"})",
          R"({"at": 1.0, "tap": "bVersion"})",
          R"({"at": 1.2, "tap": "bVersion"})",
          R"({"at": 1.4, "dump": "pwdPopup"})",
          R"({"at": 1.6, "type": "pwdInput", "text": ")" + code + R"("})",
          R"({"at": 1.8, "tap": "bPwdOk"})",
          R"({"at": 2.2, "quit": true})"};
}

TEST_F(PeripheryRunsTest, InADeveloperBuildTheVersionDoublePressAsksForTheGamesId) {
  // After the refusal, typing goes on from the refused text and, as typing does, turns it black again.
  std::vector<std::string> lines = DebugEntrance("not-the-id");
  lines.insert(lines.end() - 1,
               {R"({"at": 1.9, "dump": "pwdInput/Text"})", R"({"at": 2.0, "type": "pwdInput", "text": "!"})",
                R"({"at": 2.1, "dump": "pwdInput/Text"})"});
  CommandResult r = Run(lines, "--developer-build");
  ASSERT_EQ(r.code, 0) << r.output;
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u) << r.output;
  EXPECT_TRUE(dumps[0].value("active", false)) << r.output;
  EXPECT_EQ(Stored("DEBUG_OPENED1"), "<absent>");
  const auto text = [](const nlohmann::json& dump) { return dump["components"]["Text"]; };
  EXPECT_EQ(text(dumps[1]).value("text", ""), "not-the-id");
  EXPECT_EQ(text(dumps[1])["color"], nlohmann::json::parse("[1.0, 0.0, 0.0, 1.0]"));
  EXPECT_EQ(text(dumps[2]).value("text", ""), "not-the-id!");
  EXPECT_EQ(text(dumps[2])["color"], nlohmann::json::parse("[0.0, 0.0, 0.0, 1.0]"));

  r = Run(DebugEntrance("qvstl7104"), "--developer-build");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(Stored("DEBUG_OPENED1"), "1");
}

TEST_F(PeripheryRunsTest, TheDebugEntriesRefuseNumbersAFloatCannotHoldAndTakeTheRest) {
  struct Case {
    const char* entry;
    std::vector<const char*> refused;
    const char* taken;
  };
  const Case cases[] = {
      {"Change Timescale", {"1e38", "1e-50", "1e39"}, "2"},
      {"Change Interstitial Delay", {"1e39", "1e-50"}, "7.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    NewInstall();
    Seed("INSERT INTO prefs VALUES ('DEBUG_OPENED1', 'int', 1)");
    // Open the entry, and for each value: replace the prefilled text, press OK and look at the pane.
    std::vector<std::string> lines = {R"({"at": 0.5, "tap": "bSetting"})", R"({"at": 1.0, "tap": "bVersion"})",
                                      R"({"at": 1.2, "tap": "bVersion"})"};
    double at = 1.4;
    const auto line = [&](const std::string& body) {
      lines.push_back(R"({"at": )" + std::to_string(at) + ", " + body + "}");
      at += 0.1;
    };
    const std::string entry = std::string(R"("tap": ")") + c.entry + R"(")";
    line(entry);
    std::vector<const char*> values = c.refused;
    values.push_back(c.taken);
    for (const char* v : values) {
      line(std::string(R"("type": "customInput", "replace": true, "text": ")") + v + R"(")");
      line(R"("tap": "bInputOk")");
      line(R"("dump": "customInputWindow")");
    }
    // Opened again, the entry shows the value in force.
    line(entry);
    line(R"("dump": "customInput/Text")");
    line(R"("quit": true)");
    const CommandResult r = Run(lines, "--developer-build");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), values.size() + 1) << r.output;
    for (size_t i = 0; i < c.refused.size(); ++i) {
      EXPECT_TRUE(dumps[i].value("active", false)) << c.refused[i] << ": the pane stays open";
      EXPECT_NE(r.output.find(std::string("[Tessarel][DEBUG] '") + c.refused[i] + "' is not a"), std::string::npos)
          << r.output;
    }
    EXPECT_FALSE(dumps[c.refused.size()].value("active", true)) << c.taken << " is taken";
    EXPECT_EQ(dumps.back()["components"]["Text"].value("text", ""), c.taken);
  }
}

TEST_F(PeripheryRunsTest, AReleaseBuildOffersNoEntrance) {
#ifndef NDEBUG
  GTEST_SKIP() << "qorvin built without NDEBUG is a debug build, which is a test build: it offers the entrance";
#endif
  const CommandResult r = Run(DebugEntrance("qvstl7104"));
  ASSERT_EQ(r.code, 0) << r.output;
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 1u) << r.output;
  EXPECT_FALSE(dumps[0].value("active", true));
  EXPECT_EQ(Stored("DEBUG_OPENED1"), "<absent>");
}

}  // namespace
