#pragma once
// A floor section turning about the vertical axis forever, carrying the player while the player stands on it.

#include "game/base/QVBehaviour.h"

namespace platform {
struct Collision;
}

namespace Qorvin {

class RotativeRoom : public QVBehaviour {
 public:
  bool isInverted = false;
  // Seconds per full turn.
  float duration = 0.f;

  // Puts the player back under the game object when this room carries it.
  void ReleasePlayer();

  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace Qorvin
