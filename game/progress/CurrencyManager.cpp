/*
 * Keeps each balance in two parts: an amount in the persistent store and the current level's loot
 * in memory. Reads add the two, a spend drains the loot before the store, and KeepLoot moves the
 * loot over. Sums run in 64 bits and are clamped to 0 and the highest int. AddCurrency and AddLoot
 * announce a change through one shared event.
 */
#include "game/progress/CurrencyManager.h"

#include <algorithm>
#include <cctype>

#include "game/base/GameExecutionOrders.h"
#include "game/progress/CurrencyItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Sprite.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin {

// KeyOf builds store keys from these names, so a changed name leads to another key and the saved
// balance is no longer found.
const char* CurrencyTypeName(CurrencyManager::CurrencyType type) {
  switch (type) {
    case CurrencyManager::CurrencyType::None:
      return "None";
    case CurrencyManager::CurrencyType::Gold:
      return "Gold";
    case CurrencyManager::CurrencyType::Gem:
      return "Gem";
    case CurrencyManager::CurrencyType::Mutant:
      return "Mutant";
  }
  return "";
}

int CurrencyManager::ExecutionOrder() const { return GameExecutionOrders::CurrencyManager; }

void CurrencyManager::Awake() {
  QVBehaviour::Awake();
  if (!Instance) {
    Instance = this;
  } else {
    platform::Log::Warning("A singleton can only be instantiated once!");
    platform::Destroy(&gameObject());
  }
  _currencyItems.clear();
  for (CurrencyItem* item : gameObject().GetComponents<CurrencyItem>()) _currencyItems.push_back(item);
}

// Adding 0 leaves the balance as it reads, but writes its key and fires the event, so listeners
// get a first value.
void CurrencyManager::Start() {
  for (const auto& item : _currencyItems)
    if (item) AddCurrency(item->currencyType, 0);
}

void CurrencyManager::OnDestroy() {
  QVBehaviour::OnDestroy();
  // A destroyed duplicate must not clear the pointer to the live manager.
  if (Instance.get() == this) Instance = nullptr;
}

std::string CurrencyManager::KeyOf(CurrencyType type) {
  std::string name = CurrencyTypeName(type);
  // toupper is undefined for negative char values, hence the unsigned char parameter.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return PREFIX + name;
}

namespace {
// Sums in 64 bits, so a huge grant cannot wrap a balance negative.
int Balance(long long sum) { return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())); }
}  // namespace

int CurrencyManager::StoredBalance(CurrencyType type) const {
  const std::string key = KeyOf(type);
  const int stored = ADataManager::GetInt(key, 0);
  return stored >= 0 ? stored : ADataManager::WarnOutOfRange(key, stored, "a balance of 0 or more", 0);
}

int CurrencyManager::GetCurrency(CurrencyType type) const {
  const auto loot = _loot.find(type);
  return Balance(static_cast<long long>(StoredBalance(type)) + (loot == _loot.end() ? 0 : loot->second));
}

void CurrencyManager::SetCurrency(CurrencyType type, int value) { ADataManager::SetInt(KeyOf(type), value); }

// A spend takes from the level's loot first; the stored balance pays only what the loot cannot.
void CurrencyManager::AddCurrency(CurrencyType type, int value) {
  // With 100 stored and 30 loot, a spend of 50 gives total 80, loot 0 and 80 stored; a spend of 20
  // gives total 110, loot 10 and 100 stored. A gain leaves the loot alone and goes to the store.
  const long long total = static_cast<long long>(GetCurrency(type)) + value;
  int& loot = _loot[type];
  if (value < 0) loot = std::max(0, loot + value);
  SetCurrency(type, Balance(total - loot));
  onCurrencyValueChange.Invoke(type);
}

void CurrencyManager::AddLoot(CurrencyType type, int value) {
  int& loot = _loot[type];
  loot = Balance(static_cast<long long>(loot) + value);
  onCurrencyValueChange.Invoke(type);
}

void CurrencyManager::KeepLoot() {
  for (auto& [type, loot] : _loot) {
    if (loot > 0) SetCurrency(type, Balance(static_cast<long long>(StoredBalance(type)) + loot));
    // Zeroed once stored, or GetCurrency would count the loot twice and a second call would store
    // it again.
    loot = 0;
  }
}

bool CurrencyManager::CanBuy(CurrencyType type, int value) const {
  return static_cast<long long>(GetCurrency(type)) - value >= 0;
}

// The first item of the type wins; the result is also null, with no error logged, when that item
// has no sprite.
std::shared_ptr<platform::Sprite> CurrencyManager::GetCurrencyIcon(CurrencyType ct) const {
  for (const auto& item : _currencyItems)
    if (item && item->currencyType == ct) return item->iconCurrency;
  platform::Log::Error(std::string("There isn't currency item : ") + CurrencyTypeName(ct) +
                       " on the currency manager component");
  return nullptr;
}

}  // namespace Qorvin
