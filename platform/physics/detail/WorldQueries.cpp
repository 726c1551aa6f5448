#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/detail/WorldImpl.h"
#include "platform/physics/detail/WorldShared.h"

// Queries of the world: single casts, fans, batches, overlaps, and Bullet's own ray test for comparison.

namespace platform::detail {
namespace {

// The ray fan's tolerances. A fan drops a shape, or the rays turned away from it, only where no single ray could
// meet it even after rounding, so each of these leaves room for rounding and errs wide: a shape tried for nothing
// costs a little time, one dropped wrongly would hide the player from a guard.
//
// Angles, in degrees: a fixed pad plus one that grows with the angle, as a float's spacing does.
constexpr float kAnglePad = 1e-3f;
constexpr float kAnglePadPerDegree = 1e-6f;
// The wedge box's pad, far wider: the box only gathers candidates, the angles above decide.
constexpr float kWedgePad = 0.1f;
// Distances across the fan's plane: a shape's radius grown by a ten-thousandth plus a hair, and for the
// half-plane test a further room that grows with the point's distance from the origin.
constexpr float kRadiusRoom = 1.0001f;
constexpr float kPlaneSlack = 1e-5f;
constexpr float kHalfPlaneSlackPerUnit = 1e-4f;
// A mean of the points' directions shorter than this is no direction: the shape stands all round the origin.
constexpr float kNoMeanDirection = 1e-6f;
// The circle a long wall is clipped to, and the wedge box's radius: the reach grown by a thousandth, plus a hair.
constexpr float kReachRoom = 1.001f;
constexpr float kClipSlack = 1e-3f;
constexpr float kWedgeSlack = 1e-4f;
// The wedge box's room across each axis, per unit of its extent along it.
constexpr float kWedgeSlackPerUnit = 1e-3f;
// A fan spanning less than this (a half turn with a degree to spare) lies inside three half-planes that every one
// of its rays keeps to.
constexpr float kNarrowFanSpan = 179.f;
// Heights along the fan's axis: every ray climbs as forward does, within this per unit of length, and the band
// they reach gets this much more room per unit of reach.
constexpr float kClimbSlack = 1e-5f;
constexpr float kHeightSlackPerUnit = 1e-4f;
// A forward this close to the fan's axis (per unit of its length) leaves no plane to turn in: the rays go one by
// one instead.
constexpr float kAlongAxis = 1e-4f;
// A shape's nearest distance is taken a ten-thousandth nearer (plus as much again), so rounding never sorts it
// behind one it stands before, nor lets a ray's best hit skip it.
constexpr float kNearSlack = 1e-4f;
// A batch with at most this many candidates tries each against every ray; a larger one lets every ray ask the
// query tree itself.
constexpr size_t kSharedBatchCandidates = 256;

// Room for the angle pair [lo, hi] to be off by rounding.
float AnglePad(float lo, float hi) { return kAnglePad + kAnglePadPerDegree * std::max(std::fabs(lo), std::fabs(hi)); }

// Where the ray from o along d meets what it hits at t: one spelling for every cast, so that all agree to the bit.
Vector3 HitPoint(const Vector3& o, const Vector3& d, float t) { return o + d * t; }

bool Better(float t, uint32_t seq, float bestT, uint32_t bestSeq) { return t < bestT || (t == bestT && seq < bestSeq); }

float WrapDegrees(float a) {
  a = std::fmod(a, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// The convex hull of p[0..n), counter-clockwise, into out (room for 2n); p is reordered.
int Hull(Vector2* p, int n, Vector2* out) {
  for (int i = 1; i < n; ++i)  // a handful of points: insertion sort by x, then y
    for (int j = i; j > 0 && (p[j].x < p[j - 1].x || (p[j].x == p[j - 1].x && p[j].y < p[j - 1].y)); --j)
      std::swap(p[j], p[j - 1]);
  if (n < 3) {
    std::copy(p, p + n, out);
    return n;
  }
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(out[k - 1] - out[k - 2], p[i] - out[k - 2]) <= 0.f) --k;
    out[k++] = p[i];
  }
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(out[k - 1] - out[k - 2], p[i] - out[k - 2]) <= 0.f) --k;
    out[k++] = p[i];
  }
  return k - 1;
}

