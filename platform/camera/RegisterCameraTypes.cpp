#include "platform/camera/RegisterCameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/ComponentRegistry.h"

namespace platform {

void RegisterCameraTypes() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
  ComponentRegistry::Register<FramingTransposer>("FramingTransposer");
  ComponentRegistry::Register<CameraNoise>("CameraNoise");
  ComponentRegistry::Register<CameraBrain>("CameraBrain");
}

}  // namespace platform
