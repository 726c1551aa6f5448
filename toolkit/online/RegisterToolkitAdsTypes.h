#pragma once
// Registers the ads component types so the hub template can name them. Call it before loading anything;
// calling again is harmless.

namespace Qorvin::Tessarel {

void RegisterToolkitAdsTypes();

}  // namespace Qorvin::Tessarel
