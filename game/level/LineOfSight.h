#pragma once
// A guard's eyes: a horizontal fan of rays cast every Playing frame in one batched query, the hits of the last
// fan, and a flat mesh through their end points drawn in the colour of the cone's status.

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/Physics.h"

namespace platform {
class GameObject;
class Material;
class Mesh;
class Collider;
class MeshFilter;
class MeshRenderer;
}  // namespace platform

class LineOfSight : public Qorvin::QVBehaviour {
 public:
  enum class Status { Idle = 0, Suspicious = 1, Alerted = 2 };
  // What one ray of the fan met: where it ended (at the reach on a miss) and the collider it ended on (none on a
  // miss).
  struct Hit {
    platform::Vector3 point{0.f};
    platform::Ref<platform::Collider> collider;
    // What the hit counts for: the object of the collider's body when it has one, else the collider's own; null on a
    // miss.
    platform::GameObject* gameObject() const;
  };

  // Rays per degree of opening.
  int _quality = 4;
  // Full opening of the fan, degrees.
  int _maxAngle = 90;
  float _maxDistance = 15.f;
  // The mask the rays use; taken from _cullingMask2 at scene start.
  platform::LayerMask _cullingMask = platform::AllLayers;
  platform::LayerMask _cullingMask2 = platform::AllLayers;
  std::shared_ptr<platform::Material> _idle;
  std::shared_ptr<platform::Material> _suspicious;
  std::shared_ptr<platform::Material> _alerted;
  Status _currentStatus = Status::Idle;
  bool _displayRaysInEditor = false;
  // The fan is drawn this far above (negative: below) the eyes, so that eyes at chest height still paint the
  // cone on the floor.
  float _drawHeight = 0.f;

  void SetStatus(Status status);
  Status GetStatus() const { return _currentStatus; }
  // Some ray of the last fan hit an object carrying the tag (the body's object for a collider on a body).
  bool SeeByTag(std::string_view tagName) const;
  bool SeeByFunction(const std::function<bool(const Hit&)>& predicate) const;
  void CastRays();
  void UpdateMesh();
  std::shared_ptr<platform::Material> GetMaterialForStatus(Status status) const;
  void UpdateMeshMaterial();

  // One entry per ray of the last fan, in fan order; a miss has no collider and ends at _maxDistance. Put together
  // when asked: the frame itself needs only the end points and the colliders met.
  const std::vector<Hit>& hits() const;
  int rayCount() const;
  platform::Mesh* mesh() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // The last fan in brief: every ray's end point (the mesh's corners) and the colliders met, a run of rays each.
  // Twelve bytes a ray and a few runs, against 48 for a full hit: with many guards every byte written each frame
  // counts.
  platform::FanEnds _fan;
  mutable std::vector<Hit> _hits;
  mutable bool _hitsFresh = false;
  platform::Ref<platform::MeshFilter> _mesh;
  platform::Ref<platform::MeshRenderer> _meshRenderer;
  bool _buffersBuilt = false;
};

constexpr auto EnumNames(LineOfSight::Status) {
  return std::to_array<platform::EnumName<LineOfSight::Status>>({{LineOfSight::Status::Idle, "Idle"},
                                                                 {LineOfSight::Status::Suspicious, "Suspicious"},
                                                                 {LineOfSight::Status::Alerted, "Alerted"}});
}
