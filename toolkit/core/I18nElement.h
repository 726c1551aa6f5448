#pragma once
// A translated label: the text the label carries when it is created is its key, and it shows that key's
// translation in the current language, redrawn whenever the language is set.

#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "toolkit/core/BaseManager.h"

namespace Qorvin::Tessarel {

class I18nElement : public BaseManager {
 public:
  std::string _key;
  // The label is the rich kind of text.
  bool usingAdvancedText = false;
  platform::Ref<platform::Text> _text;
  platform::Ref<platform::RichText> _textAdvanced;

  void UpdateText();
  void Awake() override;
  void OnDestroyNotQuitting() override;
};

}  // namespace Qorvin::Tessarel
