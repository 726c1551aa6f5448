/*
 * Gives the object's canvas the CAM camera once, in Awake, and copies that camera's rotation onto
 * the object there and in each Update.
 */
#include "game/view/WorldCamFront.h"

#include "game/base/GameExecutionOrders.h"
#include "game/player/Cam.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Qorvin {

int WorldCamFront::ExecutionOrder() const { return GameExecutionOrders::WorldCamFront; }

void WorldCamFront::Awake() {
  QVBehaviour::Awake();
  if (auto* canvas = GetComponent<platform::Canvas>(); canvas && CAM && CAM->qvCamera)
    canvas->worldCamera = CAM->qvCamera.get();
  Face();
}

void WorldCamFront::Update() { Face(); }

void WorldCamFront::Face() {
  // Copying the rotation, not aiming at the camera, keeps the canvas parallel to the screen.
  if (CAM && CAM->qvCamera) transform().SetRotation(CAM->qvCamera->transform().rotation());
}

}  // namespace Qorvin
