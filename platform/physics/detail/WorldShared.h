#pragma once
// Private to platform/physics: constants and conversions shared by the world's source files.

#include <btBulletCollisionCommon.h>

#include <limits>

#include "platform/engine/Math.h"

namespace platform::detail {

// What a Bullet object's second user index says it is (the first is the slot).
inline constexpr int kColliderObject = 0;
inline constexpr int kBodyObject = 1;
// Solid pairs count as touching up to this gap; triggers only when they overlap.
inline constexpr float kContactOffset = 0.01f;
// The query tree's boxes are this much larger than the shapes, so rounding never loses a candidate.
inline constexpr float kLeafMargin = 1e-3f;
// Rebuilding the query tree splits it from the top down to groups this small (Bullet joins those bottom up, at a
// cost that grows with the square of their size).
inline constexpr int kTopDownBottomUp = 8;
// A moving collider's leaf is this much larger again, so that it need not follow every small move.
inline constexpr float kMovingLeafRoom = 0.25f;
inline constexpr float kInf = std::numeric_limits<float>::infinity();

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeTransform(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace platform::detail
