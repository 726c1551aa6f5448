#pragma once
// Shows a balance and follows its changes, as plain text and/or a counting rich text.

#include "game/progress/CurrencyManager.h"

namespace platform {
class Image;
class TextBase;
}  // namespace platform

namespace Qorvin {

class CurrencyDisplay : public QVBehaviour {
 public:
  CurrencyManager::CurrencyType currencyType = CurrencyManager::CurrencyType::None;
  platform::Ref<platform::TextBase> textDisplay;
  platform::Ref<platform::TextBase> tmpDisplay;
  platform::Ref<platform::Image> currencyIcon;
  float timeAnimCounter = 0.15f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

  // "{0:0,0}": grouped, at least two digits.
  static std::string FormatBalance(int value);

 private:
  void OnCurrencyChanged(CurrencyManager::CurrencyType ct);

  platform::Ref<CurrencyManager> _currencyManager;
  platform::ListenerId _listener = 0;
};

}  // namespace Qorvin
