#pragma once

namespace platform {

// Registers "AudioSource" and "AudioListener" and the resource kind "AudioClip" (*.wav, *.ogg). Call before
// loading anything; calling again is harmless.
void RegisterAudioTypes();

}  // namespace platform
