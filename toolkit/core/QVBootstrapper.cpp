#include "toolkit/core/QVBootstrapper.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

void QVBootstrapper::ExecuteQVManager() {
  if (QVManager::instance) return;
  // A hub template that is there but broken is a broken build: running on without the toolkit would hide it.
  auto refuse = [](const std::string& why) {
    platform::Engine::Current().RefuseStart("the hub template \"QVManager\" is refused: " + why);
  };
  if (!platform::Resources::TemplateExists("QVManager")) {
    if (platform::Resources::LinkedOutside("QVManager"))
      return refuse("it " + platform::Resources::MissingReason("QVManager"));
    platform::Log::Error(
        "[Tessarel] QVManager : the resource \"QVManager\" could not be found, the game runs without the toolkit");
    return;
  }
  platform::LogCapture capture;
  platform::GameObject* hubTemplate = platform::Resources::LoadTemplate("QVManager");
  if (!hubTemplate) {
    const auto errors = capture.texts(platform::LogLevel::Error);
    return refuse(errors.empty() ? "it does not load" : errors.front());
  }
  platform::Engine::Current().Instantiate(*hubTemplate);
  // The copy's own creation step keeps it across scenes; without a hub component nothing registers.
  if (!QVManager::instance) refuse("it carries no QVManager");
}

}  // namespace Qorvin::Tessarel
