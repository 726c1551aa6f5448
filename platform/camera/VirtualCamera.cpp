#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

namespace platform {

Transform* VirtualCamera::follow() const {
  GameObject* o = _follow.get();
  return o ? &o->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) {
  _follow = Ref<GameObject>(target ? &target->gameObject() : nullptr);
}

bool VirtualCamera::isLive() const {
  CameraRig* rig = CameraRig::Find();
  return rig && rig->liveCamera() == this;
}

FramingTransposer* VirtualCamera::framingTransposer() const { return gameObject().GetComponent<FramingTransposer>(); }
CameraNoise* VirtualCamera::noise() const { return gameObject().GetComponent<CameraNoise>(); }

void VirtualCamera::OnEnable() { CameraRig::Get().Add(*this); }

void VirtualCamera::OnDisable() {
  if (CameraRig* rig = CameraRig::Find()) rig->Remove(*this);
}

void VirtualCamera::Fields(FieldVisitor& v) {
  v("priority", priority);
  v("fieldOfView", fieldOfView);
  v("follow", _follow);
}

}  // namespace platform
