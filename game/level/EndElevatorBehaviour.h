#pragma once
// The exit elevator: closed and inert until the level is won, then it plays its animation, shows its extra
// objects and (through its "ActivePlayer" event) hides the player.

#include <vector>

#include "game/base/GameStates.h"
#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace Qorvin {

class EndElevatorBehaviour : public QVBehaviour {
 public:
  platform::Ref<platform::MeshRenderer> parentMesh;
  platform::Ref<platform::Animator> selfAnimator;
  std::vector<platform::Ref<platform::GameObject>> disabledObjects;

  void OnStateChange(GameStates::States states);
  void ActivePlayer();

  void Awake() override;
  void Start() override;
  void OnDestroyNotQuitting() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool _hidPlayer = false;
};

}  // namespace Qorvin
