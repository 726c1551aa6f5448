#pragma once
// Owns the power templates (the catalogue every screen reads), places power buttons on the in-level bar and
// holds the slot of the one power that runs.

#include <string>
#include <vector>

#include "game/base/SpellTypes.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

class SpellBuffaloSpawn;

namespace Qorvin {

class SpellBase;
class SpellGhost;
class SpellRock;
class SpellLightning;
class SpellBone;
class SpellChameleon;
class SpellCop;

class SpellsManager : public SpellTypes {
 public:
  platform::Ref<platform::GameObject> rootSpellButtons;
  platform::Ref<SpellGhost> pSpellButtonGhost;
  platform::Ref<SpellRock> pSpellButtonRock;
  platform::Ref<SpellLightning> pSpellButtonLightning;
  platform::Ref<SpellBone> pSpellButtonBone;
  platform::Ref<SpellChameleon> pSpellChameleon;
  platform::Ref<::SpellBuffaloSpawn> pSpellBuffaloSpawn;
  platform::Ref<SpellCop> pSpellCop;
  // The running power; a removed button reads as empty (see RunningSpell).
  platform::Ref<SpellBase> currentSpellUse;
  std::vector<platform::Ref<SpellBase>> listOfSpellUsed;
  std::vector<platform::Ref<SpellBase>> listOfAllSpell;
  // Fly, Telekinesis, Slime, Random, Glove. Glove has no power class, so its entry stays empty; readers skip it.
  std::vector<platform::Ref<SpellBase>> listOfNewSpell;
  int count = 0;
  platform::Ref<platform::GameObject> bSwap;

  int ExecutionOrder() const override;
  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

  void CreateSpell(TypeOfSpell type) override;
  void CreateSpell(platform::Ref<SpellBase> spellTemplate);
  void ResetSpellsButtons();
  void RemoveSpell(TypeOfSpell type);
  platform::Ref<SpellBase> GetSpellTemplate(TypeOfSpell type) const;
  platform::Ref<SpellBase> GetSpellButton(TypeOfSpell type) const;
  // Upgrade price in Mutant of the template's stored level L: (L + 1)(L + 2).
  int SpellCost(TypeOfSpell type) const;
  static int SpellCostForLevel(int level);
  // A template drawn from the catalogue without its last two entries; empty when fewer than three entries.
  platform::Ref<SpellBase> RandomSpell() const;
  void CreateSwap();
  // currentSpellUse, empty when its button is being removed this frame.
  SpellBase* RunningSpell() const;

 private:
  void SetupAllSpellsTemplates();
  // Game's state as its integer value, so this header need not include Game.h.
  void OnStateChange(int state);

  // The type of each entry of listOfSpellUsed, readable after its button is gone.
  std::vector<TypeOfSpell> _usedTypes;
};

}  // namespace Qorvin
