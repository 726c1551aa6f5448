#include "platform/engine/Math.h"

namespace platform {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  // A critically damped spring; a zero smooth time would divide by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // exp(-x) by a cheap rational fit, close enough for the steps a frame takes.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never past the target: a large step would otherwise swing through it.
  if ((originalTarget - current > 0.f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0.f ? (output - originalTarget) / deltaTime : 0.f;
  }
  return output;
}

Quaternion Quat::Euler(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vector3{1, 0, 0});
  const Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vector3{0, 1, 0});
  const Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vector3{0, 0, 1});
  return glm::normalize(qy * qx * qz);
}

Vector3 Quat::ToEuler(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  const float sx = Mathf::Clamp(-r12, -1.f, 1.f);
  float x = std::asin(sx);
  float y = 0.f;
  float z = 0.f;
  // Pitched within a hair of straight up or down, y and z turn about the same axis: all of it goes to y.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Mathf::WrapAngle360(x * Mathf::Rad2Deg), Mathf::WrapAngle360(y * Mathf::Rad2Deg),
          Mathf::WrapAngle360(z * Mathf::Rad2Deg)};
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalized(axis);
  if (n == Vec3::zero) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalized(forward);
  if (f == Vec3::zero) return identity;
  Vector3 r = glm::cross(up, f);
  // Looking along up leaves no right-hand side: take it from another axis instead.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3::up : Vec3::forward, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
  // acos is steep next to 1, where rounding alone would read as a small turn between equal rotations.
  return d > 0.999999f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.f;  // a zero vector has no direction to measure from
  const float d = Mathf::Clamp(glm::dot(from, to) / denom, -1.f, 1.f);
  return std::acos(d) * Mathf::Rad2Deg;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxDistanceDelta || dist == 0.f) return target;
  return current + d / dist * maxDistanceDelta;
}

}  // namespace platform
