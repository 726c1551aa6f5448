#pragma once
// The current language: chosen from the device's language on the first run and stored, kept afterwards;
// translations by key, and a redraw of every live translated label when the language is set.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/SystemLanguage.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"
#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class I18nElement;
class I18nResourcesManager;

class I18nManager : public BaseManager {
 public:
  platform::Ref<I18nResourcesManager> i18NResourcesManager;
  // Raised after every SetLanguage.
  platform::Event<> onChange;

  // The stored code when its table is loaded, else "EN".
  std::string GetLanguage() const;
  // Stores lang, redraws every label, then raises onChange.
  void SetLanguage(std::string_view lang);
  // The translation in GetLanguage's language; the key itself when it is missing or empty.
  std::string GetString(std::string_view key, const platform::GameObject* debugObject = nullptr) const;
  std::shared_ptr<platform::Sprite> GetLangSprite(std::string_view lang) const;
  std::shared_ptr<platform::Sprite> GetCurrentSprite() const;
  void AddElement(I18nElement* element);
  void DelElement(I18nElement* element);
  // Picks the language from the device when none is stored. A stored language without a table (a damaged
  // store, or its file gone from the resources) is said once; the game plays in "EN".
  void InitLanguage();

  // The code a device language starts the game in ("EN" for any language without its own).
  static std::string_view LanguageCode(platform::SystemLanguage language);

  int ExecutionOrder() const override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::string StoredLanguage() const;
  std::vector<platform::Ref<I18nElement>> _elements;
};

}  // namespace Qorvin::Tessarel
