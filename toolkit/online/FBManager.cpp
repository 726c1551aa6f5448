/*
 * Brings up two SDKs at different steps: the social one in Awake, only when the config has an app
 * id, and the analytics one in Start. Either an SDK already running or the Init callback leads to
 * InitCallback, which reports activation; the hide callback drives the time scale.
 */
#include "toolkit/online/FBManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/Sdk.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

int FBManager::ExecutionOrder() const { return ExecutionOrders::FBManager; }

void FBManager::Awake() {
  RegisterOnHub(this);
  const QVConfig* config = HubConfig();
  if (!config || config->FbAppId.empty()) {
    QVConfig::LogWarning("[Facebook] not init");
    return;
  }
  _isEnable = true;
  platform::SocialSdk& sdk = platform::Sdk::Social();
  // An SDK that is already up is not initialised again; the callback step runs directly.
  if (sdk.IsInitialized()) {
    InitCallback();
    return;
  }
  // The callbacks arrive on a later frame: they must not reach a manager that is gone by then.
  const platform::Ref<FBManager> self(this);
  sdk.Init(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool isGameShown) {
        if (self) self->OnHideGame(isGameShown);
      });
}

void FBManager::InitCallback() {
  if (!_isEnable) return;
  platform::SocialSdk& sdk = platform::Sdk::Social();
  if (sdk.IsInitialized())
    sdk.ActivateApp();
  else
    platform::Log::Info("Failed to Initialize the Facebook SDK");
}

void FBManager::OnHideGame(bool isGameShown) {
  if (!_isEnable) return;
  platform::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

int FirebaseManager::ExecutionOrder() const { return ExecutionOrders::FirebaseManager; }

void FirebaseManager::Start() {
  platform::AnalyticsSdk& sdk = platform::Sdk::Analytics();
  // The callback holds the SDK, not this manager, so it does not depend on the manager still
  // existing.
  sdk.CheckAndFixDependenciesAsync([&sdk](platform::DependencyStatus) { sdk.SetAnalyticsCollectionEnabled(true); });
}

}  // namespace Qorvin::Tessarel
