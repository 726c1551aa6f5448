#pragma once
// HTTP over libcurl's multi interface. A request is sent without waiting; the transfers move on a thread of
// their own, so they go on while no frame runs (the app in the background) and a report posted at the pause
// leaves at once. Outcomes still change only on the frame thread: the engine's client collects the finished
// transfers at the start of every frame. Requests nobody keeps a handle to still run to the end; destroying
// the client (at quit, with its engine) waits a bounded time for those in flight. TLS certificates and host
// names are verified. An answer's body is kept up to kMaxResponseBytes; the rest is read and discarded.
// A failed request leaves one log line (method and path only) in a developer build. Frame thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace platform {

class Engine;

struct HttpHeader {
  std::string name;
  std::string value;
};

class HttpClient {
 public:
  static constexpr size_t kMaxResponseBytes = size_t{1} << 20;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The engine's client, polled by the engine every frame (made on first use).
  static HttpClient& Of(Engine& engine);
  static HttpClient& Current();

  // Sends body as it is (UTF-8 bytes). Returns at once; the request's outcome shows in a later poll.
  std::shared_ptr<const HttpRequest> Post(std::string url, std::string body, std::vector<HttpHeader> headers = {});

  // Collects the transfers that ended since the last poll and fills in their requests.
  void Poll();
  // Requests whose outcome has not been collected yet.
  size_t inFlight() const;
  // Polls until nothing is in flight or seconds ran out; true when everything finished.
  bool WaitForAll(double seconds);

  // Longest a transfer may take before it ends as a connection error (default 30 s).
  void SetTimeout(double seconds);
  // How long destruction waits for requests in flight (default 3 s).
  void SetQuitWait(double seconds);

  // The path of a URL without query or fragment ("/v6/analytics/session"); what log lines name.
  static std::string PathOf(std::string_view url);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
