#pragma once
// Currency balances in the persistent store, one key per currency; the game earns and spends Mutant.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Fields.h"

namespace platform {
class Sprite;
}

namespace Qorvin {

class CurrencyItem;

class CurrencyManager : public QVBehaviour {
 public:
  enum class CurrencyType { None = 0, Gold = 1, Gem = 2, Mutant = 3 };
  friend constexpr auto EnumNames(CurrencyType) {
    using T = CurrencyType;
    return std::to_array<platform::EnumName<T>>(
        {{T::None, "None"}, {T::Gold, "Gold"}, {T::Gem, "Gem"}, {T::Mutant, "Mutant"}});
  }

  static inline platform::StaticEvent<CurrencyType> onCurrencyValueChange;
  static inline platform::Ref<CurrencyManager> Instance;
  static constexpr const char* PREFIX = "CURRENCY_";

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // "CURRENCY_" + the upper-case name.
  static std::string KeyOf(CurrencyType type);
  // The stored balance plus the loot of the level being played.
  int GetCurrency(CurrencyType type) const;
  // Stores value as the balance; the level's loot still comes on top.
  void SetCurrency(CurrencyType type, int value);
  // Never below 0; a loss takes the level's loot first. Fires onCurrencyValueChange.
  void AddCurrency(CurrencyType type, int value);
  // Loot of the level being played: in the balance at once, in the store only when the level is won
  // (KeepLoot), so the loot of a level that never ended (the game killed in it) is not there at the next start.
  void AddLoot(CurrencyType type, int value);
  // Stores the loot held so far into the balances; the Win entry does it with the level, in one commit.
  void KeepLoot();
  bool CanBuy(CurrencyType type, int value) const;
  std::shared_ptr<platform::Sprite> GetCurrencyIcon(CurrencyType ct) const;

  const std::vector<platform::Ref<CurrencyItem>>& currencyItems() const { return _currencyItems; }

 private:
  // The stored balance; a negative one (a damaged store) reads as 0, with one warning naming its key.
  int StoredBalance(CurrencyType type) const;

  std::vector<platform::Ref<CurrencyItem>> _currencyItems;
  std::map<CurrencyType, int> _loot;
};

// The enumerator's name ("Mutant"); "" outside the enumeration.
const char* CurrencyTypeName(CurrencyManager::CurrencyType type);

}  // namespace Qorvin
