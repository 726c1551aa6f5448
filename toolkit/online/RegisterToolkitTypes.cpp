#include "toolkit/online/RegisterToolkitTypes.h"

#include "platform/audio/RegisterAudioTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "toolkit/core/RegisterToolkitCoreTypes.h"
#include "toolkit/online/RegisterToolkitAdsTypes.h"
#include "toolkit/online/RegisterToolkitAnalyticsTypes.h"

namespace Qorvin::Tessarel {

void RegisterToolkitTypes() {
  platform::RegisterUiTypes();
  platform::RegisterAudioTypes();
  RegisterToolkitCoreTypes();
  RegisterToolkitAdsTypes();
  RegisterToolkitAnalyticsTypes();
}

}  // namespace Qorvin::Tessarel
