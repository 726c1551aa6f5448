#pragma once
// The root component of every map template: places the player on "SpawnPointPlayer", puts the level's powers
// on the bar and counts the barrels looted in this instance.

#include <vector>

#include "game/base/SpellTypes.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Qorvin {

class BarrelBehaviour;

class Map : public QVBehaviour {
 public:
  // Placed on the power bar in order; the selection screen replaces it before play.
  std::vector<SpellTypes::TypeOfSpell> spellsOnMap;
  // Template data nobody reads.
  std::vector<SpellTypes::TypeOfSpell> forceSpells;
  std::vector<SpellTypes::TypeOfSpell> idealSpells;
  // The barrels of this instance, in the order they started.
  std::vector<platform::Ref<BarrelBehaviour>> barrelList;
  // Barrels looted here; a lost level takes this much Mutant back.
  int mutantBarrelWon = 0;

  // The direct child "SpawnPointPlayer", or null.
  platform::Transform* spawnPointPlayer() const;

  // Power buttons for spellsOnMap, then the player's body dynamic again on the default layer.
  void CreateSpells();

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::GameObject> _spawnPoint;
};

}  // namespace Qorvin
