/*
 * Ties the component names of the analytics, request, attribution and A/B testing managers to
 * their classes in the component registry.
 */
#include "toolkit/online/RegisterToolkitAnalyticsTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "toolkit/online/ABTestingManager.h"
#include "toolkit/online/AnalyticsManager.h"
#include "toolkit/online/MmpManager.h"
#include "toolkit/online/RequestManager.h"
#include "toolkit/online/TenjinManager.h"

namespace Qorvin::Tessarel {

void RegisterToolkitAnalyticsTypes() {
  using platform::ComponentRegistry;
  // The strings are lookup names separate from the C++ class names; renaming a class must leave
  // its string unchanged.
  ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
  ComponentRegistry::Register<RequestManager>("RequestManager");
  ComponentRegistry::Register<MmpManager>("MmpManager");
  ComponentRegistry::Register<TenjinManager>("TenjinManager");
  ComponentRegistry::Register<ABTestingManager>("ABTestingManager");
}

}  // namespace Qorvin::Tessarel
