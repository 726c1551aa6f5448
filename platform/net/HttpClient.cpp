#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

std::once_flag gCurlInit;

struct Transfer {
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<std::string*>(user);
  request->append(data, size * count);
  return size * count;
}

// Keeps the last status line seen (after redirects or 100-continue the final one wins).
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  const size_t length = size * count;
  std::string_view line(data, length);
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    *static_cast<std::string*>(user) = std::string(line);
  }
  return length;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
  long timeoutMs = 30000;
  double quitWait = 3.0;

  void Finish(Transfer& transfer, CURLcode code) {
    HttpRequest& request = *transfer.request;
    if (code != CURLE_OK) {
      request._result = HttpResult::ConnectionError;
      request._error = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
      return;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request._responseCode = status;
    if (status >= 400) {
      request._result = HttpResult::ProtocolError;
      request._error = request._statusLine.empty() ? "HTTP error " + std::to_string(status) : request._statusLine;
    } else {
      request._result = HttpResult::Success;
    }
  }

  void Release(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
    transfer.easy = nullptr;
    transfer.headers = nullptr;
  }

  void Poll() {
    if (transfers.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(transfers.begin(), transfers.end(),
                             [&](const auto& t) { return t->easy == message->easy_handle; });
      if (it == transfers.end()) continue;
      const CURLcode code = message->data.result;
      Finish(**it, code);
      Release(**it);
      transfers.erase(it);
    }
  }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
  std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  if (!_impl->transfers.empty() && !WaitForAll(_impl->quitWait))
    Log::Warning("HTTP: " + std::to_string(_impl->transfers.size()) +
                 " request(s) still in flight at quit were dropped");
  for (auto& transfer : _impl->transfers) {
    transfer->request->_result = HttpResult::ConnectionError;
    transfer->request->_error = "Request aborted at quit";
    _impl->Release(*transfer);
  }
  _impl->transfers.clear();
  curl_multi_cleanup(_impl->multi);
}

HttpClient& HttpClient::Of(Engine& engine) {
  HttpClient* existing = engine.FindService<HttpClient>();
  if (existing) return *existing;
  HttpClient& client = engine.Service<HttpClient>();
  engine.AddHook(Phase::FrameStart, [&client] { client.Poll(); });
  return client;
}

HttpClient& HttpClient::Current() { return Of(Engine::Current()); }

std::shared_ptr<const HttpRequest> HttpClient::Post(std::string url, std::string body,
                                                    std::vector<HttpHeader> headers) {
  auto request = std::make_shared<HttpRequest>();
  request->_url = std::move(url);
  request->_method = "POST";
  request->_body = std::move(body);

  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->_result = HttpResult::ConnectionError;
    request->_error = "Cannot create the HTTP transfer";
    return request;
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->_url.c_str());
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->_body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->_body.size()));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, _impl->timeoutMs);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->_text);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request->_statusLine);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  for (const auto& header : headers)
    transfer->headers = curl_slist_append(transfer->headers, (header.name + ": " + header.value).c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  if (curl_multi_add_handle(_impl->multi, easy) != CURLM_OK) {
    request->_result = HttpResult::ConnectionError;
    request->_error = "Cannot start the HTTP transfer";
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer->headers);
    return request;
  }
  _impl->transfers.push_back(std::move(transfer));
  return request;
}

void HttpClient::Poll() { _impl->Poll(); }

size_t HttpClient::inFlight() const { return _impl->transfers.size(); }

bool HttpClient::WaitForAll(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!_impl->transfers.empty()) {
    _impl->Poll();
    if (_impl->transfers.empty()) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    int ready = 0;
    curl_multi_poll(_impl->multi, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 100)), &ready);
  }
  return true;
}

void HttpClient::SetTimeout(double seconds) { _impl->timeoutMs = static_cast<long>(std::max(0.0, seconds) * 1000.0); }
void HttpClient::SetQuitWait(double seconds) { _impl->quitWait = std::max(0.0, seconds); }

}  // namespace platform
