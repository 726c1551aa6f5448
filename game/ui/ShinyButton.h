#pragma once
// A shine that sweeps along world x over a button, again and again.

#include "game/core/QVBehaviour.h"
#include "platform/engine/Math.h"

namespace Qorvin {

class ShinyButton : public QVBehaviour {
 public:
  float duration = 0.f;
  float endValue = 0.f;
  float delay = 0.f;

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Sweep();

  platform::Vector3 _initialPosition{0.f, 0.f, 0.f};
};

}  // namespace Qorvin
