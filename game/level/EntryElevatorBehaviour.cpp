/*
 * Start hides the player and, when there is a current map, makes the elevator its child;
 * ActivePlayer shows the player again, and both tolerate a missing player.
 */
#include "game/level/EntryElevatorBehaviour.h"

#include "game/level/LevelHelpers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Qorvin {

void EntryElevatorBehaviour::Start() {
  if (Player* p = player()) p->gameObject().SetActive(false);
  if (platform::Transform* map = LevelHelpers::MapTransform()) transform().SetParent(map, true);
}

void EntryElevatorBehaviour::ActivePlayer() {
  if (Player* p = player()) p->gameObject().SetActive(true);
}

}  // namespace Qorvin
