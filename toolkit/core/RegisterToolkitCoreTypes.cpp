/*
 * Makes the toolkit's types known to the engine by name and arranges for QVBootstrapper to run at
 * engine start. RegisterToolkitCoreTypes includes the smaller screen set, so a caller needs one of
 * the two functions, not both. Registration is repeated on each call, while the start-up hook is
 * added once per process.
 */
#include "toolkit/core/RegisterToolkitCoreTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "toolkit/core/I18nElement.h"
#include "toolkit/core/I18nManager.h"
#include "toolkit/core/I18nResourcesManager.h"
#include "toolkit/core/PushNotificationManager.h"
#include "toolkit/core/QVBootstrapper.h"
#include "toolkit/core/QVConfig.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVEditorUtils.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/QVRatePopup.h"
#include "toolkit/core/SoundElement.h"
#include "toolkit/core/SoundManager.h"
#include "toolkit/core/SoundResourcesManager.h"
#include "toolkit/core/VibrationManager.h"

namespace Qorvin::Tessarel {

void RegisterToolkitScreenTypes() {
  // The string is the registered name and is independent of the C++ class name: renaming the class
  // alone leaves it unchanged.
  platform::ComponentRegistry::Register<QVRatePopup>("QVRatePopup");
  platform::ComponentRegistry::Register<I18nElement>("I18nElement");
}

void RegisterToolkitCoreTypes() {
  using platform::ComponentRegistry;
  RegisterToolkitScreenTypes();
  ComponentRegistry::Register<QVManager>("QVManager");
  ComponentRegistry::Register<QVDataManager>("QVDataManager");
  ComponentRegistry::Register<SoundManager>("SoundManager");
  ComponentRegistry::Register<SoundResourcesManager>("SoundResourcesManager");
  ComponentRegistry::Register<SoundElement>("SoundElement");
  ComponentRegistry::Register<VibrationManager>("VibrationManager");
  ComponentRegistry::Register<I18nResourcesManager>("I18nResourcesManager");
  ComponentRegistry::Register<I18nManager>("I18nManager");
  ComponentRegistry::Register<PushNotificationManager>("PushNotificationManager");
  ComponentRegistry::Register<QVManagerEditor>("QVManagerEditor");
  // QVConfig is an asset, not a component, so it goes to Resources instead of the component
  // registry.
  platform::Resources::RegisterAssetType<QVConfig>("QVConfig");

  // Start-up hooks outlive engines; one is enough for the whole process.
  static bool hookAdded = false;
  // Without this flag a second call would add the hook again and ExecuteQVManager would run twice
  // at start-up.
  if (!hookAdded) {
    platform::Engine::AddStartupHook(&QVBootstrapper::ExecuteQVManager);
    hookAdded = true;
  }
}

}  // namespace Qorvin::Tessarel
