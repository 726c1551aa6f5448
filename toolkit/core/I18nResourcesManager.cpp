/*
 * Loads the translation tables once, in Awake, and answers lookups from them afterwards. Each file
 * under I18n goes through ParseTable and is then filled up from the I18nBase file of the same
 * code, if there is one. Awake has to run before the language manager's, which looks tables up in
 * its own; the execution orders see to that.
 */
#include "toolkit/core/I18nResourcesManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "toolkit/core/AResourcesManager.h"
#include "toolkit/core/ExecutionOrders.h"

namespace Qorvin::Tessarel {
namespace {

void SkipFile(std::string_view path) {
  platform::Log::Error("[QVManager.i18nManager] " + std::string(path) +
                       " is not a JSON object of texts; the file is skipped");
}

}  // namespace

int I18nResourcesManager::ExecutionOrder() const { return ExecutionOrders::I18nResourcesManager; }

bool I18nResourcesManager::ParseTable(std::string_view json, Table& out) {
  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
  // fails the next test.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return false;
  Table table;
  for (const auto& [key, value] : parsed.items()) {
    // One value that is not a string, such as a number or a nested object, rejects the whole file.
    if (!value.is_string()) return false;
    table.emplace(key, value.get<std::string>());
  }
  // Assigned only after every entry has passed, so a failed parse leaves out untouched.
  out = std::move(table);
  return true;
}

void I18nResourcesManager::Awake() {
  for (const auto& [code, resource] : AResourcesManager::LoadDictionary<platform::TextAsset>("I18n")) {
    Table table;
    if (!resource || !ParseTable(resource->text, table)) {
      SkipFile("I18n/" + code);
      continue;
    }
    // Reached only for codes whose main file parsed: a language found only under I18nBase gets no
    // table.
    const std::string basePath = "I18nBase/" + code;
    if (auto base = AResourcesManager::Load<platform::TextAsset>(basePath)) {
      Table baseTable;
      if (ParseTable(base->text, baseTable))
        table.merge(baseTable);  // keeps the main table's entries
      else
        SkipFile(basePath);
    }
    i18ns[code] = std::move(table);
  }
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(std::string_view lang) const {
  const auto it = i18ns.find(lang);
  return it == i18ns.end() ? nullptr : &it->second;
}

std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang,
                                            const platform::GameObject* /*debugObject*/) const {
  const Table* table = GetStrings(lang);
  if (!table) return std::string(key);
  if (const auto it = table->find(key); it != table->end()) return it->second;
  // A table with no entries at all returns its keys without logging, which spares an error for
  // every label.
  if (!table->empty()) {
    // The log has no context objects, so debugObject only tells callers which label asked.
    platform::Log::Error("[QVManager.i18nManager] Couldn't find the " + std::string(lang) + " translation for \"" +
                         std::string(key) + "\"");
  }
  return std::string(key);
}

std::shared_ptr<platform::Sprite> I18nResourcesManager::GetSprite(std::string_view lang) {
  return AResourcesManager::Load<platform::Sprite>("Sprites/I18n/" + std::string(lang));
}

}  // namespace Qorvin::Tessarel
