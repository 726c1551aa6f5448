/*
 * Keeps the game in one language. Awake registers on the hub, and InitLanguage then stores a code
 * for the device's language if none is stored yet. GetString resolves a key in the table of
 * GetLanguage, which falls back to EN when the stored code has no table. SetLanguage stores the
 * code and then redraws the labels in _elements, which call back into GetString. The data and
 * resources managers have lower execution orders, so the store and the tables are ready before
 * this Awake runs.
 */
#include "toolkit/core/I18nManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/device/DeviceInfo.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "toolkit/core/ADataManager.h"
#include "toolkit/core/ExecutionOrders.h"
#include "toolkit/core/I18nElement.h"
#include "toolkit/core/I18nResourcesManager.h"
#include "toolkit/core/QVDataManager.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {
namespace {

using platform::SystemLanguage;

// Languages that start in another language's table (Basque and Catalan in Spanish, ...), or in their own.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 46> kCodes{{
    {SystemLanguage::Afrikaans, "AF"},
    {SystemLanguage::Arabic, "AR"},
    {SystemLanguage::Basque, "ES"},
    {SystemLanguage::Belarusian, "RU"},
    {SystemLanguage::Bulgarian, "BG"},
    {SystemLanguage::Catalan, "ES"},
    {SystemLanguage::Chinese, "ZH"},
    {SystemLanguage::ChineseSimplified, "ZH"},
    {SystemLanguage::ChineseTraditional, "ZH"},
    {SystemLanguage::Czech, "CS"},
    {SystemLanguage::Danish, "DA"},
    {SystemLanguage::Dutch, "NL"},
    {SystemLanguage::English, "EN"},
    {SystemLanguage::Estonian, "ET"},
    {SystemLanguage::Faroese, "FO"},
    {SystemLanguage::Finnish, "FI"},
    {SystemLanguage::French, "FR"},
    {SystemLanguage::German, "DE"},
    {SystemLanguage::Greek, "EL"},
    {SystemLanguage::Hebrew, "IW"},
    {SystemLanguage::Hungarian, "HU"},
    {SystemLanguage::Icelandic, "IS"},
    {SystemLanguage::Indonesian, "IN"},
    {SystemLanguage::Italian, "IT"},
    {SystemLanguage::Japanese, "JA"},
    {SystemLanguage::Korean, "KO"},
    {SystemLanguage::Latvian, "LV"},
    {SystemLanguage::Lithuanian, "LT"},
    {SystemLanguage::Norwegian, "NO"},
    {SystemLanguage::Polish, "PL"},
    {SystemLanguage::Portuguese, "PT"},
    {SystemLanguage::Romanian, "RO"},
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::SerboCroatian, "SH"},
    {SystemLanguage::Slovak, "SK"},
    {SystemLanguage::Slovenian, "SL"},
    {SystemLanguage::Spanish, "ES"},
    {SystemLanguage::Swedish, "SV"},
    {SystemLanguage::Thai, "TH"},
    {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::Ukrainian, "RU"},
    {SystemLanguage::Vietnamese, "VI"},
    {SystemLanguage::Hindi, "EN"},
    {SystemLanguage::Unknown, "EN"},
}};

}  // namespace

// The first row that matches decides: Ukrainian gives RU and Hindi gives EN, although neither code
// is the language's own.
std::string_view I18nManager::LanguageCode(SystemLanguage language) {
  for (const auto& [lang, code] : kCodes)
    if (lang == language) return code;
  return "EN";
}

int I18nManager::ExecutionOrder() const { return ExecutionOrders::I18nManager; }

void I18nManager::Fields(platform::FieldVisitor& v) { v("i18NResourcesManager", i18NResourcesManager); }

void I18nManager::Awake() {
  // Labels look this manager up through the hub, so it registers before InitLanguage can redraw
  // any.
  RegisterOnHub(this);
  InitLanguage();
}

void I18nManager::InitLanguage() {
  // The first launch stores the device's language; later launches keep whatever the player chose.
  const QVDataManager* data = Sibling<QVDataManager>();
  // This branch also runs when there is no data manager: SetLanguage then stores nothing but still
  // redraws and raises onChange, and StoredLanguage answers EN.
  if (!data || !data->HasLanguage()) SetLanguage(LanguageCode(platform::DeviceInfo::systemLanguage()));
  // A stored code with no table stays stored; the game plays in EN and says why.
  const std::string stored = StoredLanguage();
  if (i18NResourcesManager && !i18NResourcesManager->GetStrings(stored))
    platform::Log::Warning("[QVManager.i18nManager] the stored " + ADataManager::GetKey(QVDataManager::LANGUAGE) +
                           " is \"" + stored + "\", which has no translation table (no resource I18n/" + stored +
                           "); the game plays in EN");
}

// The raw stored code, with no check that a table exists for it; GetLanguage adds that check.
std::string I18nManager::StoredLanguage() const {
  const QVDataManager* data = Sibling<QVDataManager>();
  return data ? data->GetLanguage() : "EN";
}

// The fallback is worked out on every call and never written back, so a stored code whose table
// returns in a later run takes effect again.
std::string I18nManager::GetLanguage() const {
  std::string lang = StoredLanguage();
  if (i18NResourcesManager && i18NResourcesManager->GetStrings(lang)) return lang;
  return "EN";
}

void I18nManager::SetLanguage(std::string_view lang) {
  // The code has to be stored before the redraw, because UpdateText reads it back through
  // GetString and GetLanguage; the other way round, labels would be drawn in the previous
  // language.
  if (QVDataManager* data = Sibling<QVDataManager>()) data->SetLanguage(lang);
  // A label that redraws may create or destroy others: walk a copy.
  const auto elements = _elements;
  // An entry in the copy can go null when an earlier label's redraw destroys it, so each is tested
  // just before use.
  for (const auto& element : elements)
    if (element) element->UpdateText();
  // Raised after the redraw, so listeners find the registered labels already in the new language.
  onChange.Invoke();
}

std::string I18nManager::GetString(std::string_view key, const platform::GameObject* debugObject) const {
  if (!i18NResourcesManager) return std::string(key);
  std::string text = i18NResourcesManager->GetString(key, GetLanguage(), debugObject);
  // A key that is present with an empty translation comes back empty from the tables; showing the
  // key keeps the label from going blank.
  return text.empty() ? std::string(key) : text;
}

std::shared_ptr<platform::Sprite> I18nManager::GetLangSprite(std::string_view lang) const {
  return I18nResourcesManager::GetSprite(lang);
}

std::shared_ptr<platform::Sprite> I18nManager::GetCurrentSprite() const { return GetLangSprite(GetLanguage()); }

// Duplicates are not checked: a label added twice is redrawn twice, until DelElement removes both
// entries.
void I18nManager::AddElement(I18nElement* element) { _elements.emplace_back(element); }

void I18nManager::DelElement(I18nElement* element) {
  // Also sweeps out references whose label is already gone, so dead entries do not pile up.
  std::erase_if(_elements, [element](const platform::Ref<I18nElement>& e) { return !e || e.get() == element; });
}

}  // namespace Qorvin::Tessarel
