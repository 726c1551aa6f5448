#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/device/AppInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

// libcurl and the thirty-odd libraries it needs are loaded by the transfer thread when the first client starts,
// not by the dynamic loader before main: they would make up a good part of the game's start-up.
struct CurlApi {
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  void (*easy_cleanup)(CURL*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMcode (*multi_cleanup)(CURLM*);
};

// Null (with the reason logged once) when libcurl cannot be loaded: every request then fails to connect.
const CurlApi* Curl() {
  static const CurlApi* api = []() -> const CurlApi* {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      Log::Error(std::string("HTTP: cannot load libcurl: ") + dlerror());
      return nullptr;
    }
    static CurlApi loaded{};
    bool complete = true;
    auto bind = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      complete = complete && fn;
    };
    bind(loaded.global_init, "curl_global_init");
    bind(loaded.easy_init, "curl_easy_init");
    bind(loaded.easy_setopt, "curl_easy_setopt");
    bind(loaded.easy_getinfo, "curl_easy_getinfo");
    bind(loaded.easy_strerror, "curl_easy_strerror");
    bind(loaded.easy_cleanup, "curl_easy_cleanup");
    bind(loaded.slist_append, "curl_slist_append");
    bind(loaded.slist_free_all, "curl_slist_free_all");
    bind(loaded.multi_init, "curl_multi_init");
    bind(loaded.multi_add_handle, "curl_multi_add_handle");
    bind(loaded.multi_remove_handle, "curl_multi_remove_handle");
    bind(loaded.multi_perform, "curl_multi_perform");
    bind(loaded.multi_info_read, "curl_multi_info_read");
    bind(loaded.multi_poll, "curl_multi_poll");
    bind(loaded.multi_wakeup, "curl_multi_wakeup");
    bind(loaded.multi_cleanup, "curl_multi_cleanup");
    if (!complete) {
      Log::Error("HTTP: the libcurl found is too old (curl_multi_wakeup needs 7.68)");
      return nullptr;
    }
    loaded.global_init(CURL_GLOBAL_DEFAULT);
    return &loaded;
  }();
  return api;
}

// One request on its way. The request object is touched only on the frame thread; the rest belongs to the
// transfer thread from the moment the transfer is handed over until it comes back finished.
struct Transfer {
  std::shared_ptr<HttpRequest> request;
  std::string url, body;
  std::vector<std::string> headerLines;
  long timeoutMs = 0;

  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string text, statusLine, setupError;
  CURLcode code = CURLE_OK;
  long status = 0;
};

