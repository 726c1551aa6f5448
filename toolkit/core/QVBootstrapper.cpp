#include "toolkit/core/QVBootstrapper.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

void QVBootstrapper::ExecuteQVManager() {
  if (QVManager::instance) return;
  platform::GameObject* hubTemplate = platform::Resources::LoadTemplate("QVManager");
  if (!hubTemplate) {
    platform::Log::Error(
        "[Tessarel] QVManager : the resource \"QVManager\" could not be loaded, the game runs without the toolkit");
    return;
  }
  platform::Engine::Current().Instantiate(*hubTemplate);
  // The copy's own creation step keeps it across scenes; without a hub component nothing registers.
  if (!QVManager::instance)
    platform::Log::Error("[Tessarel] QVManager : the resource \"QVManager\" carries no QVManager");
}

}  // namespace Qorvin::Tessarel
