#pragma once
// A laser barrier: beams tagged "Laser" that electrocute whoever walks in, collapsing at once when a thrown
// prop touches one of them.

#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

namespace Qorvin {

class DestroyablesLaser : public QVBehaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> lasers;
  // One signed value per beam, drawn at scene start: its direction and how long it takes to vanish.
  std::vector<float> speeds;
  platform::Ref<platform::GameObject> destroyable;
  platform::Ref<platform::GameObject> oldLaser;

  bool collapsed() const { return _collapsed; }

  // Collapses the barrier; a second call does nothing.
  void OnDestroLaser();

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool _collapsed = false;
};

}  // namespace Qorvin
