/*
 * Posts JSON to the games API and picks up the answers by polling. SendPost puts a request that
 * has an action into _requests; Update later finds a finished one, takes it out and runs its
 * action. The URL functions are static and read the origin afresh on each call, so they work
 * without an instance. The getters that depend on the config or on a sibling manager give an empty
 * string when it is absent.
 */
#include "toolkit/online/RequestManager.h"

#include "platform/device/AdvertisingId.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/ABTestingManager.h"

namespace Qorvin::Tessarel {
namespace {

// The origin the games API is reached at: the launch setting first, then the shipped config.
std::string GamesApiOrigin() {
  std::string origin = platform::Application::GetSetting("api-base");
  if (origin.empty()) {
    if (const QVConfig* config = QVManager::FindConfig()) origin = config->gamesApiOrigin;
  }
  // URL_PROD appends "/v", so an origin ending in "/" would give "//v6/". With neither source set
  // the result stays empty, which is what Awake warns about.
  if (!origin.empty() && origin.back() == '/') origin.pop_back();
  return origin;
}

}  // namespace

std::string RequestManager::URL_PROD() { return GamesApiOrigin() + "/v"; }

std::string RequestManager::URL_DEV() { return "http://localhost:3000/v"; }

// The path is appended as given and needs no leading slash: "session" becomes the base followed by
// "6/session".
std::string RequestManager::GetUrlEmptyStatic(std::string_view path, bool prod) {
  const std::string base = DEV_MODE && !prod ? URL_DEV() : URL_PROD();
  return base + std::to_string(VERSION) + "/" + std::string(path);
}

std::string RequestManager::GetUrlEmpty(std::string_view path) const { return GetUrlEmptyStatic(path, false); }

int RequestManager::ExecutionOrder() const { return ExecutionOrders::RequestManager; }

void RequestManager::Awake() {
  RegisterOnHub(this);
  if (GamesApiOrigin().empty()) QVConfig::LogWarning("[Request] no games API origin: session reports cannot be sent");
}

void RequestManager::Start() {
  platform::Ref<RequestManager> self(this);
  // The answer can come after this component is gone, so the callback holds a Ref and tests it
  // before reaching for the sibling.
  platform::AdvertisingId::Request([self](const std::string& advertisingId, bool, const std::string&) {
    // Only a real id replaces the stored one; the tracking flag and the error text are not used.
    if (!self || advertisingId.empty()) return;
    if (QVDataManager* data = self->Sibling<QVDataManager>()) data->SetAdvertisingId(advertisingId);
  });
}

void RequestManager::SendPost(const std::string& uri, const std::string& data, OnComplete action) {
  auto request = platform::HttpClient::Current().Post(uri, data, {{"Content-Type", "application/json"}});
  // A request without an action is not kept, so its outcome, failure included, is neither polled
  // nor logged.
  if (action) _requests.emplace_back(std::move(request), std::move(action));
  // The report can be large: build the line only when it is written.
  if (LogsRequests()) DebugLog("[POST] " + uri + " = " + data);
}

void RequestManager::Update() {
  // One finished request a frame, so a burst of answers never stalls a frame.
  for (auto it = _requests.begin(); it != _requests.end(); ++it) {
    if (!it->first->isDone()) continue;
    // Request and action are moved out and the entry erased before the action runs: an action may
    // call SendPost, which grows _requests and can invalidate the iterator. For the same reason
    // the loop ends with a return after one request.
    const std::shared_ptr<const platform::HttpRequest> request = std::move(it->first);
    const OnComplete action = std::move(it->second);
    _requests.erase(it);
    const platform::HttpResult result = request->result();
    // Only these two results count as failure; any other finished request hands its body on, even
    // an empty one.
    if (result == platform::HttpResult::ConnectionError || result == platform::HttpResult::ProtocolError) {
      action(std::nullopt);
      DebugLog("[" + std::string(REQUEST_TYPE_NAME) + "][ERROR] " + request->url() + " " + request->error());
    } else {
      action(request->text());
    }
    return;
  }
}

std::string RequestManager::GetDeviceKey() const { return QVConfig::deviceKey(); }

std::string RequestManager::GetGameKey() const {
  const QVConfig* config = HubConfig();
  return config ? config->gameQvId : std::string();
}

std::string RequestManager::GetGameVersion() const { return platform::AppInfo::version(); }

std::string RequestManager::GetGameAbTesting() const {
  ABTestingManager* ab = Sibling<ABTestingManager>();
  return ab ? ab->GetPlayerSample() : std::string();
}

std::string RequestManager::GetAdvertisingId() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  return data ? data->GetAdvertisingId() : std::string();
}

bool RequestManager::LogsRequests() const {
  const QVConfig* config = HubConfig();
  return config && HasFlag(config->activeLogs, QVLogCategories::TSRequests);
}

void RequestManager::DebugLog(std::string_view message) const {
  if (!LogsRequests()) return;
  platform::Log::Info("[Tessarel - Request]" + std::string(message));
}

}  // namespace Qorvin::Tessarel
