#pragma once
// Moves its object along a spline path at a constant speed while a level is played, pausing at each lap's end.
// A patrolling guard carries one on itself and a second one, further along the same path, that it turns toward.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/spline/SplinePath.h"

namespace Qorvin {

class PathFollowerExtend : public QVBehaviour {
 public:
  // None: the follower never moves.
  platform::Ref<platform::SplinePath> splinePath;
  platform::EndOfPathInstruction endOfPathInstruction = platform::EndOfPathInstruction::Loop;
  float speed = 5.f;
  // Added to the travelled distance so that followers on one path can be spaced apart.
  float offset = 0.f;
  float waitEndPointTime = 1.f;

  bool canMove() const { return _canMove; }
  // Along the path since the scene started, offset excluded.
  float distanceTravelled() const { return _distanceTravelled; }
  bool isWaiting() const { return static_cast<bool>(_waitEndPoint); }

  // The pause at a path end, not started.
  platform::Routine WaitEndPoint();
  // Puts the follower back on its path where it stands now.
  void OnPathChanged();

  void Start() override;
  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Place();

  bool _canMove = false;
  float _distanceTravelled = 0.f;
  platform::RoutineHandle _waitEndPoint;
};

}  // namespace Qorvin
