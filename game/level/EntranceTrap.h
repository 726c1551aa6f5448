#pragma once
// A floor hatch: its two flaps slide apart, a guard rises from below, the flaps close. One guard per level.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

class PolicemanBehavior;

namespace Qorvin {

class EntranceTrap : public QVBehaviour {
 public:
  // The guard template to lift.
  platform::Ref<PolicemanBehavior> policeman;

  // Opens and lifts a guard, unless this trap's guard exists or is on its way.
  void OpenTrap();
  void SpawnPoliceman();
  void CloseTrap();

  PolicemanBehavior* instantiatedPoliceman() const;
  bool isOpening() const { return _opening; }
  platform::GameObject* leftTrap() const { return _leftTrap.get(); }
  platform::GameObject* rightTrap() const { return _rightTrap.get(); }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<PolicemanBehavior> _instantiatedPoliceman;
  platform::Ref<platform::GameObject> _leftTrap;
  platform::Ref<platform::GameObject> _rightTrap;
  // From the first alert until the guard exists: a second alert while the flaps open lifts nobody.
  bool _opening = false;
};

}  // namespace Qorvin
