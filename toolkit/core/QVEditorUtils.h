#pragma once
// What the game's authors use at edit time: values for the debug window, the hub's editor marker, how the
// inspector presents fields, and the game-information document the settings asset is filled from. Nothing
// in the running game reads them.

#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"

namespace Qorvin::Tessarel {

class QVEditorUtils {
 public:
  static inline std::map<std::string, std::string> debugWindowCustomDatas;
};

// Marks the hub for the editor.
class QVManagerEditor : public platform::Component {};

// Base of the inspector's field-presentation attributes.
struct QvFieldAttribute {
  virtual ~QvFieldAttribute() = default;
};

// Shows the field while a bool field equals a value.
struct QvBoolShowAttribute : QvFieldAttribute {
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

// Shows the field while an enum field holds one of the values (kept as their names).
struct QvEnumShowAttribute : QvFieldAttribute {
  QvEnumShowAttribute(std::string conditionalSourceField, std::vector<std::string> enumValues, bool isReadOnly = false)
      : ConditionalSourceField(std::move(conditionalSourceField)),
        ShowWhenEqualToValues(std::move(enumValues)),
        IsReadOnly(isReadOnly) {}
  std::string ConditionalSourceField;
  std::vector<std::string> ShowWhenEqualToValues;
  bool IsReadOnly = false;
};

// Shows the field while a flag field holds one of the flags (kept as integers).
struct QvFlagShowAttribute : QvFieldAttribute {
  template <class E>
  requires std::is_enum_v<E> QvFlagShowAttribute(std::string conditionalSourceField, std::initializer_list<E> flags,
                                                 bool isReadOnly = false)
      : ConditionalSourceField(std::move(conditionalSourceField)), IsReadOnly(isReadOnly) {
    for (E f : flags) ShowWhenEqualToValues.push_back(static_cast<int>(f));
  }
  std::string ConditionalSourceField;
  std::vector<int> ShowWhenEqualToValues;
  bool IsReadOnly = false;
};

// Shows the field while the named predicate holds.
struct QvPredicateShowAttribute : QvFieldAttribute {
  explicit QvPredicateShowAttribute(std::string predicate, bool isReadOnly = false)
      : Predicate(std::move(predicate)), IsReadOnly(isReadOnly) {}
  std::string Predicate;
  bool IsReadOnly = false;
};

struct QvReadOnlyAttribute : QvFieldAttribute {};
struct QvSortingLayerSelectorAttribute : QvFieldAttribute {};
struct QvTagSelectorAttribute : QvFieldAttribute {
  bool UseDefaultTagFieldDrawer = false;
};

// The game-information document, as the publisher's back office hands it out.
struct QVGameInfo {
  struct AdUnits {
    std::string interstitial, rewarded, banner;
  };
  struct Applovin {
    struct {
      AdUnits ios, android;
    } adunits;
  };
  struct Mmps {
    struct {
      bool active = false;
      std::string app_token;
    } adjust;
    struct {
      bool active = false;
    } tenjin;
  };
  struct Aps {
    std::string app_id, interstitial, rewarded, banner;
  };
  struct Game {
    std::string key;
    bool isQorvin = false;
    std::string name, android_key, ios_bundle_id, ios_key, facebook_app_id, facebook_client_token, admob_android_app_id,
        admob_ios_app_id, google_services_ios, google_services_android;
    Applovin applovin;
    Mmps mmps;
    Aps aps_ios, aps_android;
  };
  Game data;
};

}  // namespace Qorvin::Tessarel
