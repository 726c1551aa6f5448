// Requests to the games API against a real HTTP peer on 127.0.0.1: URLs, the POST itself, tracked
// completions one per frame, the request log and its error line, the advertising id.

#include <gtest/gtest.h>

#include <optional>

#include "platform/device/AdvertisingId.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/net/HttpClient.h"
#include "tests/toolkit/online/analytics/AnalyticsTestHub.h"
#include "tests/toolkit/online/analytics/ReportLog.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/online/RequestManager.h"

namespace Qorvin::Tessarel::test {
namespace {

// Starts with the same "[Tessarel - Request]" that RequestLines looks for, so error lines turn up
// there beside the POST lines. The URL, a space and the error text follow it.
constexpr const char* kErrorPrefix = "[Tessarel - Request][platform::HttpRequest][ERROR] ";

// SetUp only points the base URL at the peer. Each test builds the hub itself, so it can first
// choose the log categories, the build mode or the advertising id answer.
class RequestManagerTest : public HubTest {
 protected:
  void SetUp() override { platform::Application::SetSetting("api-base", server.origin()); }
  void TearDown() override {
    engine.reset();  // lets in-flight requests end before the peer goes
    server.Stop();
  }

  // The default turns on the request category, without which RequestLines stays empty.
  void Build(QVLogCategories logs = QVLogCategories::TSRequests) {
    BuildHub([logs](QVConfig& c) { c.activeLogs = logs; });
    Frame();
  }

  // Sends a tracked POST and runs frames until its action ran.
  std::optional<std::string> PostAndWait(const std::string& url, const std::string& body = "{}") {
    // A separate flag is needed because a failed request also answers with nullopt, so the answer
    // alone can't tell "failed" from "not answered yet".
    bool done = false;
    std::optional<std::string> answer;
    requests()->SendPost(url, body, [&](const std::optional<std::string>& a) {
      done = true;
      answer = a;
    });
    EXPECT_TRUE(FramesUntil([&] { return done; })) << url;
    return answer;
  }

  // Keeps POST and error lines in log order: a success leaves one line, a failure two, with the
  // error at index 1.
  std::vector<std::string> RequestLines() const {
    std::vector<std::string> lines;
    for (const auto& line : log.texts(platform::LogLevel::Info))
      if (line.rfind("[Tessarel - Request]", 0) == 0) lines.push_back(line);
    return lines;
  }

