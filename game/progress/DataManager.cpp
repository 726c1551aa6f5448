/*
 * Reads and writes the player's progress straight through ADataManager, so a getter reflects the
 * store at the moment of the call. The range checks sit in the getters, and NextLevel and
 * PrevLevel start from GetLevel, so they step from a valid level even when the stored one is
 * damaged.
 */
#include "game/progress/DataManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/base/GameExecutionOrders.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin {

int DataManager::ExecutionOrder() const { return GameExecutionOrders::DataManager; }

void DataManager::Awake() {
  QVBehaviour::Awake();
  // Set without a check for an earlier instance: the last one to wake is the one other behaviours
  // reach.
  DATAMANAGER = this;
}

int DataManager::GetLevel() const {
  // Every reader (the map, the unlocks, the labels, the reports) gets the same level.
  const int stored = ADataManager::GetInt(LEVEL, DEFAULT_LEVEL);
  if (stored >= DEFAULT_LEVEL) return stored;
  return ADataManager::WarnOutOfRange(LEVEL, stored, "a level of 1 or more", DEFAULT_LEVEL);
}

int DataManager::NextLevel() {
  // The last level there is stays the last: a won level never wraps round.
  const int current = GetLevel();
  // Adding 1 to the highest int would be signed overflow, which is undefined.
  const int level = current < std::numeric_limits<int>::max() ? current + 1 : current;
  ADataManager::SetInt(LEVEL, level);
  return level;
}

int DataManager::PrevLevel() {
  const int level = std::max(GetLevel() - 1, DEFAULT_LEVEL);
  ADataManager::SetInt(LEVEL, level);
  return level;
}

// The enumerator's name is part of the key, so renaming one orphans that power's saved level.
std::string DataManager::SpellLevelKey(SpellTypes::TypeOfSpell type) {
  return std::string(SPELL_LEVEL) + TypeOfSpellName(type);
}

int DataManager::GetSpellLevel(SpellTypes::TypeOfSpell type) const {
  const std::string key = SpellLevelKey(type);
  const int stored = ADataManager::GetInt(key, DEFAULT_SPELL_LEVEL);
  // A stored 0 becomes 1 and a stored 9 becomes 4; 1 to 4 pass unchanged and skip the warning.
  const int level = std::clamp(stored, DEFAULT_SPELL_LEVEL, MAX_SPELL_LEVEL);
  return level == stored ? level : ADataManager::WarnOutOfRange(key, stored, "a power level from 1 to 4", level);
}

// Stores the level as given; the range is applied on reading, in GetSpellLevel.
void DataManager::SetSpellLevel(SpellTypes::TypeOfSpell type, int level) {
  ADataManager::SetInt(SpellLevelKey(type), level);
}

bool DataManager::IsNewSlotUnlocked() const {
  const int stored = ADataManager::GetInt(NEW_SLOT, 0);
  if (stored == 0 || stored == 1) return stored == 1;
  return ADataManager::WarnOutOfRange(NEW_SLOT, stored, "a flag of 0 or 1", 0) == 1;
}

void DataManager::SetNewSlotUnlock() { ADataManager::SetBool(NEW_SLOT, true); }

}  // namespace Qorvin
