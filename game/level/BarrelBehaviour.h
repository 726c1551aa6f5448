#pragma once
// The mutant barrel: the first touch of the player makes it a mutant and earns one Mutant for the level.

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class Collider;
class ParticleSystem;
}  // namespace platform

namespace Qorvin {

class BarrelBehaviour : public QVBehaviour {
 public:
  bool isLooted = false;
  platform::Ref<platform::ParticleSystem> barrelFX;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace Qorvin
