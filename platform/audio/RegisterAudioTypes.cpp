/*
 * Makes the audio components known by name and maps .wav and .ogg files to clips.
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"

namespace platform {

void RegisterAudioTypes() {
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<AudioListener>("AudioListener");
  Resources::RegisterKind<AudioClip>("AudioClip", {".wav", ".ogg"},
                                     [](const std::string& file, const std::string&) -> std::shared_ptr<Resource> {
                                       // FromFile returns null for a file it can't read, and that
                                       // null is passed on to the resource code as is.
                                       return AudioClip::FromFile(file);
                                     });
}

}  // namespace platform
