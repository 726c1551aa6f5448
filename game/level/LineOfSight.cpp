#include "game/level/LineOfSight.h"

#include <algorithm>
#include <string>

#include "game/base/GameStates.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/fx/Material.h"
#include "platform/fx/Mesh.h"
#include "platform/fx/MeshFilter.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

bool Playing() {
  const Qorvin::GameStates* game = Qorvin::GameStates::Current();
  return game && game->state() == Qorvin::GameStates::States::Playing;
}

}  // namespace

void LineOfSight::Fields(platform::FieldVisitor& v) {
  v("_quality", _quality);
  v("_maxAngle", _maxAngle);
  v("_maxDistance", _maxDistance);
  v("_cullingMask", _cullingMask);
  v("_cullingMask2", _cullingMask2);
  v("_idle", _idle);
  v("_suspicious", _suspicious);
  v("_alerted", _alerted);
  v("_currentStatus", _currentStatus);
  v("_displayRaysInEditor", _displayRaysInEditor);
  v("_drawHeight", _drawHeight);
}

void LineOfSight::Awake() {
  QVBehaviour::Awake();
  // Two negative factors would multiply into a full fan cast backwards.
  if (_quality < 0) {
    platform::Log::Warning("LineOfSight " + gameObject().name() + ": _quality " + std::to_string(_quality) +
                           " is negative, using 0");
    _quality = 0;
  }
  if (_maxAngle < 0) {
    platform::Log::Warning("LineOfSight " + gameObject().name() + ": _maxAngle " + std::to_string(_maxAngle) +
                           " is negative, using 0");
    _maxAngle = 0;
  }
}

void LineOfSight::Start() {
  _cullingMask = _cullingMask2;
  _hits.clear();
  _seen.clear();
  _mesh = GetComponent<platform::MeshFilter>();
  _meshRenderer = GetComponent<platform::MeshRenderer>();
  SetStatus(Status::Suspicious);
  UpdateMesh();
}

void LineOfSight::Update() {
  if (Playing()) CastRays();
}

void LineOfSight::LateUpdate() {
  if (Playing()) UpdateMesh();
}

int LineOfSight::rayCount() const { return std::max(_quality, 0) * std::max(_maxAngle, 0); }

platform::Mesh* LineOfSight::mesh() const {
  platform::MeshFilter* filter = _mesh ? _mesh.get() : GetComponent<platform::MeshFilter>();
  return filter ? &filter->mesh() : nullptr;
}

void LineOfSight::CastRays() {
  const int n = rayCount();
  if (n == 0) {
    _hits.clear();
    _seen.clear();
    _ends.clear();
    return;
  }
  const platform::Transform& t = transform();
  platform::RayFan fan;
  fan.origin = t.position();
  // forward() and up() each walk the parents for the rotation: once is enough.
  const platform::Quaternion rotation = t.rotation();
  fan.forward = rotation * platform::Vec3::forward;
  fan.up = rotation * platform::Vec3::up;
  fan.startAngle = -static_cast<float>(_maxAngle) / 2.f;
  fan.angleStep = 1.f / static_cast<float>(_quality);
  fan.count = n;
  fan.maxDistance = _maxDistance;
  fan.layerMask = _cullingMask;
  fan.queryTriggerInteraction = platform::QueryTriggerInteraction::UseGlobal;
  // A miss ends at the reach, where the cone's edge is drawn.
  fan.endMisses = true;
  platform::Physics::RaycastFan(fan, _hits);
  // One pass while the hits are fresh, so that sight checks and the mesh need not read them again.
  _seen.clear();
  _ends.resize(static_cast<size_t>(n));
  const platform::Collider* last = nullptr;
  for (int i = 0; i < n; ++i) {
    const platform::RaycastHit& hit = _hits[static_cast<size_t>(i)];
    const platform::Collider* collider = hit.collider.get();
    if (collider && collider != last) {
      _seen.push_back(hit.collider);
      last = collider;
    }
    _ends[static_cast<size_t>(i)] = hit.point;
  }
}

