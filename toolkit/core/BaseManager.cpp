/*
 * Gives managers the shared hub and its config, both null while no hub exists, and skips
 * OnDestroyNotQuitting once OnApplicationQuit has set isQuitting.
 */
#include "toolkit/core/BaseManager.h"

#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

QVManager* BaseManager::qvManager() const { return QVMANAGER.get(); }

const QVConfig* BaseManager::HubConfig() const {
  const QVManager* hub = qvManager();
  return hub ? hub->qvConfig.get() : nullptr;
}

void BaseManager::SetQvManager(QVManager* hub) { QVMANAGER = hub; }

void BaseManager::OnApplicationQuit() { isQuitting = true; }

void BaseManager::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace Qorvin::Tessarel
