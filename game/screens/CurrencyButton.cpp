/*
 * Sells or gives an amount of one currency for an interstitial, a rewarded ad or a price in
 * another currency. Awake hides all price parts and finds the manager, OnEnable shows the parts
 * that fit obtainableBy, and OnClick starts the matching payment. Each path ends in AddCurrency,
 * which pays into the stored balance and not the level's loot, so the amount is kept even if the
 * level is never won.
 */
#include "game/screens/CurrencyButton.h"

#include <stdexcept>
#include <string>

#include "game/screens/AdCalls.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Qorvin {

void CurrencyButton::Fields(platform::FieldVisitor& v) {
  v("value", value);
  v("textValue", textValue);
  v("typeEarned", typeEarned);
  v("obtainableBy", obtainableBy);
  v("rewardedIcon", rewardedIcon);
  v("typeNeeded", typeNeeded);
  v("priceCurrency", priceCurrency);
  v("currencyIcon", currencyIcon);
  v("priceText", priceText);
}

void CurrencyButton::Awake() {
  QVBehaviour::Awake();
  if (rewardedIcon) rewardedIcon->gameObject().SetActive(false);
  if (currencyIcon) currencyIcon->gameObject().SetActive(false);
  if (textValue) textValue->SetText(std::to_string(value));
  if (priceText) priceText->gameObject().SetActive(false);
  // Looked up only here, so the manager must have woken before this button.
  _currencyManager = CurrencyManager::Instance;
  if (!_currencyManager) {
    platform::Log::Error("There is no Currency manager in this scene");
    SetEnabled(false);
    return;
  }
  button = GetComponent<platform::Button>();
}

void CurrencyButton::OnEnable() {
  // Without a manager the button stays bare and gets no click listener.
  if (!_currencyManager) return;
  switch (obtainableBy) {
    case ObtainableBy::Inter:
      break;
    case ObtainableBy::Rewarded:
      if (rewardedIcon) rewardedIcon->gameObject().SetActive(true);
      break;
    case ObtainableBy::Currency:
      if (priceText) {
        priceText->gameObject().SetActive(true);
        priceText->SetText(std::to_string(priceCurrency));
      }
      if (currencyIcon) {
        currencyIcon->gameObject().SetActive(true);
        currencyIcon->SetSprite(_currencyManager->GetCurrencyIcon(typeNeeded));
      }
      break;
    default:
      // An unknown value stops here, before the click listener is attached.
      throw std::out_of_range("obtainableBy: " + std::to_string(static_cast<int>(obtainableBy)));
  }
  // Attached once, however often the button is shown again.
  if (button && !_clickAttached) {
    button->onClick.AddListener(this, [this] { OnClick(); });
    _clickAttached = true;
  }
}

void CurrencyButton::OnClick() {
  if (!_currencyManager) return;
  // Ads answer through a callback that may come after the button is gone, so the lambdas test this
  // Ref.
  platform::Ref<CurrencyButton> self(this);
  switch (obtainableBy) {
    case ObtainableBy::Inter:
      AdCalls::ShowInterstitial([self] {
        if (self) self->OnCurrencyInterstitialDone();
      });
      break;
    case ObtainableBy::Rewarded:
      AdCalls::ShowRewarded([self](bool earned) {
        if (self) self->OnCurrencyRewarded(earned);
      });
      break;
    case ObtainableBy::Currency:
      // AddCurrency would not refuse a price that is too high, only stop at 0: with a balance of
      // 30 and a price of 50 it would leave 0 and the goods would still be paid out.
      if (_currencyManager->CanBuy(typeNeeded, priceCurrency)) {
        _currencyManager->AddCurrency(typeNeeded, -priceCurrency);
        _currencyManager->AddCurrency(typeEarned, value);
      }
      break;
  }
}

// An interstitial reports no result, so the amount is paid whenever the callback runs, also when
// there is no ads manager.
void CurrencyButton::OnCurrencyInterstitialDone() {
  if (_currencyManager) _currencyManager->AddCurrency(typeEarned, value);
}

void CurrencyButton::OnCurrencyRewarded(bool earned) {
  // An ad closed early, or none available, arrives as false and pays nothing.
  if (earned && _currencyManager) _currencyManager->AddCurrency(typeEarned, value);
}

}  // namespace Qorvin
