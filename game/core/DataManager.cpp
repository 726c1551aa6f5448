/*
 * Keeps the player's progress in the key-value store behind ADataManager: the level, one level per
 * power and the extra slot flag. No value is cached here, so each getter reads the store again and
 * each setter writes straight to it.
 */
#include "game/core/DataManager.h"

#include <algorithm>

#include "game/core/GameExecutionOrders.h"
#include "platform/engine/Log.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin {

int DataManager::ExecutionOrder() const { return GameExecutionOrders::DataManager; }

void DataManager::Awake() {
  QVBehaviour::Awake();
  DATAMANAGER = this;
}

int DataManager::GetLevel() const { return ADataManager::GetInt(LEVEL, DEFAULT_LEVEL); }

int DataManager::NextLevel() {
  const int level = GetLevel() + 1;
  ADataManager::SetInt(LEVEL, level);
  return level;
}

int DataManager::PrevLevel() {
  // Stepping back from DEFAULT_LEVEL stays there and stores that same level again.
  const int level = std::max(GetLevel() - 1, DEFAULT_LEVEL);
  ADataManager::SetInt(LEVEL, level);
  return level;
}

std::string DataManager::SpellLevelKey(SpellsManager::TypeOfSpell type) {
  // The enumerator name is part of the key, so Rock and Ghost get separate entries.
  return std::string(SPELL_LEVEL) + TypeOfSpellName(type);
}

int DataManager::GetSpellLevel(SpellsManager::TypeOfSpell type) const {
  const std::string key = SpellLevelKey(type);
  const int stored = ADataManager::GetInt(key, DEFAULT_SPELL_LEVEL);
  // Only the returned value is clamped; the stored one stays as it is, so the warning comes back
  // on each read.
  const int level = std::clamp(stored, DEFAULT_SPELL_LEVEL, MAX_SPELL_LEVEL);
  if (level != stored)
    platform::Log::Warning(key + " holds " + std::to_string(stored) + ", read as " + std::to_string(level));
  return level;
}

void DataManager::SetSpellLevel(SpellsManager::TypeOfSpell type, int level) {
  ADataManager::SetInt(SpellLevelKey(type), level);
}

bool DataManager::IsNewSlotUnlocked() const { return ADataManager::GetBool(NEW_SLOT, false); }

void DataManager::SetNewSlotUnlock() { ADataManager::SetBool(NEW_SLOT, true); }

}  // namespace Qorvin