void LineOfSight::UpdateMesh() {
  if (_hits.empty() || !_mesh) return;
  platform::Mesh& mesh = _mesh->mesh();
  const int n = static_cast<int>(_hits.size());
  const bool rebuilt = !_buffersBuilt || mesh.vertexCount() != n + 1 || static_cast<int>(mesh.uv().size()) != n + 1;
  if (rebuilt) {
    mesh.Clear();
    mesh.SetVertices(std::vector<platform::Vector3>(static_cast<size_t>(n + 1), platform::Vec3::zero));
    mesh.SetUV(std::vector<platform::Vector2>(static_cast<size_t>(n + 1), platform::Vector2(0.f)));
    std::vector<int> triangles(static_cast<size_t>(3 * std::max(n - 1, 0)), 0);
    for (int k = 0; k + 2 <= n; ++k) {
      triangles[static_cast<size_t>(3 * k + 1)] = k + 1;
      triangles[static_cast<size_t>(3 * k + 2)] = k + 2;
    }
    mesh.SetTriangles(triangles);
    _buffersBuilt = true;
  }
  // One matrix for the whole fan rather than one inverse per end point.
  const platform::Matrix4 toLocal = transform().worldToLocalMatrix();
  const glm::mat3 linear(toLocal);
  const platform::Vector3 shift = platform::Vector3(toLocal[3]) + platform::Vector3(0.f, _drawHeight, 0.f);
  const platform::Vector3 origin(0.f, _drawHeight, 0.f);
  // Written straight into the mesh; a fan that ends where it ended last frame (a guard standing before still
  // walls) leaves it as it is.
  bool changed = rebuilt;
  mesh.EditVertices([&](std::span<platform::Vector3> vertices) {
    changed = changed || vertices[0] != origin;
    vertices[0] = origin;
    for (int i = 0; i < n; ++i) {
      // linear * point, spelled out so that it inlines (the same sums in the same order).
      const platform::Vector3& p = _ends[static_cast<size_t>(i)];
      const platform::Vector3 local = linear[0] * p.x + linear[1] * p.y + linear[2] * p.z + shift;
      platform::Vector3& vertex = vertices[static_cast<size_t>(i + 1)];
      changed = changed || vertex != local;
      vertex = local;
    }
    return changed;
  });
  if (!changed) return;
  const std::vector<platform::Vector3>& vertices = mesh.vertices();
  mesh.EditUV([&](std::span<platform::Vector2> uv) {
    for (size_t i = 0; i < uv.size(); ++i) uv[i] = platform::Vector2(vertices[i].x, vertices[i].z);
    return true;
  });
  // The fan is flat and its end points keep their order round the origin, so its normals only change with its
  // ray count; the bounds follow every move.
  if (rebuilt) mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

bool LineOfSight::SeeByTag(std::string_view tagName) const {
  // Neighbouring rays mostly end on the same collider, and finding the object a hit counts for walks up to its
  // body: look it up once for each run of rays on one collider.
  for (const auto& seen : _seen) {
    const platform::Collider* collider = seen.get();
    if (!collider) continue;
    const platform::Rigidbody* body = collider->attachedRigidbody();
    const platform::GameObject& object = body ? body->gameObject() : collider->gameObject();
    if (object.CompareTag(tagName)) return true;
  }
  return false;
}

bool LineOfSight::SeeByFunction(const std::function<bool(const platform::RaycastHit&)>& predicate) const {
  return predicate && std::any_of(_hits.begin(), _hits.end(), predicate);
}

void LineOfSight::SetStatus(Status status) {
  _currentStatus = status;
  UpdateMeshMaterial();
}

std::shared_ptr<platform::Material> LineOfSight::GetMaterialForStatus(Status status) const {
  switch (status) {
    case Status::Idle:
      return _idle;
    case Status::Suspicious:
      return _suspicious;
    case Status::Alerted:
      return _alerted;
  }
  return nullptr;
}

void LineOfSight::UpdateMeshMaterial() {
  if (_meshRenderer) _meshRenderer->SetMaterial(GetMaterialForStatus(_currentStatus));
}
