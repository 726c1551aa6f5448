#pragma once
// A trigger zone in a level that points a help arrow at a power button, once.

#include "game/base/QVBehaviour.h"
#include "game/powers/SpellsManager.h"

namespace platform {
class GameObject;
class Collider;
}  // namespace platform

class IndicatorPower : public Qorvin::QVBehaviour {
 public:
  platform::Ref<platform::GameObject> arrowHelp;
  bool isArrowDestroyed = false;
  Qorvin::SpellsManager::TypeOfSpell typeOfSpell = Qorvin::SpellsManager::TypeOfSpell::None;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

  void ReplaceArrow();
  // The first active bar button of this indicator's power, or empty.
  platform::Ref<Qorvin::SpellBase> Spell() const;
  void RipArrow();
};
