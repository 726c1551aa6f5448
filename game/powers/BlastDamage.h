#pragma once
// What a blast sphere strikes: level buffaloes and guards whose collider sits on their own object.

#include <functional>

#include "platform/engine/Math.h"

class PolicemanBehavior;

namespace platform {
class Collider;
}

namespace Qorvin {

class BuffaloBehavior;

// The blasts' layer mask: the complement of the "Enemies" layer's number (not of its bit). With "Enemies" on 9
// that keeps every layer but 0 and 3, the guards' layer among them.
uint32_t BlastLayerMask();

// Every collider in the sphere on the blast's layers, in the order the query returns them: the level buffalo on
// the collider's own object is killed, then the guard on it is handed to onGuard (once per such collider).
void StrikeSphere(const platform::Vector3& centre, float radius,
                  const std::function<void(PolicemanBehavior&, platform::Collider&)>& onGuard);

}  // namespace Qorvin
