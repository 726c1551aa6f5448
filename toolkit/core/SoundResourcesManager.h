#pragma once
// The sound manager's clips: every effect under "Sounds/Effects" and every music under "Sounds/Musics", by
// clip name, loaded when it is created.

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class SoundResourcesManager : public BaseManager {
 public:
  std::map<std::string, std::shared_ptr<platform::AudioClip>> effects;
  std::map<std::string, std::shared_ptr<platform::AudioClip>> musics;

  void Awake() override;
};

}  // namespace Qorvin::Tessarel