// A box holding every ray of a fan: the origin, the arc its rays sweep at radius reach in the plane of e1 and e2
// (angles in degrees from e1 towards e2), moved along up by heights from hLo to hHi, with room for rounding.
void WedgeBox(const Vector3& o, const Vector3& e1, const Vector3& e2, const Vector3& up, float a0, float a1,
              float reach, float hLo, float hHi, Vector3& lo, Vector3& hi) {
  const float pad = kWedgePad;
  float from = std::min(a0, a1) - pad, to = std::max(a0, a1) + pad;
  const bool whole = to - from >= 360.f;
  from *= Mathf::Deg2Rad;
  to *= Mathf::Deg2Rad;
  const float radius = reach * kReachRoom + 2.f * kLeafMargin + kWedgeSlack;
  for (int k = 0; k < 3; ++k) {
    // Along this axis the arc runs as m cos(angle - phase).
    const float m = std::sqrt(e1[k] * e1[k] + e2[k] * e2[k]);
    float low = -m, high = m;
    if (!whole) {
      const float phase = std::atan2(e2[k], e1[k]);
      const auto reaches = [&](float peak) {  // peak + 2 pi n falls within [from, to] for some n
        return std::floor((to - peak) / (2.f * Mathf::PI)) >= std::ceil((from - peak) / (2.f * Mathf::PI));
      };
      const float c0 = e1[k] * std::cos(from) + e2[k] * std::sin(from);
      const float c1 = e1[k] * std::cos(to) + e2[k] * std::sin(to);
      high = reaches(phase) ? m : std::max(c0, c1);
      low = reaches(phase + Mathf::PI) ? -m : std::min(c0, c1);
    }
    const float u0 = up[k] * hLo, u1 = up[k] * hHi;
    // The origin belongs to the wedge too; the rounding room scales with the radius.
    const float slack = kWedgeSlackPerUnit * m * radius + kWedgeSlack;
    lo[k] = o[k] + std::min(0.f, low * radius - slack) + std::min(u0, u1) - 2.f * kLeafMargin;
    hi[k] = o[k] + std::max(0.f, high * radius + slack) + std::max(u0, u1) + 2.f * kLeafMargin;
  }
}

struct CollectLeaves final : btDbvt::ICollide {
  std::vector<int>* out = nullptr;
  void Process(const btDbvtNode* n) override { out->push_back(static_cast<int>(reinterpret_cast<intptr_t>(n->data))); }
};

}  // namespace

bool WorldImpl::HitsTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool WorldImpl::Accepts(const ColliderSlot& s, LayerMask mask, bool triggers) const {
  return s.collider && s.leaf && ((mask >> s.layer) & 1u) && (triggers || !s.trigger);
}

void WorldImpl::FillHit(RaycastHit& hit, const ColliderSlot& s, const Vector3& o, const Vector3& d, float t,
                        const Vector3& n) const {
  hit.point = HitPoint(o, d, t);
  hit.normal = n;
  hit.distance = t;
  // A fan cast again every frame mostly ends on the colliders it ended on before: keep those handles.
  if (hit.collider.get() != s.collider) hit.collider = Ref<Collider>(s.collider);
}

void WorldImpl::CollectRay(const Vector3& o, const Vector3& d, float length) {
  _found.clear();
  btVector3 inv;
  for (int k = 0; k < 3; ++k) inv[k] = d[k] == 0.f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[k];
  unsigned int signs[3] = {inv[0] < 0, inv[1] < 0, inv[2] < 0};
  CollectLeaves policy;
  policy.out = &_found;
  for (QueryTree& t : _trees)
    if (t.tree.m_root)
      t.tree.rayTestInternal(t.tree.m_root, ToBt(o), ToBt(o + d * length), inv, signs, length, btVector3(0, 0, 0),
                             btVector3(0, 0, 0), _stack, policy);
}

void WorldImpl::CollectBox(const Vector3& lo, const Vector3& hi) {
  _found.clear();
  _found.reserve(static_cast<size_t>(std::max(leafCount(), 1)));
  CollectLeaves policy;
  policy.out = &_found;
  const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(lo), ToBt(hi));
  for (QueryTree& t : _trees)
    if (t.tree.m_root) t.tree.collideTVNoStackAlloc(t.tree.m_root, box, _stack, policy);
}

