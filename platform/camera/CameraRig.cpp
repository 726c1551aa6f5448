#include "platform/camera/CameraRig.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform {

CameraRig::CameraRig() {
  // After LateUpdate, before particles (-50) and anything that draws.
  Engine::Current().AddHook(
      Phase::Render, [this] { Update(Time::deltaTime()); }, -100);
}

CameraRig* CameraRig::Find() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindService<CameraRig>() : nullptr;
}

void CameraRig::Add(VirtualCamera& camera) {
  Remove(camera);
  _virtual.push_back({&camera, ++_enableCount});
}

void CameraRig::Remove(VirtualCamera& camera) {
  _virtual.erase(std::remove_if(_virtual.begin(), _virtual.end(), [&](const Entry& e) { return e.camera == &camera; }),
                 _virtual.end());
}

void CameraRig::Add(Camera& camera) {
  if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void CameraRig::Remove(Camera& camera) {
  _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &camera), _cameras.end());
}

// The highest priority is live; between equals, the one enabled last.
VirtualCamera* CameraRig::liveCamera() const {
  const Entry* best = nullptr;
  for (const Entry& e : _virtual) {
    if (!e.camera->isActiveAndEnabled()) continue;
    if (!best || e.camera->priority > best->camera->priority ||
        (e.camera->priority == best->camera->priority && e.enabledAt > best->enabledAt))
      best = &e;
  }
  return best ? best->camera : nullptr;
}

void CameraRig::Update(float dt) {
  // Every shot keeps tracking, so one that becomes live is already in place.
  std::vector<Ref<VirtualCamera>> shots;
  shots.reserve(_virtual.size());
  for (const Entry& e : _virtual) shots.emplace_back(e.camera);
  for (auto& shot : shots) {
    VirtualCamera* vc = shot.get();
    if (!vc || !vc->isActiveAndEnabled()) continue;
    if (FramingTransposer* body = vc->framingTransposer(); body && body->isActiveAndEnabled()) body->Track(*vc, dt);
  }
  // A new live shot blends in from wherever the camera is now; the first one of a run cuts in at once.
  VirtualCamera* live = liveCamera();
  Camera* main = Camera::main();
  if (!live || !main) {
    _live = Ref<VirtualCamera>(live);
    return;
  }
  Transform& out = main->transform();
  const CameraBrain* brain = main->gameObject().GetComponent<CameraBrain>();
  const float blend = brain && brain->isActiveAndEnabled() ? brain->defaultBlend : blendTime;
  if (_live.get() != live) {
    const bool hadLive = _live.get() != nullptr;
    _live = Ref<VirtualCamera>(live);
    _blending = hadLive && blend > 0.f;
    _blendDuration = blend;
    _blendElapsed = 0.f;
    _fromPosition = out.position();
    _fromRotation = out.rotation();
    _fromFov = main->fieldOfView;
  }
  const Transform& shot = live->transform();
  Vector3 position = shot.position();
  Quaternion rotation = shot.rotation();
  float fov = live->fieldOfView;
  if (_blending) {
    _blendElapsed += dt;
    const float x = Mathf::Clamp01(_blendElapsed / _blendDuration);
    const float w = x * x * (3.f - 2.f * x);  // eased in and out: no jolt at either end
    position = Lerp(_fromPosition, position, w);
    rotation = Quat::Slerp(_fromRotation, rotation, w);
    fov = Mathf::Lerp(_fromFov, fov, w);
    if (x >= 1.f) _blending = false;
  }
  // Shake goes on top of the blended pose, in the camera's own frame.
  if (CameraNoise* noise = live->noise(); noise && noise->isActiveAndEnabled()) {
    noise->Advance(dt);
    Vector3 offset, euler;
    noise->Offsets(offset, euler);
    position += rotation * offset;
    rotation = glm::normalize(rotation * Quat::Euler(euler));
  }
  out.SetPositionAndRotation(position, rotation);
  main->fieldOfView = fov;
}

}  // namespace platform
