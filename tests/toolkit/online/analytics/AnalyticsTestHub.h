#pragma once
// A test hub with the core managers and the analytics, request, attribution and A/B managers, built from
// a small template so each test sets the config before anything wakes; and a real HTTP peer on 127.0.0.1.

#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {
class AnalyticsManager;
class RequestManager;
class ABTestingManager;
class MmpManager;
class TenjinManager;
class QVDataManager;
}  // namespace Qorvin::Tessarel

namespace Qorvin::Tessarel::test {

class HubTest : public platform::test::EngineTest {
 protected:
  HubTest();
  ~HubTest() override;

  // Builds the hub inactive, lets configure change its config, then wakes it (scene start comes next frame).
  // withAds adds the ads manager, whose full-screen ads the frame accounting watches.
  QVManager& BuildHub(const std::function<void(QVConfig&)>& configure = {}, bool withAds = false);
  // One frame of 1/60 s with a short real pause, so the HTTP peer and SDK threads get time.
  void Frame();
  // Frames until done holds; false when it never did (bounded: about five seconds).
  bool FramesUntil(const std::function<bool()>& done);

  QVManager* hub() const { return _hub.get(); }
  AnalyticsManager* analytics() const;
  RequestManager* requests() const;
  ABTestingManager* abTesting() const;
  MmpManager* mmp() const;
  TenjinManager* tenjin() const;
  QVDataManager* data() const;

  platform::test::TempDir dataDir;

 private:
  platform::Ref<QVManager> _hub;
};

// Requests as the peer saw them.
struct ReceivedRequest {
  std::string method, path, contentType, body;
};

class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return _port; }
  // "http://127.0.0.1:<port>"
  std::string origin() const;
  // Answer POSTs to path with this status and body (200 "ok" otherwise).
  void Answer(const std::string& path, int status, std::string body);
  std::vector<ReceivedRequest> received() const;
  size_t count() const;
  void Stop();

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  mutable std::mutex _mutex;
  std::vector<ReceivedRequest> _received;
  std::vector<std::pair<std::string, std::pair<int, std::string>>> _answers;
};

// The attribution key the test hub's template carries.
inline constexpr const char* kTestApiKey = "K3Y4TESTS0NLYABCDEFGHIJKLMNOPQ12";

// A loopback port nothing listens on.
int RefusedPort();

}  // namespace Qorvin::Tessarel::test
