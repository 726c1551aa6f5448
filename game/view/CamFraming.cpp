#include "game/view/CamFraming.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "game/base/GameStates.h"
#include "game/level/Map.h"
#include "game/level/PolicemanBehavior.h"
#include "game/powers/SpellSlime.h"
#include "game/powers/SpellsManager.h"
#include "platform/camera/FramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Screen.h"

namespace Qorvin {

namespace {

// Nothing framed comes closer to the camera than this along its view.
constexpr float NEAREST = 1.f;
// Halvings of the pull-back: a few millimetres in the end.
constexpr int SEARCH_STEPS = 16;
constexpr int LOOKUP_EVERY_FRAMES = 30;
constexpr int ZONE_RIM_POINTS = 8;
// A floor's top lies this close to height 0.
constexpr float FLOOR_TOP = 0.05f;

float Ground(const platform::Vector3& a, const platform::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

platform::GameObject* FindTagged(platform::GameObject& root, std::string_view tag) {
  if (root.CompareTag(tag)) return &root;
  for (const auto& child : root.children())
    if (platform::GameObject* found = FindTagged(*child, tag)) return found;
  return nullptr;
}

}  // namespace

void CamFraming::Fields(platform::FieldVisitor& v) {
  v("safeMin", safeMin);
  v("safeMax", safeMax);
  v("maxPullBack", maxPullBack);
  v("bodyHeight", bodyHeight);
  v("frameThreats", frameThreats);
  v("exitNear", exitNear);
  v("guardReach", guardReach);
  v("frameSlimeZone", frameSlimeZone);
}

void CamFraming::Awake() {
  QVBehaviour::Awake();
  _camera = GetComponent<platform::VirtualCamera>();
  _body = GetComponent<platform::FramingTransposer>();
  if (_body) _baseOffset = _body->trackedObjectOffset;
}

void CamFraming::LateUpdate() {
  if (!_camera || !_body) return;
  const platform::Transform* target = _camera->follow();
  if (!target) return;
  _body->trackedObjectOffset = _baseOffset;
  const platform::Vector3 authored = _body->DesiredPosition(*_camera);
  LookUpMap();
  Gather(target->position());
  _body->trackedObjectOffset = _baseOffset + (Solve(authored, _points, _hasFloor ? &_floor : nullptr) - authored);
}

void CamFraming::Gather(const platform::Vector3& player) {
  const platform::Vector3 up(0.f, bodyHeight, 0.f);
  _points.assign({player, player + up});
  if (frameThreats) {
    if (_exit && Ground(_exit->transform().position(), player) <= exitNear) {
      _points.push_back(_exit->transform().position());
      _points.push_back(_exit->transform().position() + up);
    }
    for (const auto& guard : _guards) {
      if (!guard || guard->isDead || !guard->gameObject().activeInHierarchy()) continue;
      const platform::Vector3 at = guard->transform().position();
      if (Ground(at, player) > guardReach) continue;
      _points.push_back(at);
      _points.push_back(at + up);
    }
  }
  if (frameSlimeZone && SpellsManager::Instance) {
    const auto* slime = dynamic_cast<const SpellSlime*>(SpellsManager::Instance->currentSpellUse.get());
    if (slime && slime->newZone) {
      // The zone grows to its full size: frame that from the start.
      const platform::Vector3 centre = slime->newZone->transform().position();
      const float radius = slime->dist * 0.5f;
      for (int i = 0; i < ZONE_RIM_POINTS; ++i) {
        const float a = static_cast<float>(i) * 2.f * platform::Mathf::PI / ZONE_RIM_POINTS;
        _points.push_back(centre + platform::Vector3(std::cos(a) * radius, 0.f, std::sin(a) * radius));
      }
    }
  }
}

void CamFraming::LookUpMap() {
  const GameStates* game = GameStates::Current();
  Map* map = game ? game->map.get() : nullptr;
  if (map == _map.get() && --_framesToLookup > 0) return;
  _framesToLookup = LOOKUP_EVERY_FRAMES;
  _map = map;
  _guards.clear();
  _exit = nullptr;
  _hasFloor = false;
  if (!map) return;
  _exit = FindTagged(map->gameObject(), "TriggerEnd");
  for (PolicemanBehavior* guard : map->gameObject().GetComponentsInChildren<PolicemanBehavior>(true))
    _guards.emplace_back(guard);
  // The floor: the solid boxes whose tops lie at ground level.
  for (platform::Collider* c : map->gameObject().GetComponentsInChildren<platform::Collider>()) {
    if (!c->enabled() || c->isTrigger()) continue;
    const platform::Bounds b = c->bounds();
    if (std::fabs(b.max().y) > FLOOR_TOP) continue;
    if (!_hasFloor) _floor = b;
    _floor.Encapsulate(b.min());
    _floor.Encapsulate(b.max());
    _hasFloor = true;
  }
}

platform::Vector3 CamFraming::Solve(const platform::Vector3& authored, const std::vector<platform::Vector3>& points,
                                    const platform::Bounds* floor) const {
  // In the camera's own axes (x across, y up, z along the view) a point at depth d shows inside the safe area
  // when its offset from the camera lies within the area's slopes times d: each point bounds the camera's x and
  // y, and backing away (a smaller z) widens every bound.
  const platform::Quaternion rotation = transform().rotation();
  const platform::Quaternion inverse = glm::inverse(rotation);
  const float tanV = std::tan((_camera ? _camera->fieldOfView : 60.f) * 0.5f * platform::Mathf::Deg2Rad);
  const float tanH = tanV * static_cast<float>(platform::Screen::width()) /
                     static_cast<float>(std::max(1, platform::Screen::height()));
  const float left = (2.f * safeMin.x - 1.f) * tanH, right = (2.f * safeMax.x - 1.f) * tanH;
  const float bottom = (2.f * safeMin.y - 1.f) * tanV, top = (2.f * safeMax.y - 1.f) * tanV;
  std::vector<platform::Vector3> local;
  local.reserve(points.size());
  for (const platform::Vector3& p : points) local.push_back(inverse * p);
  const platform::Vector3 start = inverse * authored;

  struct Bounds {
    float xLow, xHigh, yLow, yHigh;
  };
  constexpr float inf = std::numeric_limits<float>::infinity();
  const auto bounds = [&](float z, Bounds& b) {
    b = {-inf, inf, -inf, inf};
    for (const platform::Vector3& q : local) {
      const float d = q.z - z;
      if (d < NEAREST) return false;
      b.xLow = std::max(b.xLow, q.x - right * d);
      b.xHigh = std::min(b.xHigh, q.x - left * d);
      b.yLow = std::max(b.yLow, q.y - top * d);
      b.yHigh = std::min(b.yHigh, q.y - bottom * d);
    }
    return b.xLow <= b.xHigh && b.yLow <= b.yHigh;
  };

  // Nothing fits at the authored distance: back away, halving the gap between the last depth that failed and one
  // that fits; if even the farthest allowed fails, stay there.
  Bounds b;
  float z = start.z;
  if (!bounds(z, b)) {
    float near = start.z, far = start.z - maxPullBack;
    if (bounds(far, b)) {
      for (int i = 0; i < SEARCH_STEPS; ++i) {
        const float mid = 0.5f * (near + far);
        Bounds m;
        (bounds(mid, m) ? far : near) = mid;
      }
    }
    z = far;
    bounds(z, b);
  }
  // Slide no farther than needed from the authored place; with no room at all, split the difference.
  const auto pick = [](float from, float low, float high) {
    return low <= high ? std::clamp(from, low, high) : 0.5f * (low + high);
  };
  platform::Vector3 wanted = start;
  if (floor) {
    // The floor's far and near edges (lines across the view) no nearer the middle than the safe area's top and
    // bottom, its sides no nearer than the safe area's sides at the followed point's depth.
    const platform::Vector3 lo = floor->min(), hi = floor->max();
    const platform::Vector3 followed = points.empty() ? authored : points.front();
    const platform::Vector3 far = inverse * platform::Vector3(followed.x, hi.y, hi.z);
    const platform::Vector3 near = inverse * platform::Vector3(followed.x, hi.y, lo.z);
    const platform::Vector3 west = inverse * platform::Vector3(lo.x, hi.y, followed.z);
    const platform::Vector3 east = inverse * platform::Vector3(hi.x, hi.y, followed.z);
    if (far.z - z > NEAREST && near.z - z > NEAREST)
      wanted.y = pick(start.y, near.y - bottom * (near.z - z), far.y - top * (far.z - z));
    if (west.z - z > NEAREST && east.z - z > NEAREST)
      wanted.x = pick(start.x, west.x - left * (west.z - z), east.x - right * (east.z - z));
  }
  return rotation * platform::Vector3(pick(wanted.x, b.xLow, b.xHigh), pick(wanted.y, b.yLow, b.yHigh), z);
}

}  // namespace Qorvin
