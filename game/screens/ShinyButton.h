#pragma once
// A shine that sweeps across a button, again and again: along the button's x axis and in its units (which is
// world x on an unrotated, unscaled button), so that it covers the same part of the button on every screen.

#include "game/base/QVBehaviour.h"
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

  // The position in the parent's space taken at creation.
  platform::Vector3 _initialPosition{0.f, 0.f, 0.f};
};

}  // namespace Qorvin