int WorldImpl::Cast(const Vector3& o, const Vector3& d, float maxT, LayerMask mask, bool triggers, float& t,
                    Vector3& n) {
  CollectRay(o, d, maxT);
  int best = -1;
  float bestT = kInf;
  uint32_t bestSeq = 0;
  for (int slot : _found) {
    const ColliderSlot& s = _colliders[slot];
    if (!Accepts(s, mask, triggers)) continue;
    float tt;
    Vector3 nn;
    if (RayShape(s.shape, o, d, tt, nn) && tt <= maxT && (best < 0 || Better(tt, s.seq, bestT, bestSeq))) {
      best = slot;
      bestT = tt;
      bestSeq = s.seq;
      n = nn;
    }
  }
  t = bestT;
  return best;
}

bool WorldImpl::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                        LayerMask mask, QueryTriggerInteraction triggers) {
  SyncForQuery();
  const Vector3 d = QueryDirection(direction);
  if (d == Vector3(0.f) || !(maxDistance >= 0.f)) return false;
  const float maxT = std::min(maxDistance, Physics::MaxRayDistance);
  float t;
  Vector3 n;
  const int slot = Cast(origin, d, maxT, mask, HitsTriggers(triggers), t, n);
  if (slot < 0) return false;
  FillHit(hit, _colliders[slot], origin, d, t, n);
  return true;
}

std::vector<RaycastHit> WorldImpl::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              LayerMask mask, QueryTriggerInteraction triggers) {
  SyncForQuery();
  std::vector<RaycastHit> out;
  const Vector3 d = QueryDirection(direction);
  if (d == Vector3(0.f) || !(maxDistance >= 0.f)) return out;
  const float maxT = std::min(maxDistance, Physics::MaxRayDistance);
  const bool hitTriggers = HitsTriggers(triggers);
  CollectRay(origin, d, maxT);
  std::vector<std::pair<uint32_t, RaycastHit>> hits;
  for (int slot : _found) {
    const ColliderSlot& s = _colliders[slot];
    if (!Accepts(s, mask, hitTriggers)) continue;
    float t;
    Vector3 n;
    if (!RayShape(s.shape, origin, d, t, n) || t > maxT) continue;
    RaycastHit h;
    FillHit(h, s, origin, d, t, n);
    hits.emplace_back(s.seq, std::move(h));
  }
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return Better(x.second.distance, x.first, y.second.distance, y.first);
  });
  for (auto& [seq, h] : hits) out.push_back(std::move(h));
  return out;
}

std::vector<Ref<Collider>> WorldImpl::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                    QueryTriggerInteraction triggers) {
  SyncForQuery();
  std::vector<Ref<Collider>> out;
  if (!(radius >= 0.f)) return out;
  const bool hitTriggers = HitsTriggers(triggers);
  CollectBox(center - Vector3(radius), center + Vector3(radius));
  std::vector<std::pair<uint32_t, Collider*>> found;
  for (int slot : _found) {
    const ColliderSlot& s = _colliders[slot];
    if (Accepts(s, mask, hitTriggers) && SphereOverlaps(s.shape, center, radius)) found.emplace_back(s.seq, s.collider);
  }
  std::sort(found.begin(), found.end());
  out.reserve(found.size());
  for (auto& [seq, c] : found) out.emplace_back(c);
  return out;
}

