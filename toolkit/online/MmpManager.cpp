/*
 * Picks the attribution managers in Awake and passes start-up, events and consent on to them,
 * skipping any reference that has gone.
 */
#include "toolkit/online/MmpManager.h"

#include "platform/engine/Fields.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/online/MmpBaseManager.h"
#include "toolkit/online/TenjinManager.h"

namespace Qorvin::Tessarel {

int MmpManager::ExecutionOrder() const { return ExecutionOrders::MmpManager; }

void MmpManager::Fields(platform::FieldVisitor& v) { v("tenjinManager", tenjinManager); }

void MmpManager::Awake() {
  RegisterOnHub(this);
  const QVConfig* config = HubConfig();
  // A missing config counts as Tenjin enabled.
  const bool useTenjin = !config || config->MmpTenjin;
  if (useTenjin && tenjinManager) _mmps.emplace_back(tenjinManager.get());
}

void MmpManager::Init() {
  for (const auto& mmp : _mmps) {
    if (!mmp) continue;
    // Attribution objects may wait inactive on the hub template until now.
    mmp->gameObject().SetActive(true);
    mmp->Init();
  }
  // Raised after the loop so listeners find the managers started; _isInit turns true only once
  // Invoke has returned.
  OnMmpsInit.Invoke();
  _isInit = true;
}

void MmpManager::SendEvent(const std::string& eventName) {
  for (const auto& mmp : _mmps)
    if (mmp) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (const auto& mmp : _mmps)
    if (mmp) mmp->SetConsent(consent);
}

}  // namespace Qorvin::Tessarel
