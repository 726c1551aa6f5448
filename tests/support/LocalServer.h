#pragma once
// A real HTTP peer on 127.0.0.1 for tests: answers every POST and keeps what it received.

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::test {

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
  // Waits (no frames needed) until count requests arrived; false when seconds ran out first.
  bool WaitFor(size_t count, double seconds) const;
  void Stop();

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  mutable std::mutex _mutex;
  mutable std::condition_variable _arrived;
  std::vector<ReceivedRequest> _received;
  std::vector<std::pair<std::string, std::pair<int, std::string>>> _answers;
};

// A loopback port nothing listens on.
int RefusedPort();

}  // namespace platform::test
