#include "game/level/PathFollowerExtend.h"

#include <cmath>

#include "game/base/GameStates.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Qorvin {

void PathFollowerExtend::Fields(platform::FieldVisitor& v) {
  v("splinePath", splinePath);
  v("endOfPathInstruction", endOfPathInstruction);
  v("speed", speed);
  v("offset", offset);
  v("waitEndPointTime", waitEndPointTime);
  v("_canMove", _canMove);
  v("_distanceTravelled", _distanceTravelled);
}

void PathFollowerExtend::Start() {
  if (!splinePath) return;
  splinePath->onPathChanged.AddListener(this, [this] { OnPathChanged(); });
  _canMove = true;
  _distanceTravelled += speed * platform::Time::deltaTime();
  Place();
}

void PathFollowerExtend::LateUpdate() {
  const GameStates* game = GameStates::Current();
  if (!game || game->state() != GameStates::States::Playing || !splinePath || !_canMove) return;
  _distanceTravelled += speed * platform::Time::deltaTime();
  Place();
  const float length = splinePath->length();
  if (length <= 0.f) return;
  const float laps = (offset + _distanceTravelled) / length;
  const float f = laps - std::floor(laps);
  if (f >= 0.99f && !_waitEndPoint) {
    _canMove = false;
    _waitEndPoint = StartCoroutine(WaitEndPoint());
  }
}

platform::Routine PathFollowerExtend::WaitEndPoint() {
  co_await platform::Seconds{waitEndPointTime};
  _canMove = true;
  // Keeps the end test quiet while the follower leaves the last part of the lap.
  co_await platform::Seconds{0.5f};
  _waitEndPoint = {};
}

void PathFollowerExtend::OnPathChanged() {
  if (!splinePath) return;
  // The offset is added back on every reading, so take it out here or the follower jumps ahead by it.
  _distanceTravelled = splinePath->GetClosestDistanceAlongPath(transform().position()) - offset;
}

void PathFollowerExtend::Place() {
  transform().SetPosition(splinePath->GetPointAtDistance(offset + _distanceTravelled, endOfPathInstruction));
}

}  // namespace Qorvin
