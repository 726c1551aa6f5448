#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/device/AppInfo.h"
#include "platform/net/HttpClient.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A real HTTP peer on 127.0.0.1 and an ephemeral port.
class HttpClientTest : public test::EngineTest {
 protected:
  void SetUp() override {
    _server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(_mutex);
        _bodies.push_back(req.body);
        _contentType = req.get_header_value("Content-Type");
      }
      res.set_content(req.body, "application/json");
    });
    _server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"error":"boom"})", "application/json");
    });
    _server.Post("/slow", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(_mutex);
      _slowEntered = true;
      _bodies.push_back(req.body);
      // Bounded, so a broken test cannot hang the suite.
      _released.wait_for(lock, 10s, [this] { return _release; });
      res.set_content("slow done", "text/plain");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(_port, 0);
    _thread = std::thread([this] { _server.listen_after_bind(); });
    for (int i = 0; i < 500 && !_server.is_running(); ++i) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(_server.is_running());
  }

  void TearDown() override {
    AppInfo::ResetOverrides();
    Release();
    engine.reset();  // closes the client's kept-alive connections, so the server stops at once
    _server.stop();
    if (_thread.joinable()) _thread.join();
  }

  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

  void Release() {
    {
      std::lock_guard lock(_mutex);
      _release = true;
    }
    _released.notify_all();
  }

  bool SlowEntered() {
    std::lock_guard lock(_mutex);
    return _slowEntered;
  }

  std::vector<std::string> Bodies() {
    std::lock_guard lock(_mutex);
    return _bodies;
  }

  // Frames until the request ends (bounded: a few seconds of wall time at most).
  void FramesUntilDone(const HttpRequest& request) {
    for (int i = 0; i < 2000 && !request.isDone(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(2ms);
    }
  }

  static int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);  // nothing listens there now: connecting is refused
    return ntohs(address.sin_port);
  }

  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  std::mutex _mutex;
  std::condition_variable _released;
  bool _release = false, _slowEntered = false;
  std::vector<std::string> _bodies;
  std::string _contentType;
};

TEST_F(HttpClientTest, PostsTheRawBodyAndHeadersAndReadsTheAnswerOnALaterFrame) {
  const std::string body = R"({"device_key":"héllo ✓","n":1})";  // UTF-8 bytes as written
  auto request = HttpClient::Current().Post(Url("/echo"), body, {{"Content-Type", "application/json"}});
  EXPECT_FALSE(request->isDone());  // sent without waiting
  EXPECT_EQ(request->method(), "POST");
  FramesUntilDone(*request);
  ASSERT_EQ(request->result(), HttpResult::Success);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), body);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->url(), Url("/echo"));
  EXPECT_EQ(Bodies(), std::vector<std::string>{body});
  std::lock_guard lock(_mutex);
  EXPECT_EQ(_contentType, "application/json");
}

TEST_F(HttpClientTest, AnErrorStatusIsAProtocolErrorThatKeepsTheErrorPage) {
  auto request = HttpClient::Current().Post(Url("/fail"), "{}", {{"Content-Type", "application/json"}});
  FramesUntilDone(*request);
  ASSERT_EQ(request->result(), HttpResult::ProtocolError);
  EXPECT_EQ(request->responseCode(), 500);
  EXPECT_EQ(request->text(), R"({"error":"boom"})");
  EXPECT_EQ(request->error(), "HTTP/1.1 500 Internal Server Error");
}

TEST_F(HttpClientTest, ARefusedConnectionIsAConnectionError) {
  const std::string url = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/analytics/session";
  auto request = HttpClient::Current().Post(url, "{}");
  FramesUntilDone(*request);
  ASSERT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_FALSE(request->error().empty());
  EXPECT_EQ(request->url(), url);
}

TEST_F(HttpClientTest, ASlowServerNeverHoldsUpAFrame) {
  auto request = HttpClient::Current().Post(Url("/slow"), "report");
  // The server holds its answer until released; frames keep running meanwhile.
  int frames = 0;
  for (; frames < 2000 && !SlowEntered(); ++frames) {
    Frames(1);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(SlowEntered());
  Frames(30);
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::InProgress);
  Release();
  FramesUntilDone(*request);
  ASSERT_EQ(request->result(), HttpResult::Success);
  EXPECT_EQ(request->text(), "slow done");
}

TEST_F(HttpClientTest, RequestsNobodyTracksStillCompleteAndQuitWaitsForThem) {
  auto client = std::make_unique<HttpClient>();
  client->Post(Url("/echo"), "untracked");  // handle dropped at once
  auto report = client->Post(Url("/slow"), "session report");
  EXPECT_EQ(client->inFlight(), 2u);
  std::thread releaser([this] {
    for (int i = 0; i < 5000 && !SlowEntered(); ++i) std::this_thread::sleep_for(1ms);
    Release();
  });
  client.reset();  // quit: waits (bounded) for what is in flight
  releaser.join();
  EXPECT_EQ(report->result(), HttpResult::Success);
  EXPECT_EQ(report->text(), "slow done");
  auto bodies = Bodies();
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"session report", "untracked"}));
}

