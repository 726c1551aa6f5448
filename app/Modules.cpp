#include "app/Modules.h"

namespace qorvin_app {

bool ConfigureModules(const Options&, std::string&) { return true; }

void RegisterModules() {}

void ShutdownModules() {}

}  // namespace qorvin_app
