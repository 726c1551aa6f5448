/*
 * Keeps balances in ADataManager rather than in the component, so each read or change goes through
 * the key built by KeyOf. AddCurrency is the path that limits the balance and notifies listeners;
 * SetCurrency stores the value as given and notifies nobody. The item components on the same
 * object supply the icons and the list of currencies announced at start.
 */
#include "game/ui/CurrencyManager.h"

#include <algorithm>
#include <cctype>

#include "game/core/GameExecutionOrders.h"
#include "game/ui/CurrencyItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Sprite.h"
#include "toolkit/core/ADataManager.h"

namespace Qorvin {

// KeyOf builds the storage keys from these names, so changing one would leave the balance saved
// under the old key behind.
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

void CurrencyManager::Start() {
  // Adding 0 leaves a valid balance unchanged but fires the change event, so listeners already
  // subscribed get a first value.
  for (const auto& item : _currencyItems)
    if (item) AddCurrency(item->currencyType, 0);
}

void CurrencyManager::OnDestroy() {
  QVBehaviour::OnDestroy();
  // A duplicate destroyed by Awake also comes through here and must not clear the first manager's
  // reference.
  if (Instance.get() == this) Instance = nullptr;
}

std::string CurrencyManager::KeyOf(CurrencyType type) {
  std::string name = CurrencyTypeName(type);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return PREFIX + name;
}

int CurrencyManager::GetCurrency(CurrencyType type) const { return ADataManager::GetInt(KeyOf(type), 0); }

void CurrencyManager::SetCurrency(CurrencyType type, int value) { ADataManager::SetInt(KeyOf(type), value); }

void CurrencyManager::AddCurrency(CurrencyType type, int value) {
  // In 64 bits so a huge grant cannot wrap the balance negative.
  const long long sum = static_cast<long long>(GetCurrency(type)) + value;
  // A balance of 5 with -8 added becomes 0, not -3; at the top it stops at the largest int.
  SetCurrency(type, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
  onCurrencyValueChange.Invoke(type);
}

bool CurrencyManager::CanBuy(CurrencyType type, int value) const {
  // A price equal to the balance passes: 50 buys at 50. Nothing is deducted here.
  return static_cast<long long>(GetCurrency(type)) - value >= 0;
}

std::shared_ptr<platform::Sprite> CurrencyManager::GetCurrencyIcon(CurrencyType ct) const {
  for (const auto& item : _currencyItems)
    if (item && item->currencyType == ct) return item->iconCurrency;
  platform::Log::Error(std::string("There isn't currency item : ") + CurrencyTypeName(ct) +
                       " on the currency manager component");
  return nullptr;
}

}  // namespace Qorvin
