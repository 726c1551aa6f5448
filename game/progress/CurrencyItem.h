#pragma once
// Gives a currency its icon; one per currency on the manager's object.

#include <memory>

#include "game/progress/CurrencyManager.h"

namespace Qorvin {

class CurrencyItem : public QVBehaviour {
 public:
  CurrencyManager::CurrencyType currencyType = CurrencyManager::CurrencyType::None;
  std::shared_ptr<platform::Sprite> iconCurrency;

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace Qorvin
