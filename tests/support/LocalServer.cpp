/*
 * Runs a real HTTP listener on a thread of its own and records each POST, so a test can wait for
 * requests and read them back. The handler shares the records and the prepared answers with the
 * test's thread under one mutex, and wakes WaitFor as each request is stored.
 */
#include "tests/support/LocalServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace platform::test {

using namespace std::chrono_literals;

LocalServer::LocalServer() {
  _server.Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(_mutex);
    _received.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
    _arrived.notify_all();
    // The first entry for a path wins, so a second Answer for the same path changes nothing.
    for (const auto& [path, answer] : _answers) {
      if (path == req.path) {
        res.status = answer.first;
        res.set_content(answer.second, "text/plain");
        return;
      }
    }
    res.set_content("ok", "text/plain");
  });
  _port = _server.bind_to_any_port("127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  // Gives the listener up to about 2 s (1000 sleeps of 2 ms) to come up before the test sends
  // anything.
  for (int i = 0; i < 1000 && !_server.is_running(); ++i) std::this_thread::sleep_for(2ms);
}

LocalServer::~LocalServer() { Stop(); }

// Can be called again, as the destructor does after a test's own Stop: once joined, the thread is
// no longer joinable.
void LocalServer::Stop() {
  _server.stop();
  if (_thread.joinable()) _thread.join();
}

std::string LocalServer::origin() const { return "http://127.0.0.1:" + std::to_string(_port); }

void LocalServer::Answer(const std::string& path, int status, std::string body) {
  std::lock_guard lock(_mutex);
  _answers.push_back({path, {status, std::move(body)}});
}

std::vector<ReceivedRequest> LocalServer::received() const {
  std::lock_guard lock(_mutex);
  return _received;
}

size_t LocalServer::count() const {
  std::lock_guard lock(_mutex);
  return _received.size();
}

bool LocalServer::WaitFor(size_t count, double seconds) const {
  std::unique_lock lock(_mutex);
  return _arrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return _received.size() >= count; });
}

int RefusedPort() {
  // A port that was free a moment ago: bound without listening, then closed again.
  static const int port = [] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back; when a call fails the
    // result stays 0.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int found = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      found = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return found;
  }();
  return port;
}

}  // namespace platform::test
