#pragma once
// HTTP over libcurl's multi interface. A request is sent without waiting; the client advances every
// transfer a little on each poll (the engine's client is polled at the start of every frame), so nothing
// blocks a frame and outcomes change only on the frame thread. Requests nobody keeps a handle to still
// run to the end; destroying the client (at quit, with its engine) waits a bounded time for those in flight.
// TLS certificates and host names are verified. Frame thread only.

#include <memory>
#include <string>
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
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The engine's client, polled by the engine every frame (made on first use).
  static HttpClient& Of(Engine& engine);
  static HttpClient& Current();

  // Sends body as it is (UTF-8 bytes). Returns at once; the request's outcome shows in a later poll.
  std::shared_ptr<const HttpRequest> Post(std::string url, std::string body, std::vector<HttpHeader> headers = {});

  // Advances every transfer without blocking and records the ones that ended.
  void Poll();
  size_t inFlight() const;
  // Polls until nothing is in flight or seconds ran out; true when everything finished.
  bool WaitForAll(double seconds);

  // Longest a transfer may take before it ends as a connection error (default 30 s).
  void SetTimeout(double seconds);
  // How long destruction waits for requests in flight (default 3 s).
  void SetQuitWait(double seconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