void WorldImpl::FanRanges(const ColliderSlot& s, const Vector3& o, const Vector3& e1, const Vector3& e2,
                          const Vector3& up, float hLo, float hHi, int slot, float nearDistance, float reach) {
  const QueryShape& q = s.shape;
  const std::vector<float>& angles = *_angles;
  const int n = static_cast<int>(angles.size());
  if (q.hullCount == 0 || n == 0) return;
  // Whether the fan's angles, taken round by whole turns, come near [lo, hi] at all.
  const auto AnyRayTowards = [&](float lo, float hi) {
    const float pad = AnglePad(lo, hi);
    const float aMin = std::min(angles.front(), angles.back()), aMax = std::max(angles.front(), angles.back());
    return std::ceil((aMin - hi - pad) / 360.f) <= std::floor((aMax - lo + pad) / 360.f);
  };
  const float r = q.hullRadius;
  // Height along the fan's axis: the rays only reach heights between hLo and hHi.
  float hMin = kInf, hMax = -kInf;
  Vector2 p[8];
  float rho[8];
  bool full = false;
  Vector3 rel[8];
  for (int k = 0; k < q.hullCount; ++k) {
    rel[k] = q.hull[k] - o;
    const float h = glm::dot(rel[k], up);
    hMin = std::min(hMin, h - r);
    hMax = std::max(hMax, h + r);
  }
  if (hMax < hLo || hMin > hHi) return;
  for (int k = 0; k < q.hullCount; ++k) p[k] = {glm::dot(rel[k], e1), glm::dot(rel[k], e2)};
  if (_narrowFan) {
    // Wholly outside one of the half-planes that hold every ray (with room for rounding): no ray turns to it.
    bool right = true, left = true, behind = true;
    for (int k = 0; k < q.hullCount; ++k) {
      const float margin =
          r * kRadiusRoom + kHalfPlaneSlackPerUnit * (std::fabs(p[k].x) + std::fabs(p[k].y)) + kPlaneSlack;
      right = right && Cross(_fanFirst, p[k]) < -margin;
      left = left && Cross(_fanLast, p[k]) > margin;
      behind = behind && glm::dot(_fanMid, p[k]) < -margin;
    }
    if (right || left || behind) return;
  }
  for (int k = 0; k < q.hullCount; ++k) {
    rho[k] = glm::length(p[k]);
    if (rho[k] <= r * kRadiusRoom + kPlaneSlack) full = true;  // reaches the fan's axis: every direction
  }
  float lo = 0.f, hi = 0.f;
  if (!full) {
    Vector2 m(0.f);
    for (int k = 0; k < q.hullCount; ++k) m += p[k] / rho[k];
    const float ml = glm::length(m);
    if (ml < kNoMeanDirection) {
      full = true;
    } else {
      m /= ml;
      // Every point's disc must lie in the open half-plane facing m, so the shape spans less than 180 degrees.
      for (int k = 0; k < q.hullCount && !full; ++k)
        if (glm::dot(p[k], m) <= r * kRadiusRoom + kPlaneSlack) full = true;
    }
    if (!full) {
      if (r == 0.f) {
        const auto extent = [&](const Vector2* points, int count) {
          Vector2 minP = points[0], maxP = points[0];
          for (int k = 1; k < count; ++k) {
            if (Cross(minP, points[k]) < 0.f) minP = points[k];
            if (Cross(maxP, points[k]) > 0.f) maxP = points[k];
          }
          lo = std::atan2(minP.y, minP.x) * Mathf::Rad2Deg;
          hi = std::atan2(maxP.y, maxP.x) * Mathf::Rad2Deg;
          if (hi < lo) hi += 360.f;
        };
        extent(p, q.hullCount);
        // A shape reaching past the rays' reach, as a long wall at its edge, turns only the rays towards its part
        // within reach: the part inside a circle a little wider than the reach (room for rounding). Its angles run
        // between its corners inside the circle and the points where its sides cross the circle.
        float farthest = 0.f;
        for (int k = 0; k < q.hullCount; ++k) farthest = std::max(farthest, rho[k]);
        const float radius = reach * kReachRoom + kClipSlack;
        if (farthest > radius && hi - lo < 180.f && AnyRayTowards(lo, hi)) {
          // A hull of up to 8 points needs room for 16 while it is built; each of its sides adds at most a corner
          // and two crossings of the circle.
          Vector2 hull[16], within[48];
          const int count = Hull(p, q.hullCount, hull);
          const float r2 = radius * radius;
          int m = 0;
          for (int k = 0; k < count; ++k) {
            const Vector2 a = hull[k], side = hull[(k + 1) % count] - a;
            const float aa = glm::dot(a, a);
            if (aa <= r2) within[m++] = a;
            // |a + t side| = radius: t^2 (side.side) + 2 t (a.side) + a.a - r^2 = 0.
            const float ss = glm::dot(side, side), as = glm::dot(a, side);
            const float disc = as * as - ss * (aa - r2);
            if (!(ss > 0.f) || disc < 0.f) continue;
            const float root = std::sqrt(disc);
            for (const float t : {(-as - root) / ss, (-as + root) / ss})
              if (t > 0.f && t < 1.f) within[m++] = a + side * t;
          }
          if (m == 0) return;
          extent(within, m);
        }
      } else {
        const float mid = std::atan2(m.y, m.x) * Mathf::Rad2Deg;
        lo = kInf;
        hi = -kInf;
        for (int k = 0; k < q.hullCount; ++k) {
          const float phi = WrapDegrees(std::atan2(p[k].y, p[k].x) * Mathf::Rad2Deg - mid);
          const float delta = std::asin(std::min(1.f, r / rho[k])) * Mathf::Rad2Deg;
          lo = std::min(lo, phi - delta);
          hi = std::max(hi, phi + delta);
        }
        lo += mid;
        hi += mid;
      }
      if (hi - lo >= 180.f) full = true;
    }
  }
  if (full) {
    _candidates.push_back({nearDistance, slot, 0, n - 1});
    return;
  }
  const float pad = AnglePad(lo, hi);
  lo -= pad;
  hi += pad;
  const bool ascending = angles.back() >= angles.front();
  const float aMin = ascending ? angles.front() : angles.back();
  const float aMax = ascending ? angles.back() : angles.front();
  const int kLo = static_cast<int>(std::ceil((aMin - hi) / 360.f));
  const int kHi = static_cast<int>(std::floor((aMax - lo) / 360.f));
  for (int k = kLo; k <= kHi; ++k) {
    const float L = lo + 360.f * static_cast<float>(k), H = hi + 360.f * static_cast<float>(k);
    int first, last;
    if (ascending) {
      first = static_cast<int>(std::lower_bound(angles.begin(), angles.end(), L) - angles.begin());
      last = static_cast<int>(std::upper_bound(angles.begin(), angles.end(), H) - angles.begin()) - 1;
    } else {
      first =
          static_cast<int>(std::lower_bound(angles.begin(), angles.end(), H, std::greater<float>()) - angles.begin());
      last =
          static_cast<int>(std::upper_bound(angles.begin(), angles.end(), L, std::greater<float>()) - angles.begin()) -
          1;
    }
    if (first <= last) _candidates.push_back({nearDistance, slot, first, last});
  }
}

