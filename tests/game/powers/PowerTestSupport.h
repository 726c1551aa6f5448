#pragma once
// Power effect tests: the game test scene with the guard fixtures' helpers, the player's effects component,
// a power manager holding the slot, and power buttons copied from the shipped power templates.

#include <string>
#include <vector>

#include "game/powers/PlayerAnimation.h"
#include "game/powers/SpellBase.h"
#include "game/powers/SpellsManager.h"
#include "platform/animation/Animator.h"
#include "platform/device/Haptics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/level/GuardTestSupport.h"

namespace Qorvin::test {

class PowerTest : public GuardTest {
 protected:
  // The game on Home with its first map, the power manager and the player's effects; nothing played yet.
  void SetUpScene() {
    StartGame();
    if (!SpellsManager::Instance) gameObject->AddComponent<SpellsManager>();
    effects = player().GetComponent<PlayerAnimation>();
    if (!effects) {
      effects = player().gameObject().AddComponent<PlayerAnimation>();
      effects->fxGhost = Template("FX/fxGhost");
      effects->fxRock = Template("FX/fxRock");
      effects->fxLightning = Template("FX/fxLightning");
      effects->fxBone = Template("FX/fxBone");
      effects->fxChameleon = Template("FX/fxChameleon");
      effects->fxelectricity = Template("FX/fxelectricity");
      effects->fxsmoke = Template("FX/fxsmoke");
      effects->fxBuffalo = Template("FX/fxBuffalo");
      effects->fxCop = Template("FX/fxCop");
      player().playerAnimation = effects;
    }
  }

  static platform::GameObject* Template(const std::string& path) { return platform::Resources::LoadTemplate(path); }

  // A power button copied from its shipped template at the stored level, under the canvas.
  template <class T>
  T* Button(SpellsManager::TypeOfSpell type, int level = 1) {
    QVBehaviour::DATAMANAGER->SetSpellLevel(type, level);
    const std::string name =
        std::string("Spells/Spell") +
        (type == SpellsManager::TypeOfSpell::Lighting ? std::string("Lightning") : std::string(TypeOfSpellName(type)));
    platform::GameObject* source = Template(name);
    EXPECT_NE(source, nullptr) << name;
    if (!source) return nullptr;
    platform::GameObject* copy = engine->Instantiate(*source, &gameObject->FindChild("Canvas")->transform());
    return copy->GetComponent<T>();
  }

  // Copies of a template now in the scene (named "<name>(Clone)"), searched under the map and the scene roots.
  std::vector<platform::GameObject*> Copies(const std::string& name) const {
    const std::string clone = name + "(Clone)";
    std::vector<platform::GameObject*> out, stack;
    for (const auto& root : engine->roots()) stack.push_back(root.get());
    while (!stack.empty()) {
      platform::GameObject* o = stack.back();
      stack.pop_back();
      if (o->name() == clone && !o->isDestroyPending()) out.push_back(o);
      for (const auto& c : o->children()) stack.push_back(c.get());
    }
    return out;
  }
  int CountCopies(const std::string& name) const { return static_cast<int>(Copies(name).size()); }

  int Haptic(std::string_view preset) const {
    int n = 0;
    for (const auto& p : platform::Haptics::played())
      if (platform::Haptics::PresetName(p.preset) == preset) ++n;
    return n;
  }

  platform::Rigidbody& body() { return *movement().rb(); }
  bool PlayerBool(int hash) { return player().selfAnimator && player().selfAnimator->GetBool(hash); }

  PlayerAnimation* effects = nullptr;
};

}  // namespace Qorvin::test
