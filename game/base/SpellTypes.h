#pragma once
// The power types every layer names (stored levels, map templates, analytics ids), and the one thing a level
// asks of the powers: to put its powers on the bar. SpellsManager, among the powers, derives from it, so the
// types read as SpellsManager::TypeOfSpell wherever the manager is seen.

#include <array>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace Qorvin {

class SpellsManager;

class SpellTypes : public QVBehaviour {
 public:
  // Values are part of analytics ids and names part of store keys: never renumber or rename.
  enum class TypeOfSpell {
    None = 0,
    Ghost = 1,
    Rock = 2,
    Lighting = 3,
    Bone = 4,
    Chameleon = 5,
    BuffaloSpawn = 6,
    Cop = 7,
    Fake1 = 8,
    Fake2 = 9,
    Fake3 = 10,
    Fake4 = 11,
    Fake5 = 12,
    Fake6 = 13,
    Fake7 = 14,
    Fly = 15,
    Slime = 16,
    Glove = 17,
    Telekinesis = 18,
    Random = 19,
  };
  // Lets templates name power types ("Ghost") as well as number them.
  friend constexpr auto EnumNames(TypeOfSpell) {
    using T = TypeOfSpell;
    return std::to_array<platform::EnumName<T>>({
        {T::None, "None"},
        {T::Ghost, "Ghost"},
        {T::Rock, "Rock"},
        {T::Lighting, "Lighting"},
        {T::Bone, "Bone"},
        {T::Chameleon, "Chameleon"},
        {T::BuffaloSpawn, "BuffaloSpawn"},
        {T::Cop, "Cop"},
        {T::Fake1, "Fake1"},
        {T::Fake2, "Fake2"},
        {T::Fake3, "Fake3"},
        {T::Fake4, "Fake4"},
        {T::Fake5, "Fake5"},
        {T::Fake6, "Fake6"},
        {T::Fake7, "Fake7"},
        {T::Fly, "Fly"},
        {T::Slime, "Slime"},
        {T::Glove, "Glove"},
        {T::Telekinesis, "Telekinesis"},
        {T::Random, "Random"},
    });
  }

  // The one manager of the scene, set by its Awake.
  static inline platform::Ref<SpellsManager> Instance;

  // Instance, for a layer below the powers; null when there is none.
  static SpellTypes* Bar() { return AsBase<SpellTypes>(Instance); }

  // Places a button of that power on the in-level bar.
  virtual void CreateSpell(TypeOfSpell type) = 0;
};

// The enumerator's name ("Lighting" for the Lightning power); "" for a value outside the enumeration.
const char* TypeOfSpellName(SpellTypes::TypeOfSpell type);
// Fake1 to Fake7.
bool IsFakeSpell(SpellTypes::TypeOfSpell type);

}  // namespace Qorvin
