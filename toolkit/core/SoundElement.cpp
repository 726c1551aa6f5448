/*
 * Fills in a missing audio source on waking and calls the owner's callback, if set, on
 * destruction; the callback itself is not a visited field.
 */
#include "toolkit/core/SoundElement.h"

#include "platform/engine/Fields.h"

namespace Qorvin::Tessarel {

void SoundElement::Awake() {
  if (!audioSource) audioSource = GetComponent<platform::AudioSource>();
}

void SoundElement::OnDestroy() {
  if (onDestroyAction) onDestroyAction();
}

void SoundElement::Fields(platform::FieldVisitor& v) {
  v("audioSource", audioSource);
  v("time", time);
}

}  // namespace Qorvin::Tessarel
