#pragma once
// One pooled effect source of the sound manager: its audio source, the game time before which a new play of
// its key is ignored, and what to do when it goes (the manager drops it from the pool).

#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Qorvin::Tessarel {

class SoundElement : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> audioSource;
  float time = 0.0f;
  std::function<void()> onDestroyAction;

  // Takes the object's own audio source when the template names none.
  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace Qorvin::Tessarel
