#pragma once
// What the game's authors use at edit time: values for the debug window, the hub's editor marker and how the
// inspector presents fields (the game-information document the settings asset is filled from is declared in
// QVConfig). Nothing in the running game reads them.

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace Qorvin::Tessarel {

class QVEditorUtils {
 public:
  static inline std::map<std::string, std::string> debugWindowCustomDatas;
};

// Marks the hub for the editor.
class QVManagerEditor : public platform::Component {};

}  // namespace Qorvin::Tessarel

// The inspector attributes stand outside the toolkit's namespace, as the authors write them on fields of any
// component.

// The text of an enumeration value: its declared name, else its number.
template <class E>
requires std::is_enum_v<E> std::string QvEnumValueText(E value) {
  if constexpr (platform::HasEnumNames<E>)
    for (const auto& entry : EnumNames(E{}))
      if (entry.value == value) return std::string(entry.name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Shows the field while a bool field equals a value.
struct QvBoolShowAttribute : platform::PropertyAttribute {
  QvBoolShowAttribute(std::string conditionalSourceField, bool showWhenEqualToValue)
      : ConditionalSourceField(std::move(conditionalSourceField)), ShowWhenEqualToValue(showWhenEqualToValue) {}
  QvBoolShowAttribute(std::string conditionalSourceField, bool isReadOnly, bool showWhenEqualToValue)
      : ConditionalSourceField(std::move(conditionalSourceField)),
        ShowWhenEqualToValue(showWhenEqualToValue),
        IsReadOnly(isReadOnly) {}
  std::string ConditionalSourceField;
  bool ShowWhenEqualToValue = false;
  bool IsReadOnly = false;
};

// Shows the field while an enum field holds one of the values, kept as their texts:
//   QvEnumShowAttribute("typeOfSpell", TypeOfSpell::Ghost, TypeOfSpell::Cop)
//   QvEnumShowAttribute("typeOfSpell", true, TypeOfSpell::Ghost)   // and read-only
struct QvEnumShowAttribute : platform::PropertyAttribute {
  template <class... E>
  requires(std::is_enum_v<E>&&...) explicit QvEnumShowAttribute(std::string conditionalSourceField, E... enumValues)
      : QvEnumShowAttribute(std::move(conditionalSourceField), false, enumValues...) {}
  template <class... E>
  requires(std::is_enum_v<E>&&...)
      QvEnumShowAttribute(std::string conditionalSourceField, bool isReadOnly, E... enumValues)
      : ConditionalSourceField(std::move(conditionalSourceField)),
        ShowWhenEqualToValues{QvEnumValueText(enumValues)...},
        IsReadOnly(isReadOnly) {}
  std::string ConditionalSourceField;
  std::vector<std::string> ShowWhenEqualToValues;
  bool IsReadOnly = false;
};

// Shows the field while a flag field holds one of the flags, kept as integers; the same forms as the enum one.
struct QvFlagShowAttribute : platform::PropertyAttribute {
  template <class... E>
  requires(std::is_enum_v<E>&&...) explicit QvFlagShowAttribute(std::string conditionalSourceField, E... enumValues)
      : QvFlagShowAttribute(std::move(conditionalSourceField), false, enumValues...) {}
  template <class... E>
  requires(std::is_enum_v<E>&&...)
      QvFlagShowAttribute(std::string conditionalSourceField, bool isReadOnly, E... enumValues)
      : ConditionalSourceField(std::move(conditionalSourceField)),
        ShowWhenEqualToValues{static_cast<int>(enumValues)...},
        IsReadOnly(isReadOnly) {}
  std::string ConditionalSourceField;
  std::vector<int> ShowWhenEqualToValues;
  bool IsReadOnly = false;
};

// Shows the field while the named predicate holds.
struct QvPredicateShowAttribute : platform::PropertyAttribute {
  explicit QvPredicateShowAttribute(std::string predicate, bool isReadOnly = false)
      : Predicate(std::move(predicate)), IsReadOnly(isReadOnly) {}
  std::string Predicate;
  bool IsReadOnly = false;
};

struct QvReadOnlyAttribute : platform::PropertyAttribute {};
struct QvSortingLayerSelectorAttribute : platform::PropertyAttribute {};
struct QvTagSelectorAttribute : platform::PropertyAttribute {
  bool UseDefaultTagFieldDrawer = false;
};