WorldImpl::FanTurns& WorldImpl::TurnsOf(const Vector3& axis, float startAngle, float angleStep, int count) {
  // Compared bit for bit: a turn by -0 is not the same quaternion as a turn by 0.
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  for (FanTurns& f : _fanTurns)
    if (f.count == count && same(f.axis, axis) && same(f.startAngle, startAngle) && same(f.angleStep, angleStep))
      return f;
  FanTurns& f = _fanTurns[_nextFanTurns];
  _nextFanTurns = (_nextFanTurns + 1) % _fanTurns.size();
  f.axis = axis;
  f.startAngle = startAngle;
  f.angleStep = angleStep;
  f.count = count;
  f.turned = false;
  // Every slot grows at once, so that fans of a size met before allocate nothing whatever their setting.
  const int stride = (count + kTurnBlock - 1) / kTurnBlock * kTurnBlock;
  if (f.turns.capacity() < 4 * static_cast<size_t>(stride))
    for (FanTurns& g : _fanTurns) {
      g.turns.reserve(4 * static_cast<size_t>(stride));
      g.angles.reserve(static_cast<size_t>(count));
      g.directions.reserve(static_cast<size_t>(count));
      g.unitDirections.reserve(static_cast<size_t>(count));
    }
  f.stride = stride;
  f.turns.assign(4 * static_cast<size_t>(stride), 0.f);
  for (int i = count; i < stride; ++i) f.turns[static_cast<size_t>(3 * stride + i)] = 1.f;
  f.angles.resize(static_cast<size_t>(count));
  float a = startAngle;
  for (int i = 0; i < count; ++i) {
    // As Quat::AngleAxis(a, up) turns, given the axis it normalises.
    const Quaternion q = axis == Vec3::zero ? Quat::identity : glm::angleAxis(a * Mathf::Deg2Rad, axis);
    const float parts[4] = {q.x, q.y, q.z, q.w};
    for (int k = 0; k < 4; ++k) f.turns[static_cast<size_t>(k * stride + i)] = parts[k];
    f.angles[i] = a;
    a += angleStep;
  }
  return f;
}

