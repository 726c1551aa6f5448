#pragma once

namespace Qorvin {

// Registers the game flow and the map choice by name for templates and scenes.
void RegisterGameFlowTypes();

}  // namespace Qorvin
