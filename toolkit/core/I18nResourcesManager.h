#pragma once
// The translation tables: one JSON object of key to text per language under "I18n" (the resource name is the
// language code), each completed from "I18nBase/" + code; and the languages' flags under "Sprites/I18n".
// A file that does not parse is skipped with one error.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class I18nResourcesManager : public BaseManager {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  // Language code to its table, in code order.
  std::map<std::string, Table, std::less<>> i18ns;

  // The table of lang, or null when that language is not loaded.
  const Table* GetStrings(std::string_view lang) const;
  // The translation (possibly empty), or the key when there is none.
  std::string GetString(std::string_view key, std::string_view lang,
                        const platform::GameObject* debugObject = nullptr) const;
  // The flag of lang, or null.
  static std::shared_ptr<platform::Sprite> GetSprite(std::string_view lang);

  // Reads a table; false when the text is not a JSON object of texts.
  static bool ParseTable(std::string_view json, Table& out);

  int ExecutionOrder() const override;
  void Awake() override;
};

}  // namespace Qorvin::Tessarel