template <class Miss, class Hit>
int WorldImpl::CastFan(const RayFan& fan, std::vector<Vector3>* directions, Miss&& miss, Hit&& hit) {
  SyncForQuery();
  const int n = std::max(0, fan.count);
  // Quat::AngleAxis(angle_i, up) * forward, its turns worked out once for each setting of the fan.
  FanTurns& turns = TurnsOf(Normalized(fan.up), fan.startAngle, fan.angleStep, n);
  _angles = &turns.angles;
  ++_fanCasts;
  if (reuseFanDirections && turns.turned && std::memcmp(&turns.forward, &fan.forward, sizeof(Vector3)) == 0) {
    ++_fanReuses;
  } else {
    turns.directions.resize(static_cast<size_t>(n));
    turns.unitDirections.resize(static_cast<size_t>(n));
    TurnDirections(turns.turns.data(), turns.stride, n, fan.forward, turns.directions.data(),
                   turns.unitDirections.data());
    turns.forward = fan.forward;
    turns.turned = true;
  }
  if (directions) *directions = turns.directions;
  const std::vector<Vector3>& _unitDirections = turns.unitDirections;
  const auto missed = [&](int i) { miss(i, turns.directions[static_cast<size_t>(i)]); };
  if (n == 0 || !(fan.maxDistance >= 0.f)) {
    for (int i = 0; i < n; ++i) missed(i);
    return 0;
  }
  const float maxT = std::min(fan.maxDistance, Physics::MaxRayDistance);
  const bool triggers = HitsTriggers(fan.queryTriggerInteraction);
  const Vector3 o = fan.origin;

  // The fan's frame: rays turn about up, starting from the part of forward across it.
  const Vector3 up = QueryDirection(fan.up);
  Vector3 e1 = fan.forward - up * glm::dot(fan.forward, up);
  const float e1Length = glm::length(e1);
  const bool fanShaped = up != Vector3(0.f) && e1Length > kAlongAxis * glm::length(fan.forward) &&
                         std::isfinite(turns.angles.front()) && std::isfinite(turns.angles.back());
  int count = 0;
  if (!fanShaped) {
    for (int i = 0; i < n; ++i) {
      float t;
      Vector3 nn;
      const int slot =
          _unitDirections[i] == Vector3(0.f) ? -1 : Cast(o, _unitDirections[i], maxT, fan.layerMask, triggers, t, nn);
      if (slot < 0) {
        missed(i);
        continue;
      }
      hit(i, slot, _unitDirections[i], t, [&] { return nn; });
      ++count;
    }
    return count;
  }
  e1 /= e1Length;
  const Vector3 e2 = glm::cross(up, e1);
  // Turning about up keeps a direction's part along it: every ray climbs as forward does, give or take rounding.
  const float climb = glm::dot(QueryDirection(fan.forward), up);
  const float sMin = climb - kClimbSlack, sMax = climb + kClimbSlack;
  const float hEps = kHeightSlackPerUnit * (1.f + maxT);
  const float hLo = std::min(0.f, maxT * sMin) - hEps, hHi = std::max(0.f, maxT * sMax) + hEps;

  {
    const float first = turns.angles.front(), last = turns.angles.back();
    _narrowFan = std::fabs(last - first) < kNarrowFanSpan;
    const float lo = std::min(first, last) * Mathf::Deg2Rad, hi = std::max(first, last) * Mathf::Deg2Rad;
    const float mid = (lo + hi) * 0.5f;
    _fanFirst = Vector2(std::cos(lo), std::sin(lo));
    _fanLast = Vector2(std::cos(hi), std::sin(hi));
    _fanMid = Vector2(std::cos(mid), std::sin(mid));
  }
  // Candidates come from the query tree once for the whole fan (whatever meets the box round its wedge), each with
  // the rays that can reach it.
  {
    Vector3 lo, hi;
    WedgeBox(o, e1, e2, up, turns.angles.front(), turns.angles.back(), maxT, hLo, hHi, lo, hi);
    CollectBox(lo, hi);
  }
  _candidates.clear();
  // Room for every collider in the world, so that a fan turning towards more of them allocates nothing.
  _candidates.reserve(3 * static_cast<size_t>(std::max(leafCount(), 1)));
  for (int slot : _found) {
    const ColliderSlot& s = _colliders[slot];
    if (!Accepts(s, fan.layerMask, triggers)) continue;
    float nearDistance = BoxDistance(s.shape.lo, s.shape.hi, o);
    nearDistance -= kNearSlack * (1.f + nearDistance);
    if (nearDistance > maxT) continue;
    // The collider holding the origin (the caster's own) is skipped by every ray: drop it once for the fan.
    if (RayStartsInside(s.shape, o)) continue;
    FanRanges(s, o, e1, e2, up, hLo, hHi, slot, nearDistance, maxT);
  }
  // Nearest first, so rays already stopped by a close wall skip the shapes behind it.
  std::sort(_candidates.begin(), _candidates.end(), [](const Candidate& x, const Candidate& y) {
    return x.nearDistance < y.nearDistance || (x.nearDistance == y.nearDistance && x.slot < y.slot);
  });
  _bestT.assign(static_cast<size_t>(n), maxT);
  _bestSeq.assign(static_cast<size_t>(n), std::numeric_limits<uint32_t>::max());
  _bestSlot.assign(static_cast<size_t>(n), -1);
  _bestPart.resize(static_cast<size_t>(n));
  RayOrigin from;
  for (const Candidate& c : _candidates) {
    const ColliderSlot& s = _colliders[c.slot];
    PrepareRays(from, s.shape, o);
    RaysShape(from, _unitDirections.data(), c.first, c.last, maxT, c.nearDistance, s.seq, c.slot, _bestT.data(),
              _bestSeq.data(), _bestSlot.data(), _bestPart.data());
  }
  for (int i = 0; i < n; ++i) {
    const int slot = _bestSlot[i];
    if (slot < 0) {
      missed(i);
      continue;
    }
    const Vector3& d = _unitDirections[i];
    const float t = _bestT[i];
    hit(i, slot, d, t, [&] { return HitNormal(_colliders[slot].shape, o, d, t, _bestPart[i]); });
    ++count;
  }
  return count;
}

