#include "toolkit/core/BaseManager.h"

#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

QVManager* BaseManager::qvManager() const { return QVMANAGER.get(); }

void BaseManager::SetQvManager(QVManager* hub) { QVMANAGER = hub; }

void BaseManager::OnApplicationQuit() { isQuitting = true; }

void BaseManager::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace Qorvin::Tessarel
