#pragma once
// The player's progress in the persistent store (through ADataManager, which appends the store version): the
// level reached, each power's level and the extra power slot. Nothing is kept in memory.

#include <string>

#include "game/base/SpellTypes.h"

namespace Qorvin {

class DataManager : public QVBehaviour {
 public:
  static constexpr const char* LEVEL = "LEVEL";
  static constexpr int DEFAULT_LEVEL = 1;
  static constexpr const char* SPELL_LEVEL = "SPELL_LEVEL_";
  static constexpr int DEFAULT_SPELL_LEVEL = 1;
  static constexpr int MAX_SPELL_LEVEL = 4;
  static constexpr const char* NEW_SLOT = "NEW_SLOT";

  // The stored level; one of 0 or below (a damaged store) reads as 1, said once naming the key.
  int GetLevel() const;
  // Stores level + 1 and returns it; the highest integer stays where it is.
  int NextLevel();
  // Stores max(level - 1, 1) and returns it.
  int PrevLevel();
  // The stored level of a power, always within 1..MAX_SPELL_LEVEL: power tables are indexed with it, so a
  // stored value outside that range is clamped here, said once naming the stored key. Callers need no checks.
  int GetSpellLevel(SpellTypes::TypeOfSpell type) const;
  void SetSpellLevel(SpellTypes::TypeOfSpell type, int level);
  // The extra-slot flag; a stored value other than 0 or 1 reads as locked, said once naming the key.
  bool IsNewSlotUnlocked() const;
  void SetNewSlotUnlock();

  // "SPELL_LEVEL_" + the enumerator's name.
  static std::string SpellLevelKey(SpellTypes::TypeOfSpell type);

  int ExecutionOrder() const override;
  void Awake() override;
};

inline DataManager* QVBehaviour::dataManager() { return DATAMANAGER.get(); }
inline void QVBehaviour::set_dataManager(DataManager* value) { DATAMANAGER = value; }

}  // namespace Qorvin
