/*
 * Turns a text component into a translated label: Awake takes the text as key, draws the
 * translation and registers with the language manager, which calls UpdateText on later language
 * changes until the label is destroyed.
 */
#include "toolkit/core/I18nElement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "toolkit/core/I18nManager.h"
#include "toolkit/core/QVManager.h"

namespace Qorvin::Tessarel {

void I18nElement::Awake() {
  if (auto* text = gameObject().GetComponent<platform::Text>()) {
    _text = text;
    // Must be read before UpdateText replaces this text with the translation.
    _key = text->text();
  } else if (auto* rich = gameObject().GetComponent<platform::RichText>()) {
    _textAdvanced = rich;
    _key = rich->text();
    usingAdvancedText = true;
  } else {
    platform::Log::Error("Text component not found for translation");
    return;
  }
  UpdateText();
  if (I18nManager* i18n = Sibling<I18nManager>()) i18n->AddElement(this);
}

void I18nElement::UpdateText() {
  const I18nManager* i18n = Sibling<I18nManager>();
  // Without a language manager the label goes on showing its current text.
  if (!i18n) return;
  std::string shown = i18n->GetString(_key, &gameObject());
  if (usingAdvancedText) {
    if (_textAdvanced) _textAdvanced->SetText(std::move(shown));
  } else if (_text) {
    _text->SetText(std::move(shown));
  }
}

void I18nElement::OnDestroyNotQuitting() {
  if (I18nManager* i18n = Sibling<I18nManager>()) i18n->DelElement(this);
}

}  // namespace Qorvin::Tessarel
