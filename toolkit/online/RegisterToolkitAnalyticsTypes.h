#pragma once
// Registers the component types of the analytics session, requests, attribution and A/B testing, so that
// the hub template can name them.

namespace Qorvin::Tessarel {

void RegisterToolkitAnalyticsTypes();

}  // namespace Qorvin::Tessarel
