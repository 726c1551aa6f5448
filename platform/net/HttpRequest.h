#pragma once
// One HTTP request sent by HttpClient. Its outcome is filled in on the frame thread by the client's
// per-frame poll; read it there.

#include <string>

namespace platform {

enum class HttpResult {
  InProgress,
  Success,          // an answer below 400
  ConnectionError,  // no answer: refused, DNS, TLS, time-out
  ProtocolError,    // an answer of 400 or above
};

class HttpRequest {
 public:
  const std::string& url() const { return _url; }
  const std::string& method() const { return _method; }
  bool isDone() const { return _result != HttpResult::InProgress; }
  HttpResult result() const { return _result; }
  // 0 until an answer came.
  long responseCode() const { return _responseCode; }
  // The answer's body as received, up to HttpClient::kMaxResponseBytes (also the error page of a 4xx/5xx answer).
  const std::string& text() const { return _text; }
  // "" on success; the transport's message, or the status line ("HTTP/1.1 500 Internal Server Error").
  const std::string& error() const { return _error; }

 private:
  friend class HttpClient;
  std::string _url, _method, _text, _error;
  HttpResult _result = HttpResult::InProgress;
  long _responseCode = 0;
};

}  // namespace platform
