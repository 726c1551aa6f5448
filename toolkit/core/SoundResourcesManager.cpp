/*
 * Fills both clip maps in Awake, so code that looks up a clip must run after that call.
 */
#include "toolkit/core/SoundResourcesManager.h"

#include "toolkit/core/AResourcesManager.h"

namespace Qorvin::Tessarel {

void SoundResourcesManager::Awake() {
  effects = AResourcesManager::LoadDictionary<platform::AudioClip>("Sounds/Effects");
  musics = AResourcesManager::LoadDictionary<platform::AudioClip>("Sounds/Musics");
}

}  // namespace Qorvin::Tessarel