  // Destroyed before the inherited members, so TearDown has to reset the engine first for the peer
  // to outlive it.
  LocalServer server;
};

TEST_F(RequestManagerTest, UrlsJoinTheBaseTheVersionAndThePath) {
  Build();
  const std::string path = std::string("analytics/") + "session";
  EXPECT_EQ(RequestManager::GetUrlEmptyStatic(path), server.origin() + "/v6/analytics/session");
  EXPECT_EQ(RequestManager::GetUrlEmptyStatic(path, true), server.origin() + "/v6/analytics/session");
  EXPECT_EQ(requests()->GetUrlEmpty(path), server.origin() + "/v6/analytics/session");

  // The trailing slash is not doubled. The result ends in "/v", and the version number and path
  // follow it, as in "/v6/analytics/session".
  platform::Application::SetSetting("api-base", "http://127.0.0.1:8080/");
  EXPECT_EQ(RequestManager::URL_PROD(), "http://127.0.0.1:8080/v");

  // Without the launch setting the shipped config's origin serves.
  platform::Application::SetSetting("api-base", "");
  // The hub is already built here, so this also shows that the origin is read when a URL is asked
  // for, not kept from the start.
  hub()->qvConfig->gamesApiOrigin = "https://games.example.net";
  EXPECT_EQ(requests()->GetUrlEmpty(path), "https://games.example.net/v6/analytics/session");
}

TEST_F(RequestManagerTest, PostCarriesTheBodyAndTheJsonHeaderAndLogsIt) {
  Build();
  const std::string url = server.origin() + "/v6/analytics/session";
  // The body holds one é as an escape and one as raw UTF-8. Parsing and writing it again would
  // change at least one of them, so the comparison below proves that the text is sent as given.
  const std::string body = R"({"device_key":"k","caf\u00e9":"é"})";
  EXPECT_EQ(PostAndWait(url, body), std::optional<std::string>("ok"));

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/v6/analytics/session");
  EXPECT_EQ(received[0].contentType, "application/json");
  EXPECT_EQ(received[0].body, body);
  // The POST line, and no line for a success.
  EXPECT_EQ(RequestLines(), std::vector<std::string>{"[Tessarel - Request][POST] " + url + " = " + body});
  EXPECT_EQ(requests()->trackedCount(), 0u);
}

TEST_F(RequestManagerTest, ErrorStatusGivesNothingAndTheErrorLine) {
  server.Answer("/v6/fail", 500, "the error page");
  Build();
  const std::string url = server.origin() + "/v6/fail";
  EXPECT_EQ(PostAndWait(url), std::nullopt);  // not the error page's body

  const auto lines = RequestLines();
  ASSERT_EQ(lines.size(), 2u);
  const std::string prefix = kErrorPrefix + url + " ";
  ASSERT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("500"), std::string::npos) << lines[1];
}

TEST_F(RequestManagerTest, RefusedConnectionGivesNothingAndTheErrorLine) {
  Build();
  // The POST line is written even though no connection opens, which is why two lines are expected
  // below.
  const std::string url = "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/v6/analytics/session";
  EXPECT_EQ(PostAndWait(url), std::nullopt);

  const auto lines = RequestLines();
  ASSERT_EQ(lines.size(), 2u);
  const std::string prefix = kErrorPrefix + url + " ";
  ASSERT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
  EXPECT_GT(lines[1].size(), prefix.size()) << "the transport's error text follows the URL";
}

TEST_F(RequestManagerTest, CompletionsAreHandledOneAFrameInSendOrder) {
  Build();
  std::vector<std::string> order;
  const std::string base = server.origin() + "/v6/";
  requests()->SendPost(base + "one", "{}", [&](const std::optional<std::string>&) { order.push_back("one"); });
  requests()->SendPost(base + "two", "{}", [&](const std::optional<std::string>&) { order.push_back("two"); });
  requests()->SendPost(base + "untracked", "{}");
  // Waits without running a frame. With all the answers already in, the one-by-one order below can
  // only come from the manager's own handling, not from network timing.
  ASSERT_TRUE(platform::HttpClient::Current().WaitForAll(5.0));  // all three finished before the next frame
  // The third request was sent without an action, so it is not tracked, yet the peer's count of 3
  // at the end includes it.
  EXPECT_EQ(requests()->trackedCount(), 2u);

  engine->Step(1.0 / 60.0);
  EXPECT_EQ(order, std::vector<std::string>{"one"});
  engine->Step(1.0 / 60.0);
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(requests()->trackedCount(), 0u);
  EXPECT_EQ(server.count(), 3u);
}

TEST_F(RequestManagerTest, NoRequestLogWithoutTheCategory) {
  // One request succeeds and one is refused, so both the POST line and the error line are shown to
  // be silent.
  Build(QVLogCategories::None);
  PostAndWait(server.origin() + "/v6/analytics/session");
  PostAndWait("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/v6/x");
  EXPECT_TRUE(RequestLines().empty());
}

TEST_F(RequestManagerTest, ReleaseBuildsNeverWriteTheRequestLog) {
  platform::AppInfo::SetInstallMode(platform::InstallMode::Store);
  platform::AppInfo::SetDebugBuild(false);
  Build(QVLogCategories::TSRequests);  // the hub drops the asset's categories outside test builds
  PostAndWait(server.origin() + "/v6/analytics/session");
  EXPECT_TRUE(RequestLines().empty());
}

TEST_F(RequestManagerTest, GettersReadTheirSources) {
  // An empty id is never stored, so this answer can't replace the "stored-id" set below.
  platform::AdvertisingId::SetAnswer({"", false, "no service"});
  BuildHub([](QVConfig& c) { c.gameQvId = "g-1"; });
  Frame();
  EXPECT_EQ(requests()->GetDeviceKey(), QVConfig::deviceKey());
  EXPECT_EQ(requests()->GetGameKey(), "g-1");
  EXPECT_EQ(requests()->GetGameVersion(), platform::AppInfo::version());
  EXPECT_EQ(requests()->GetDevicePlatform(), 2);
  EXPECT_EQ(requests()->GetPlatform(), RequestManager::e_Platforms::Android);
  data()->SetAdvertisingId("stored-id");
  EXPECT_EQ(requests()->GetAdvertisingId(), "stored-id");
  EXPECT_EQ(requests()->GetDeviceAdvertisingId(), "stored-id");
}

TEST_F(RequestManagerTest, AdvertisingIdAnswerIsStoredOnlyWhenNotEmpty) {
  struct Case {
    const char* answer;
    const char* stored;
  };
  // Both cases start from "old-id": the answer "ad-123" replaces it, while the empty answer leaves
  // it in place.
  for (const Case& c : {Case{"ad-123", "ad-123"}, Case{"", "old-id"}}) {
    // The old engine has to go before the new one is made. Assigning directly would construct the
    // second while the first still exists.
    engine.reset();
    engine = std::make_unique<platform::Engine>();
    platform::AdvertisingId::SetAnswer({c.answer, true, ""});
    BuildHub([](QVConfig& conf) { conf.activeLogs = QVLogCategories::TSRequests; });
    // Set after the hub is built but before any frame, so an answer handled in the ten frames
    // below comes later and can overwrite it.
    data()->SetAdvertisingId("old-id");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(data()->GetAdvertisingId(), c.stored) << c.answer;

    // The report reads the stored id when it closes.
    log.Clear();
    // Pausing closes the session and writes the POST line within the call, so the log is read with
    // no frame in between.
    engine->Pause(true);
    const auto reports = PostedReports(log);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].json["device_advertising_id"], c.stored);
  }
}

}  // namespace
}  // namespace Qorvin::Tessarel::test