int WorldImpl::RaycastFan(const RayFan& fan, std::vector<RaycastHit>& hits, std::vector<Vector3>* directions) {
  hits.resize(static_cast<size_t>(std::max(0, fan.count)));
  return CastFan(
      fan, directions,
      [&](int i, const Vector3& direction) {
        RaycastHit& h = hits[static_cast<size_t>(i)];
        if (h.collider.life()) h = RaycastHit{};
        if (fan.endMisses) h.point = fan.origin + direction * fan.maxDistance;
      },
      [&](int i, int slot, const Vector3& d, float t, const auto& normal) {
        FillHit(hits[static_cast<size_t>(i)], _colliders[slot], fan.origin, d, t, normal());
      });
}

int WorldImpl::RaycastFan(const RayFan& fan, FanEnds& ends) {
  const size_t n = static_cast<size_t>(std::max(0, fan.count));
  ends.points.resize(n);
  // Room for a run a ray, so that a fan meeting more colliders than before allocates nothing.
  ends.runs.reserve(n);
  // Rays arrive in fan order: a hit on the collider of the ray just before carries that ray's run on.
  size_t runs = 0;
  int lastHit = -2, lastSlot = -1;
  const int count = CastFan(
      fan, nullptr,
      [&](int i, const Vector3& direction) {
        ends.points[static_cast<size_t>(i)] = fan.origin + direction * fan.maxDistance;
      },
      [&](int i, int slot, const Vector3& d, float t, const auto&) {
        ends.points[static_cast<size_t>(i)] = HitPoint(fan.origin, d, t);
        if (slot == lastSlot && i == lastHit + 1) {
          ++ends.runs[runs - 1].count;
        } else {
          if (runs == ends.runs.size()) ends.runs.emplace_back();
          FanEnds::Run& run = ends.runs[runs++];
          run.first = i;
          run.count = 1;
          // A fan cast again every frame mostly ends on the colliders it ended on before: keep those handles.
          const Collider* collider = _colliders[slot].collider;
          if (run.collider.get() != collider) run.collider = Ref<Collider>(_colliders[slot].collider);
        }
        lastHit = i;
        lastSlot = slot;
      });
  ends.runs.resize(runs);
  return count;
}

