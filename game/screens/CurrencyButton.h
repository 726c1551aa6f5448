/*
 * Scene component that describes one currency offer through its public fields: what is earned, how
 * it is obtained and, for the currency route, what it costs. OnClick is the public entry, while
 * the two ad routes each have a private handler for their outcome.
 */
#pragma once
// Grants an amount of a currency for an interstitial, a watched rewarded ad or a price in another currency.

#include "game/progress/CurrencyManager.h"

namespace platform {
class Button;
class Image;
class TextBase;
}  // namespace platform

namespace Qorvin {

class CurrencyButton : public QVBehaviour {
 public:
  // The values are explicit and 2 is not used, so keep the existing numbers when adding a route.
  enum class ObtainableBy { Inter = 0, Rewarded = 1, Currency = 3 };
  // Defined as a friend so that lookup finds it from the enum argument alone. A new enumerator
  // needs its name added here as well.
  friend constexpr auto EnumNames(ObtainableBy) {
    using T = ObtainableBy;
    return std::to_array<platform::EnumName<T>>(
        {{T::Inter, "Inter"}, {T::Rewarded, "Rewarded"}, {T::Currency, "Currency"}});
  }

  int value = 0;
  platform::Ref<platform::TextBase> textValue;
  CurrencyManager::CurrencyType typeEarned = CurrencyManager::CurrencyType::None;
  ObtainableBy obtainableBy = ObtainableBy::Inter;
  platform::Ref<platform::Image> rewardedIcon;
  CurrencyManager::CurrencyType typeNeeded = CurrencyManager::CurrencyType::None;
  int priceCurrency = 0;
  platform::Ref<platform::Image> currencyIcon;
  platform::Ref<platform::TextBase> priceText;

  void Awake() override;
  void OnEnable() override;
  void Fields(platform::FieldVisitor& v) override;

  void OnClick();

 private:
  void OnCurrencyInterstitialDone();
  void OnCurrencyRewarded(bool earned);

  platform::Ref<CurrencyManager> _currencyManager;
  platform::Ref<platform::Button> button;
  bool _clickAttached = false;
};

}  // namespace Qorvin
