/*
 * Exposes the item's currency type and icon to the field visitor by name.
 */
#include "game/progress/CurrencyItem.h"

#include "platform/engine/Fields.h"
#include "platform/ui/Sprite.h"

namespace Qorvin {

void CurrencyItem::Fields(platform::FieldVisitor& v) {
  v("currencyType", currencyType);
  v("iconCurrency", iconCurrency);
}

}  // namespace Qorvin
