#pragma once
// Where 3D sounds are heard from: the first active listener in the scene (usually on the camera).

#include "platform/engine/Component.h"

namespace platform {

class AudioListener : public Component {
 public:
  void OnEnable() override;
};

}  // namespace platform
