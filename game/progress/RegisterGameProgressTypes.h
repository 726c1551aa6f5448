#pragma once

namespace Qorvin {

// Registers the stored progress and the currencies by name for templates and scenes.
void RegisterGameProgressTypes();

}  // namespace Qorvin
