#pragma once
// The toolkit hub: one per run, created before the first scene and kept across scenes. It carries the
// settings asset and one property per toolkit manager (each manager sets its own at creation), counts
// launches and brackets every level for analytics and the milestone events.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/engine/Object.h"
#include "toolkit/core/BaseManager.h"
#include "toolkit/core/HubLinks.h"
#include "toolkit/core/QVConfig.h"

namespace Qorvin::Tessarel {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class I18nManager;
class MmpManager;
class PushNotificationManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;
class QVDataManager;

class QVManager : public BaseManager {
 public:
  // The single hub of the run.
  static inline platform::Ref<QVManager> instance;

  // The settings asset, set on the hub template (a default one when the template has none).
  std::shared_ptr<QVConfig> qvConfig;

  // Managers, empty until each registers itself.
  platform::Ref<ABTestingManager> abTestingManager;
  platform::Ref<AdsManager> adsManager;
  platform::Ref<AnalyticsManager> analyticsManager;
  platform::Ref<FBManager> fbManager;
  platform::Ref<I18nManager> i18nManager;
  platform::Ref<MmpManager> mmpManager;
  platform::Ref<PushNotificationManager> pushNotificationManager;
  platform::Ref<RequestManager> requestManager;
  platform::Ref<SettingManager> settingManager;
  platform::Ref<SoundManager> soundManager;
  platform::Ref<VibrationManager> vibrationManager;
  platform::Ref<QVDataManager> dataManager;

  // The property of the manager of type T: its registration slot (works while T is only declared).
  template <class T>
  platform::Ref<T>& Property();
  template <class T>
  const platform::Ref<T>& Property() const {
    return const_cast<QVManager*>(this)->Property<T>();
  }
  // The registered manager of type T, or null while it is absent.
  template <class T>
  T* Manager() const {
    return Property<T>().get();
  }
  // The manager of type T on the hub of the run, or null while there is no hub or no such manager. Game code
  // reaches the toolkit this way:
  //   if (auto* ads = QVManager::Find<AdsManager>()) ads->ShowInterstitial([this] { NextLevel(); });
  template <class T>
  static T* Find() {
    const QVManager* hub = instance.get();
    return hub ? hub->Manager<T>() : nullptr;
  }
  // The settings asset of the hub of the run, or null while there is none.
  static const QVConfig* FindConfig();

  // A level is started and not yet finished.
  bool HasGameStarted() const { return _hasGameStarted; }
  // The level of the last accepted start; kept after the finish.
  int currentLevel() const { return _currentLevel; }

  // Installed from the editor or as a developer build, or a debug build.
  static bool IsTestBuild();
  int GetPlayerLaunchCount() const;
  // The launch count is exactly 1.
  bool IsFirstTimeAppLaunched() const;

  // The game calls these when a level starts and when it is won or lost.
  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete);
  // With a score, reported as {"score": score}.
  void OnGameFinished(bool levelComplete, float score);
  // With any end data the JSON writer takes (defined in ToolkitJson.h).
  template <class T>
  void OnGameFinishedWithData(bool levelComplete, const T& data);

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Writes the end data as JSON text; empty when writing failed.
  using EndDataWriter = std::function<std::optional<std::string>()>;

  void _OnGameFinished(bool levelComplete, const EndDataWriter& data = nullptr);
  void CheckMmpLaunchCountEvent();
  void SendLaunchCountEvent();

  bool _hasGameStarted = false;
  int _currentLevel = 0;
};

template <class T>
platform::Ref<T>& QVManager::Property() {
  if constexpr (std::is_same_v<T, ABTestingManager>)
    return abTestingManager;
  else if constexpr (std::is_same_v<T, AdsManager>)
    return adsManager;
  else if constexpr (std::is_same_v<T, AnalyticsManager>)
    return analyticsManager;
  else if constexpr (std::is_same_v<T, FBManager>)
    return fbManager;
  else if constexpr (std::is_same_v<T, I18nManager>)
    return i18nManager;
  else if constexpr (std::is_same_v<T, MmpManager>)
    return mmpManager;
  else if constexpr (std::is_same_v<T, PushNotificationManager>)
    return pushNotificationManager;
  else if constexpr (std::is_same_v<T, RequestManager>)
    return requestManager;
  else if constexpr (std::is_same_v<T, SettingManager>)
    return settingManager;
  else if constexpr (std::is_same_v<T, SoundManager>)
    return soundManager;
  else if constexpr (std::is_same_v<T, VibrationManager>)
    return vibrationManager;
  else if constexpr (std::is_same_v<T, QVDataManager>)
    return dataManager;
  else
    static_assert(!std::is_same_v<T, T>, "not a manager of the hub");
}

template <class T>
void BaseManager::RegisterOnHub(T* self) const {
  if (QVManager* hub = qvManager()) hub->Property<T>() = self;
}

template <class T>
T* BaseManager::Sibling() const {
  const QVManager* hub = qvManager();
  return hub ? hub->Manager<T>() : nullptr;
}

template <class Link, class T>
Link* BaseManager::SiblingLink() const {
  const QVManager* hub = qvManager();
  return hub ? LinkOf<Link>(hub->Property<T>()) : nullptr;
}

}  // namespace Qorvin::Tessarel
