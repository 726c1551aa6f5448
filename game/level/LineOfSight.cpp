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

// The object a hit on the collider counts for.
platform::GameObject* CountsFor(const platform::Collider* c) {
  if (!c) return nullptr;
  const platform::Rigidbody* body = c->attachedRigidbody();
  return &(body ? body->gameObject() : c->gameObject());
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
  _fan.points.clear();
  _fan.runs.clear();
  _hitsFresh = false;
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
  _hitsFresh = false;
  if (n == 0) {
    _fan.points.clear();
    _fan.runs.clear();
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
  platform::Physics::RaycastFan(fan, _fan);
}

const std::vector<LineOfSight::Hit>& LineOfSight::hits() const {
  if (_hitsFresh) return _hits;
  _hits.assign(_fan.points.size(), Hit{});
  for (size_t i = 0; i < _fan.points.size(); ++i) _hits[i].point = _fan.points[i];
  for (const platform::FanEnds::Run& run : _fan.runs)
    for (int i = run.first; i < run.first + run.count; ++i) _hits[static_cast<size_t>(i)].collider = run.collider;
  _hitsFresh = true;
  return _hits;
}

platform::GameObject* LineOfSight::Hit::gameObject() const { return CountsFor(collider.get()); }

void LineOfSight::UpdateMesh() {
  if (_fan.points.empty() || !_mesh) return;
  platform::Mesh& mesh = _mesh->mesh();
  const int n = static_cast<int>(_fan.points.size());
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
      const platform::Vector3& p = _fan.points[static_cast<size_t>(i)];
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
  for (const platform::FanEnds::Run& run : _fan.runs) {
    const platform::GameObject* object = CountsFor(run.collider.get());
    if (object && object->CompareTag(tagName)) return true;
  }
  return false;
}

bool LineOfSight::SeeByFunction(const std::function<bool(const Hit&)>& predicate) const {
  return predicate && std::ranges::any_of(hits(), predicate);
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
