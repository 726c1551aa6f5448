#pragma once
// Talks to the publisher's games API: builds its URLs, posts JSON bodies without waiting, hands the answer of
// a tracked request to its completion action (one per frame at most), writes the request log, stores the
// advertising id the platform reports at start-up, and offers the getters the session report is filled from.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/BaseManager.h"

namespace platform {
class HttpRequest;
}

namespace Qorvin::Tessarel {

class RequestManager : public BaseManager {
 public:
  enum class e_Platforms { None = 0, Ios = 1, Android = 2 };
  // The answer's body, or nothing when the request failed.
  using OnComplete = std::function<void(const std::optional<std::string>& body)>;

  // The API version written into every URL.
  static constexpr int VERSION = 6;
  // Selects the development base for URLs not asked as production.
  static constexpr bool DEV_MODE = false;
  // The name the request log's error line gives the request object's type.
  static constexpr const char* REQUEST_TYPE_NAME = "platform::HttpRequest";

  // The production base: the games API origin followed by "/v". The origin is the launch setting
  // "api-base" when given, otherwise the config's gamesApiOrigin.
  static std::string URL_PROD();
  // The development base: a local server on port 3000, followed by "/v".
  static std::string URL_DEV();

  // base + VERSION + "/" + path; the development base only with DEV_MODE set and prod false.
  static std::string GetUrlEmptyStatic(std::string_view path, bool prod = false);
  std::string GetUrlEmpty(std::string_view path) const;

  // Sends data as a JSON POST; only a request with an action is tracked.
  void SendPost(const std::string& uri, const std::string& data, OnComplete action = nullptr);

  // Getters for the session report, each read when called.
  std::string GetDeviceKey() const;
  std::string GetGameKey() const;
  std::string GetGameVersion() const;
  std::string GetGameAbTesting() const;
  int GetDevicePlatform() const { return static_cast<int>(e_Platforms::Android); }
  e_Platforms GetPlatform() const { return e_Platforms::Android; }
  std::string GetAdvertisingId() const;
  std::string GetDeviceAdvertisingId() const { return GetAdvertisingId(); }

  // The request log line, only while the config's activeLogs holds TSRequests.
  void DebugLog(std::string_view message) const;

  // Tracked requests whose completion was not handled yet.
  size_t trackedCount() const { return _requests.size(); }

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool LogsRequests() const;

  std::vector<std::pair<std::shared_ptr<const platform::HttpRequest>, OnComplete>> _requests;
};

}  // namespace Qorvin::Tessarel
