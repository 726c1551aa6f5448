#pragma once
// A coloured key card hovering in the level: walked into, it joins the player's hand and flies into the player.

#include <memory>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {
class Collider;
class GameObject;
class Sprite;
}  // namespace platform

namespace Qorvin {

class PassCard : public QVBehaviour {
 public:
  platform::Color color = platform::Color::white();
  std::shared_ptr<platform::Sprite> cardIcon;
  platform::Ref<platform::GameObject> getFX;

  platform::GameObject* visual() const { return _visual.get(); }

  void RotateAndLevitate();
  platform::Routine JumpIn();

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::GameObject> _visual;
  bool _taken = false;
};

// Cards are held by weak reference and stay the same key after their object is gone: two references name the
// same card when they were taken from the same card, alive or destroyed.
bool SameCard(const platform::Ref<PassCard>& a, const platform::Ref<PassCard>& b);

}  // namespace Qorvin
