/*
 * Finds a power's name in the EnumNames table.
 */
#include "game/base/SpellTypes.h"

namespace Qorvin {

const char* TypeOfSpellName(SpellTypes::TypeOfSpell type) {
  for (const auto& e : EnumNames(type))
    if (e.value == type) return e.name.data();
  return "";
}

bool IsFakeSpell(SpellTypes::TypeOfSpell type) {
  const int i = static_cast<int>(type);
  // Needs the Fake values to stay consecutive: 8 to 14 pass, Fly at 15 does not.
  return i >= static_cast<int>(SpellTypes::TypeOfSpell::Fake1) && i <= static_cast<int>(SpellTypes::TypeOfSpell::Fake7);
}

}  // namespace Qorvin
