/*
 * Enabling a listener fetches the audio service, whose frame hook finds it.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace platform {

void AudioListener::OnEnable() { AudioSystem::Get(); }

}  // namespace platform
