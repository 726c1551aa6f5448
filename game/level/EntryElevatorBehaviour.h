#pragma once
// The elevator the player arrives in: the player is hidden when the level is built and shown by the
// elevator's own animation ("ActivePlayer" event).

#include "game/base/QVBehaviour.h"

namespace Qorvin {

class EntryElevatorBehaviour : public QVBehaviour {
 public:
  void ActivePlayer();

  void Start() override;
};

}  // namespace Qorvin
