/*
 * Keeps one currency's balance on screen by listening to the manager's static change event. Awake
 * caches the manager and subscribes, OnEnable prompts a refresh, and OnCurrencyChanged writes the
 * plain text at once and runs the other one to the new number. OnDestroy unsubscribes.
 */
#include "game/screens/CurrencyDisplay.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"

namespace Qorvin {

// 1234567 becomes "1,234,567" and 5 becomes "05". A double holds every int exactly, so the cast
// loses nothing.
std::string CurrencyDisplay::FormatBalance(int value) {
  return platform::NumberFormat::Format("{0:0,0}", {static_cast<double>(value)});
}

void CurrencyDisplay::Fields(platform::FieldVisitor& v) {
  v("currencyType", currencyType);
  v("textDisplay", textDisplay);
  v("tmpDisplay", tmpDisplay);
  v("currencyIcon", currencyIcon);
  v("timeAnimCounter", timeAnimCounter);
}

void CurrencyDisplay::Awake() {
  QVBehaviour::Awake();
  _currencyManager = CurrencyManager::Instance;
  if (!_currencyManager) {
    platform::Log::Error("There is no Currency manager in this scene");
    SetEnabled(false);
    return;
  }
  _listener = CurrencyManager::onCurrencyValueChange.AddListener(
      this, [this](CurrencyManager::CurrencyType ct) { OnCurrencyChanged(ct); });
  if (currencyIcon) currencyIcon->SetSprite(_currencyManager->GetCurrencyIcon(currencyType));
}

void CurrencyDisplay::OnEnable() {
  // Adding 0 leaves the balance as it is; the texts are only written from the change event, so
  // this call serves as the refresh.
  if (_currencyManager) _currencyManager->AddCurrency(currencyType, 0);
}

void CurrencyDisplay::OnDestroy() {
  QVBehaviour::OnDestroy();
  if (_listener) CurrencyManager::onCurrencyValueChange.RemoveListener(_listener);
  _listener = 0;
}

void CurrencyDisplay::OnCurrencyChanged(CurrencyManager::CurrencyType ct) {
  // The event carries only the type, so the balance is read back from the manager.
  if (ct != currencyType || !_currencyManager) return;
  const int balance = _currencyManager->GetCurrency(currencyType);
  if (textDisplay) textDisplay->SetText(FormatBalance(balance));
  if (tmpDisplay) {
    // Stopped before the text is read, so the new count starts from the number on screen:
    // interrupted at 120 with a new balance of 200, it runs from 120 to 200.
    platform::Tweens::Kill(*tmpDisplay);
    // A text that holds no number yet counts from 0.
    int shown = 0;
    if (!platform::NumberFormat::TryParse(tmpDisplay->text(), shown)) shown = 0;
    platform::Tweens::Counter(*tmpDisplay, shown, balance, timeAnimCounter, false);
  }
}

}  // namespace Qorvin
