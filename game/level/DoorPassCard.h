#pragma once
// A door tinted in its card's colour with the card's icon floating above it; it opens for the player who holds
// that very card.

#include <string>

#include "game/level/DoorBehaviour.h"

namespace platform {
class Collider;
}

namespace Qorvin {

class PassCard;

class DoorPassCard : public DoorBehaviour {
 public:
  platform::Ref<PassCard> neededCard;

  platform::GameObject* cardSprite() const { return _cardSprite.get(); }

  void SetupColor();

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::GameObject> _cardSprite;
  // Read while the card lives: the card object is gone by the time it opens this door.
  std::string _neededCardName;
};

}  // namespace Qorvin