TEST_F(HttpClientTest, QuitGivesUpAfterItsBoundAndNamesThePathsItDropped) {
  auto client = std::make_unique<HttpClient>();
  client->SetQuitWait(0.05);
  auto report = client->Post(Url("/slow?device_key=secret"), "late");
  client.reset();
  EXPECT_EQ(report->result(), HttpResult::ConnectionError);
  EXPECT_FALSE(report->error().empty());
  EXPECT_TRUE(log.Contains("HTTP: 1 request(s) still in flight at quit were dropped: /slow"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

// While the app is in the background no frame runs; the report posted at the pause must still leave.
TEST_F(HttpClientTest, TransfersMoveWhileNoFrameRuns) {
  test::LocalServer server;
  Frames(1);
  engine->Pause(true);
  auto report = HttpClient::Of(*engine).Post(server.origin() + "/v6/analytics/session", R"({"session":1})");
  ASSERT_TRUE(server.WaitFor(1, 5.0));
  EXPECT_EQ(server.received()[0].body, R"({"session":1})");
  // The outcome itself reaches the game only on the frame thread.
  ASSERT_TRUE(HttpClient::Of(*engine).WaitForAll(5.0));
  EXPECT_EQ(report->result(), HttpResult::Success);
  EXPECT_EQ(report->text(), "ok");
  engine.reset();  // its kept-alive connection would hold the server's stop
}

TEST_F(HttpClientTest, OutcomesChangeOnlyWhenTheFrameThreadPolls) {
  auto client = std::make_unique<HttpClient>();
  auto request = client->Post(Url("/echo"), "x");
  for (int i = 0; i < 2500 && Bodies().empty(); ++i) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(Bodies().size(), 1u);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(client->inFlight(), 1u);
  ASSERT_TRUE(client->WaitForAll(5.0));
  EXPECT_EQ(request->text(), "x");
  EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(HttpClientTest, AHugeAnswerIsCutAtTheBoundAndStillSucceeds) {
  test::LocalServer server;
  std::string huge(HttpClient::kMaxResponseBytes + 300000, 'a');
  for (size_t i = 0; i < huge.size(); i += 4096) huge[i] = static_cast<char>('b' + (i / 4096) % 20);
  server.Answer("/big", 200, huge);
  HttpClient client;
  auto request = client.Post(server.origin() + "/big", "{}");
  ASSERT_TRUE(client.WaitForAll(10.0));
  ASSERT_EQ(request->result(), HttpResult::Success);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text().size(), HttpClient::kMaxResponseBytes);
  EXPECT_EQ(request->text(), huge.substr(0, HttpClient::kMaxResponseBytes));
}

// A peer below HTTP: takes one connection and resets it at once, or keeps it without ever answering.
class RawPeer {
 public:
  enum class Mode { Reset, Silent };
  explicit RawPeer(Mode mode) {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(_fd, 4);
    socklen_t length = sizeof address;
    getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this, mode] {
      const int peer = accept(_fd, nullptr, nullptr);
      if (peer < 0) return;
      _peer = peer;
      char buffer[4096];
      if (mode == Mode::Reset) {
        (void)!read(peer, buffer, sizeof buffer);
        linger hard{1, 0};
        setsockopt(peer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      } else {
        while (read(peer, buffer, sizeof buffer) > 0) {
        }
      }
      _peer = -1;
      close(peer);
    });
  }
  ~RawPeer() {
    shutdown(_fd, SHUT_RDWR);
    if (const int peer = _peer; peer >= 0) shutdown(peer, SHUT_RDWR);
    _thread.join();
    close(_fd);
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(_port); }

 private:
  int _fd = -1, _port = 0;
  std::atomic<int> _peer{-1};
  std::thread _thread;
};

TEST_F(HttpClientTest, AFailedRequestLeavesOneLineWithoutKeysInADeveloperBuildOnly) {
  enum class Peer { None, Http, Reset, Silent };
  struct Case {
    const char* name;
    Peer peer;
    const char* path;
    double timeout;
  };
  const Case cases[] = {
      {"refused", Peer::None, "/refused", 30},
      {"reset", Peer::Reset, "/reset", 30},
      {"server error", Peer::Http, "/fail", 30},
      {"time-out", Peer::Silent, "/silent", 0.2},
  };
  for (const bool developer : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (developer ? " developer" : " release"));
      AppInfo::SetInstallMode(developer ? InstallMode::DeveloperBuild : InstallMode::Store);
      AppInfo::SetDebugBuild(false);
      std::unique_ptr<RawPeer> raw;
      std::string origin = Url("");
      if (c.peer == Peer::None) origin = "http://127.0.0.1:" + std::to_string(UnusedPort());
      if (c.peer == Peer::Reset || c.peer == Peer::Silent) {
        raw = std::make_unique<RawPeer>(c.peer == Peer::Reset ? RawPeer::Mode::Reset : RawPeer::Mode::Silent);
        origin = raw->origin();
      }
      HttpClient client;
      client.SetTimeout(c.timeout);
      log.Clear();
      auto request = client.Post(origin + c.path + "?device_key=KEY-123&advertising_id=AD-456", "BODY-789",
                                 {{"X-Api-Key", "HEADER-000"}});
      ASSERT_TRUE(client.WaitForAll(10.0));
      EXPECT_NE(request->result(), HttpResult::Success);
      const auto lines = log.lines();
      if (developer) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text.rfind(std::string("HTTP: POST ") + c.path + " failed: ", 0), 0u) << lines[0].text;
      } else {
        EXPECT_TRUE(lines.empty());
      }
      for (const auto& line : lines)
        for (const char* secret : {"KEY-123", "AD-456", "BODY-789", "HEADER-000", "?"})
          EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
  }
}

TEST(HttpClientPathTest, LogLinesNameOnlyThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8080/v6/analytics/session?key=1", "/v6/analytics/session"},
      {"https://api.example.org/a/b#frag", "/a/b"},
      {"https://user:pass@example.org/p", "/p"},
      {"https://example.org", "/"},
      {"https://example.org?key=/x", "/"},
      {"https://example.org#/x", "/"},
  };
  for (const auto& [url, path] : cases) EXPECT_EQ(HttpClient::PathOf(url), path) << url;
}

}  // namespace
}  // namespace platform
