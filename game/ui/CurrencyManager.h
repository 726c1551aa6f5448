#pragma once
// Currency balances in the persistent store, one key per currency; the game earns and spends Mutant.

#include <memory>
#include <string>
#include <vector>

#include "game/core/QVBehaviour.h"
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
  int GetCurrency(CurrencyType type) const;
  void SetCurrency(CurrencyType type, int value);
  // Never below 0; fires onCurrencyValueChange.
  void AddCurrency(CurrencyType type, int value);
  bool CanBuy(CurrencyType type, int value) const;
  std::shared_ptr<platform::Sprite> GetCurrencyIcon(CurrencyType ct) const;

  const std::vector<platform::Ref<CurrencyItem>>& currencyItems() const { return _currencyItems; }

 private:
  std::vector<platform::Ref<CurrencyItem>> _currencyItems;
};

// The enumerator's name ("Mutant"); "" outside the enumeration.
const char* CurrencyTypeName(CurrencyManager::CurrencyType type);

}  // namespace Qorvin
