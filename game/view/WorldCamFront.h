#pragma once
// Keeps a world-space canvas facing the rendering camera, and renders it with that camera.

#include "game/base/QVBehaviour.h"

namespace Qorvin {

class WorldCamFront : public QVBehaviour {
 public:
  int ExecutionOrder() const override;
  void Awake() override;
  void Update() override;

 private:
  void Face();
};

}  // namespace Qorvin
