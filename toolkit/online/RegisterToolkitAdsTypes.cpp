/*
 * Ties the name "AdsManager" to the AdsManager class in the component registry.
 */
#include "toolkit/online/RegisterToolkitAdsTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "toolkit/online/AdsManager.h"

namespace Qorvin::Tessarel {

void RegisterToolkitAdsTypes() { platform::ComponentRegistry::Register<AdsManager>("AdsManager"); }

}  // namespace Qorvin::Tessarel
