#pragma once
// The types of every module but the window front end's, in one list: the executable registers them through
// RegisterModules (Modules.cpp), and tests that build game scenes without a window call this directly. Inline so
// that such a test needs no more than the libraries it already links.

#include "game/RegisterGameTypes.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/camera/RegisterCameraTypes.h"
#include "platform/fx/RegisterFxTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/spline/RegisterSplineTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "toolkit/online/RegisterToolkitTypes.h"

namespace qorvin_app {

inline void RegisterModuleTypes() {
  platform::RegisterUiTypes();
  platform::RegisterAudioTypes();
  platform::RegisterAnimationTypes();
  platform::RegisterSplineTypes();
  platform::RegisterFxTypes();
  platform::RegisterPhysicsTypes();
  platform::RegisterCameraTypes();
  Qorvin::Tessarel::RegisterToolkitTypes();
  Qorvin::RegisterGameTypes();
}

}  // namespace qorvin_app
