/*
 * Enters the progress components in the component registry under fixed strings; templates and
 * scenes refer to a class by its string, so changing one breaks those that use it.
 */
#include "game/progress/RegisterGameProgressTypes.h"

#include "game/progress/CurrencyItem.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/DataManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

void RegisterGameProgressTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<DataManager>("DataManager");
  ComponentRegistry::Register<CurrencyManager>("CurrencyManager");
  ComponentRegistry::Register<CurrencyItem>("CurrencyItem");
}

}  // namespace Qorvin