// Keeps the body up to the bound and reads past it, so a huge answer still ends as a success.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  const size_t length = size * count;
  std::string& text = static_cast<Transfer*>(user)->text;
  if (text.size() < HttpClient::kMaxResponseBytes)
    text.append(data, std::min(length, HttpClient::kMaxResponseBytes - text.size()));
  return length;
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
  const CurlApi* curl = nullptr;  // both set by the transfer thread once libcurl is loaded, under the mutex
  CURLM* multi = nullptr;
  std::thread thread;
  long timeoutMs = 30000;
  double quitWait = 3.0;
  size_t inFlight = 0;  // frame thread

  std::mutex mutex;
  std::condition_variable finishedSignal;
  std::condition_variable wakeSignal;                 // a post or the stop, while there is no multi handle to wake
  std::vector<std::unique_ptr<Transfer>> incoming;    // posted, not yet picked up by the transfer thread
  std::vector<std::unique_ptr<Transfer>> finished;    // ended, not yet collected by a poll
  std::vector<std::unique_ptr<Transfer>> unfinished;  // still on the way when the transfer thread stopped
  bool stop = false;

  std::vector<std::unique_ptr<Transfer>> active;  // transfer thread only

  // Transfer thread: sets the transfer up and hands it to the multi handle.
  bool Start(Transfer& t) {
    CURL* easy = curl->easy_init();
    if (!easy) {
      t.setupError = "Cannot create the HTTP transfer";
      return false;
    }
    t.easy = easy;
    curl->easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl->easy_setopt(easy, CURLOPT_POST, 1L);
    curl->easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
    curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    // Nothing but HTTP and HTTPS, not even through a redirect (a file:// answer would read local files).
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Timeouts without signals, which would land on whichever thread of the game happens to run.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, &t.statusLine);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    for (const auto& line : t.headerLines) t.headers = curl->slist_append(t.headers, line.c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    t.headers = curl->slist_append(t.headers, "Expect:");
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    if (curl->multi_add_handle(multi, easy) != CURLM_OK) {
      t.setupError = "Cannot start the HTTP transfer";
      curl->easy_cleanup(easy);
      t.easy = nullptr;
      return false;
    }
    return true;
  }

  // Transfer thread.
  void Release(Transfer& t) {
    if (t.easy) {
      curl->multi_remove_handle(multi, t.easy);
      curl->easy_cleanup(t.easy);
    }
    curl->slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
  }

  // Frame thread: the transfer thread has something to pick up.
  void Wake() {
    const CurlApi* api = nullptr;
    CURLM* handle = nullptr;
    {
      std::lock_guard lock(mutex);
      api = curl;
      handle = multi;
    }
    if (handle) api->multi_wakeup(handle);
    wakeSignal.notify_all();
  }

  // Transfer thread without libcurl: every request fails as it comes.
  void RunUnavailable() {
    std::unique_lock lock(mutex);
    for (;;) {
      wakeSignal.wait(lock, [this] { return stop || !incoming.empty(); });
      if (stop) break;
      for (auto& t : incoming) {
        t->setupError = "HTTP is unavailable: libcurl could not be loaded";
        finished.push_back(std::move(t));
      }
      incoming.clear();
      finishedSignal.notify_all();
    }
    for (auto& t : incoming) unfinished.push_back(std::move(t));
    incoming.clear();
  }

  void Run() {
    const CurlApi* api = Curl();
    {
      std::lock_guard lock(mutex);
      curl = api;
      multi = api ? api->multi_init() : nullptr;
    }
    if (!multi) return RunUnavailable();
    for (;;) {
      // New posts join the multi handle; one that cannot be set up ends at once.
      std::vector<std::unique_ptr<Transfer>> picked, ended;
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        picked.swap(incoming);
      }
      for (auto& t : picked) {
        if (Start(*t))
          active.push_back(std::move(t));
        else
          ended.push_back(std::move(t));
      }
      // curl moves every transfer on; the ones that ended go back to the frame thread.
      int running = 0;
      curl->multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it =
            std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == active.end()) continue;
        Transfer& t = **it;
        t.code = message->data.result;
        if (t.code == CURLE_OK) curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
        Release(t);
        ended.push_back(std::move(*it));
        active.erase(it);
      }
      if (!ended.empty()) {
        {
          std::lock_guard lock(mutex);
          for (auto& t : ended) finished.push_back(std::move(t));
        }
        finishedSignal.notify_all();
      }
      // Sleeps until a socket is ready, a post wakes it, or curl's own timers are due.
      curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : active) Release(*t);
    std::lock_guard lock(mutex);
    for (auto& t : incoming) unfinished.push_back(std::move(t));
    for (auto& t : active) unfinished.push_back(std::move(t));
    incoming.clear();
    active.clear();
  }

  // Frame thread: the outcome becomes visible here.
  static void Apply(Transfer& t) {
    HttpRequest& request = *t.request;
    std::string reason;
    if (!t.setupError.empty()) {
      request._result = HttpResult::ConnectionError;
      request._error = t.setupError;
      reason = t.setupError;
    } else if (t.code != CURLE_OK) {
      request._result = HttpResult::ConnectionError;
      // A transfer that ran means libcurl is loaded.
      request._error = t.errorBuffer[0] ? t.errorBuffer : Curl()->easy_strerror(t.code);
      // curl's generic text: the detailed one may name the host and port.
      reason = Curl()->easy_strerror(t.code);
    } else {
      request._responseCode = t.status;
      request._text = std::move(t.text);
      if (t.status >= 400) {
        request._result = HttpResult::ProtocolError;
        request._error = t.statusLine.empty() ? "HTTP error " + std::to_string(t.status) : t.statusLine;
        reason = "HTTP " + std::to_string(t.status);
      } else {
        request._result = HttpResult::Success;
      }
    }
    // Method and path only: the query, the headers and the body can carry keys and ids.
    if (!reason.empty() && AppInfo::isDeveloperBuild())
      Log::Warning("HTTP: " + request._method + " " + PathOf(request._url) + " failed: " + reason);
  }

  void Collect() {
    std::vector<std::unique_ptr<Transfer>> done;
    {
      std::lock_guard lock(mutex);
      done.swap(finished);
    }
    for (auto& t : done) {
      Apply(*t);
      --inFlight;
    }
  }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
  _impl->thread = std::thread([impl = _impl.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
  if (_impl->inFlight > 0) WaitForAll(_impl->quitWait);
  {
    std::lock_guard lock(_impl->mutex);
    _impl->stop = true;
  }
  _impl->Wake();
  _impl->thread.join();
  // Not before the join: a wake may still be reaching the handle while the thread stops.
  if (_impl->multi) _impl->curl->multi_cleanup(_impl->multi);
  _impl->Collect();  // what ended at the last moment

  std::string paths;
  for (const auto& t : _impl->unfinished) {
    t->request->_result = HttpResult::ConnectionError;
    t->request->_error = "Request aborted at quit";
    paths += (paths.empty() ? "" : ", ") + PathOf(t->url);
  }
  if (!_impl->unfinished.empty())
    Log::Warning("HTTP: " + std::to_string(_impl->unfinished.size()) +
                 " request(s) still in flight at quit were dropped: " + paths);
  _impl->unfinished.clear();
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
  request->_url = url;
  request->_method = "POST";

  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->url = std::move(url);
  transfer->body = std::move(body);
  transfer->timeoutMs = _impl->timeoutMs;
  for (const auto& header : headers) transfer->headerLines.push_back(header.name + ": " + header.value);
  {
    std::lock_guard lock(_impl->mutex);
    _impl->incoming.push_back(std::move(transfer));
  }
  ++_impl->inFlight;
  _impl->Wake();
  return request;
}

void HttpClient::Poll() { _impl->Collect(); }

size_t HttpClient::inFlight() const { return _impl->inFlight; }

bool HttpClient::WaitForAll(double seconds) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, seconds)));
  for (;;) {
    _impl->Collect();
    if (_impl->inFlight == 0) return true;
    std::unique_lock lock(_impl->mutex);
    if (!_impl->finishedSignal.wait_until(lock, deadline, [this] { return !_impl->finished.empty(); })) return false;
  }
}

void HttpClient::SetTimeout(double seconds) { _impl->timeoutMs = static_cast<long>(std::max(0.0, seconds) * 1000.0); }
void HttpClient::SetQuitWait(double seconds) { _impl->quitWait = std::max(0.0, seconds); }

std::string HttpClient::PathOf(std::string_view url) {
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t end = url.find_first_of("/?#", hostStart);
  if (end == std::string_view::npos || url[end] != '/') return "/";
  const size_t pathEnd = url.find_first_of("?#", end);
  return std::string(url.substr(end, pathEnd == std::string_view::npos ? std::string_view::npos : pathEnd - end));
}

}  // namespace platform
