#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/net/HttpClient.h"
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

TEST_F(HttpClientTest, QuitGivesUpAfterItsBound) {
  auto client = std::make_unique<HttpClient>();
  client->SetQuitWait(0.05);
  auto report = client->Post(Url("/slow"), "late");
  client.reset();
  EXPECT_EQ(report->result(), HttpResult::ConnectionError);
  EXPECT_FALSE(report->error().empty());
}

}  // namespace
}  // namespace platform