int WorldImpl::RaycastBatch(std::span<const RaycastCommand> rays, std::vector<RaycastHit>& hits, LayerMask mask,
                            QueryTriggerInteraction triggers) {
  SyncForQuery();
  hits.resize(rays.size());
  for (auto& h : hits)
    if (h.collider.life()) h = RaycastHit{};
  const bool hitTriggers = HitsTriggers(triggers);
  // The batch's box gives the candidates once; a batch spread over the whole level goes ray by ray instead.
  Vector3 lo(kInf), hi(-kInf);
  for (const auto& r : rays) {
    const Vector3 d = QueryDirection(r.direction);
    if (d == Vector3(0.f) || !(r.maxDistance >= 0.f)) continue;
    const Vector3 end = r.origin + d * std::min(r.maxDistance, Physics::MaxRayDistance);
    lo = glm::min(lo, glm::min(r.origin, end));
    hi = glm::max(hi, glm::max(r.origin, end));
  }
  int count = 0;
  if (lo.x > hi.x) return 0;
  CollectBox(lo - Vector3(2.f * kLeafMargin), hi + Vector3(2.f * kLeafMargin));
  std::vector<int>& candidates = _bestSlot;
  candidates.clear();
  for (int slot : _found)
    if (Accepts(_colliders[slot], mask, hitTriggers)) candidates.push_back(slot);
  const bool shared = candidates.size() <= kSharedBatchCandidates;
  for (size_t i = 0; i < rays.size(); ++i) {
    const RaycastCommand& r = rays[i];
    const Vector3 d = QueryDirection(r.direction);
    if (d == Vector3(0.f) || !(r.maxDistance >= 0.f)) continue;
    const float maxT = std::min(r.maxDistance, Physics::MaxRayDistance);
    int best = -1;
    float bestT = kInf;
    Vector3 bestN(0.f);
    if (shared) {
      const Vector3 inv(1.f / d.x, 1.f / d.y, 1.f / d.z);
      uint32_t bestSeq = 0;
      for (int slot : candidates) {
        const ColliderSlot& s = _colliders[slot];
        if (!RayBox(s.shape.lo - Vector3(kLeafMargin), s.shape.hi + Vector3(kLeafMargin), r.origin, inv,
                    std::min(maxT, bestT)))
          continue;
        float t;
        Vector3 nn;
        if (RayShape(s.shape, r.origin, d, t, nn) && t <= maxT && (best < 0 || Better(t, s.seq, bestT, bestSeq))) {
          best = slot;
          bestT = t;
          bestSeq = s.seq;
          bestN = nn;
        }
      }
    } else {
      best = Cast(r.origin, d, maxT, mask, hitTriggers, bestT, bestN);
    }
    if (best < 0) continue;
    FillHit(hits[i], _colliders[best], r.origin, d, bestT, bestN);
    ++count;
  }
  return count;
}

bool WorldImpl::RaycastThroughBullet(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                                     float maxDistance, QueryTriggerInteraction triggers) {
  struct Callback final : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const WorldImpl* world = nullptr;
    bool triggers = true;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!triggers && o->getUserIndex2() == kColliderObject && world->_colliders[o->getUserIndex()].trigger)
        return false;
      return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };
  if (_needsSync) Sync();  // only what joined or changed: Bullet's own cast picks no transforms up
  const Vector3 d = QueryDirection(direction);
  if (d == Vector3(0.f) || !(maxDistance >= 0.f)) return false;
  const float maxT = std::min(maxDistance, Physics::MaxRayDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * maxT);
  Callback cb(from, to);
  cb.world = this;
  cb.triggers = HitsTriggers(triggers);
  _world->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  int slot = -1;
  if (cb.m_collisionObject->getUserIndex2() == kColliderObject) {
    slot = cb.m_collisionObject->getUserIndex();
  } else {
    const BodySlot& b = _bodies[static_cast<size_t>(cb.m_collisionObject->getUserIndex())];
    if (cb.child >= 0 && cb.child < static_cast<int>(b.solids.size())) slot = b.solids[cb.child];
  }
  if (slot < 0) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  hit.distance = cb.m_closestHitFraction * maxT;
  hit.collider = Ref<Collider>(_colliders[slot].collider);
  return true;
}

Bounds WorldImpl::ColliderBounds(const Collider& c) {
  SyncForQuery();
  const ColliderSlot* s = SlotOf(c);
  if (!s || !s->leaf) return Bounds(c.transform().position(), Vector3(0.f));
  Bounds b;
  b.SetMinMax(s->shape.lo, s->shape.hi);
  return b;
}

bool WorldImpl::ColliderRaycast(const Collider& c, const Ray& ray, RaycastHit& hit, float maxDistance) {
  SyncForQuery();
  const ColliderSlot* s = SlotOf(c);
  const Vector3 d = QueryDirection(ray.direction);
  if (!s || !s->leaf || d == Vector3(0.f) || !(maxDistance >= 0.f)) return false;
  float t;
  Vector3 n;
  if (!RayShape(s->shape, ray.origin, d, t, n) || t > std::min(maxDistance, Physics::MaxRayDistance)) return false;
  FillHit(hit, *s, ray.origin, d, t, n);
  return true;
}

}  // namespace platform::detail
