// Balances in the store, never negative, how a balance reads on screen, and the buttons that grant a currency.

#include <gtest/gtest.h>

#include <climits>

#include "game/progress/CurrencyItem.h"
#include "game/progress/CurrencyManager.h"
#include "game/screens/CurrencyButton.h"
#include "game/screens/CurrencyDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using Qorvin::CurrencyManager;
using Currency = CurrencyManager::CurrencyType;

// Drives the currency manager through its public calls and checks three places where the result
// shows: the stored key, the change event and the on-screen text. The fixture counts Mutant
// events, so a test can tell an announced change from a silent one. No frame runs during set-up,
// which lets a test look at the store before scene start has written to it. The last test joins
// the parts by clicking a grant button and reading both balances.
class CurrencyTest : public platform::test::EngineTest {
 protected:
  CurrencyTest() {
    platform::PlayerPrefs::SetStore(nullptr);
    auto& root = platform::GameObject::Create("CurrencyManager");
    // Mutant alone gets an item. The missing-icon test depends on Gold having none; Gold can still
    // hold a balance without it.
    root.AddComponent<Qorvin::CurrencyItem>()->currencyType = Currency::Mutant;
    manager = root.AddComponent<CurrencyManager>();
    CurrencyManager::onCurrencyValueChange.AddListener(&root, [this](Currency c) {
      if (c == Currency::Mutant) ++mutantEvents;
    });
  }
  CurrencyManager* manager = nullptr;
  int mutantEvents = 0;
};

TEST_F(CurrencyTest, AddingClampsAtZeroAndAlwaysAnnouncesTheChange) {
  struct Case {
    int balance, add, expected;
  };
  // The sum is held between 0 and INT_MAX: 2 - 3 gives 0 rather than -1, and INT_MAX + 5 stays at
  // INT_MAX instead of wrapping. Adding 0 changes nothing but is still announced.
  const Case cases[] = {{2, -3, 0}, {0, 5, 5}, {10, -10, 0}, {7, 0, 7}, {INT_MAX, 5, INT_MAX}, {0, INT_MIN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.add));
    manager->SetCurrency(Currency::Mutant, c.balance);
    // Read after SetCurrency, so an event from setting the balance is not counted as one from
    // AddCurrency.
    const int before = mutantEvents;
    manager->AddCurrency(Currency::Mutant, c.add);
    EXPECT_EQ(manager->GetCurrency(Currency::Mutant), c.expected);
    EXPECT_EQ(mutantEvents, before + 1);
  }
}

TEST_F(CurrencyTest, BalanceLivesUnderTheUpperCaseKeyWithTheStoreVersion) {
  manager->AddCurrency(Currency::Mutant, 4);
  // The stored key ends in the version 1, which KeyOf leaves out. The default of -1 tells a
  // missing key from a balance of 0.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CURRENCY_MUTANT1", -1), 4);
  EXPECT_EQ(CurrencyManager::KeyOf(Currency::Gem), "CURRENCY_GEM");
}

TEST_F(CurrencyTest, SceneStartWritesEveryBalanceOnce) {
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("CURRENCY_MUTANT1"));
  Frames(1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CURRENCY_MUTANT1", -1), 0);
}

TEST_F(CurrencyTest, MissingItemLogsAndGivesNoIcon) {
  EXPECT_EQ(manager->GetCurrencyIcon(Currency::Gold), nullptr);
  EXPECT_TRUE(log.Contains("There isn't currency item : Gold on the currency manager component"));
}

TEST_F(CurrencyTest, PlainDisplayShowsAtLeastTwoGroupedDigits) {
  // Short numbers are padded to two digits, so 5 reads 05; from 1000 on, commas split the
  // thousands.
  const std::pair<int, const char*> cases[] = {
      {0, "00"}, {5, "05"}, {7, "07"}, {1234, "1,234"}, {1234567, "1,234,567"}};
  for (auto [value, text] : cases) EXPECT_EQ(Qorvin::CurrencyDisplay::FormatBalance(value), text);

  auto& o = platform::GameObject::Create("Display");
  auto* label = o.AddComponent<platform::Text>();
  auto* display = o.AddComponent<Qorvin::CurrencyDisplay>();
  display->textDisplay = label;
  display->currencyType = Currency::Mutant;
  // No frame is stepped before the label is read, so the change itself has to refresh the text.
  manager->AddCurrency(Currency::Mutant, 7);
  EXPECT_EQ(label->text(), "07");
}

// A button granting 3 Gold for a price of 10 Mutant, an interstitial or a rewarded ad; no ad network here, so an
// interstitial's callback runs at once and a rewarded one reports no reward.
TEST_F(CurrencyTest, ACurrencyButtonGrantsOncePerClickAsItsPaymentAllows) {
  using By = Qorvin::CurrencyButton::ObtainableBy;
  struct Case {
    const char* name;
    By by;
    int mutant;  // balance before the click
    int mutantAfter, goldAfter;
  };
  const Case cases[] = {
      {"price 10 against a balance of 9: nothing", By::Currency, 9, 9, 0},
      {"price 10 against a balance of 10: bought, nothing left", By::Currency, 10, 0, 3},
      {"an interstitial that never showed still grants", By::Inter, 0, 0, 3},
      {"a rewarded ad that never showed grants nothing", By::Rewarded, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->SetCurrency(Currency::Mutant, c.mutant);
    manager->SetCurrency(Currency::Gold, 0);
    auto& o = platform::GameObject::Create("Grant");
    // Kept inactive while its fields are filled in, so the first showing finds the price, the
    // payment kind and the labels in place.
    o.SetActive(false);
    auto child = [&o](const char* name) -> platform::GameObject& {
      auto& g = platform::GameObject::Create(name);
      g.transform().SetParent(&o.transform(), false);
      return g;
    };
    auto* clickable = o.AddComponent<platform::Button>();
    auto* grant = o.AddComponent<Qorvin::CurrencyButton>();
    grant->value = 3;
    grant->typeEarned = Currency::Gold;
    grant->obtainableBy = c.by;
    grant->typeNeeded = Currency::Mutant;
    // Set for the ad cases too, where a Mutant balance of 0 shows that the price plays no part in
    // them.
    grant->priceCurrency = 10;
    grant->textValue = child("Value").AddComponent<platform::Text>();
    grant->priceText = child("Price").AddComponent<platform::Text>();
    grant->rewardedIcon = child("Ad").AddComponent<platform::Image>();
    grant->currencyIcon = child("Icon").AddComponent<platform::Image>();
    // Shown, then hidden and shown again three times: the click is still attached once.
    for (int i = 0; i < 4; ++i) {
      if (i > 0) o.SetActive(false);
      o.SetActive(true);
    }
    EXPECT_EQ(grant->textValue->text(), "3");
    // A rewarded button shows the ad icon, a priced one the currency icon and price, and an
    // interstitial one none of the three.
    EXPECT_EQ(grant->rewardedIcon->gameObject().activeSelf(), c.by == By::Rewarded);
    EXPECT_EQ(grant->currencyIcon->gameObject().activeSelf(), c.by == By::Currency);
    EXPECT_EQ(grant->priceText->gameObject().activeSelf(), c.by == By::Currency);
    if (c.by == By::Currency) {
      EXPECT_EQ(grant->priceText->text(), "10");
    }

    // A click attached again at each of the four showings would grant 12 Gold in the interstitial
    // case instead of 3.
    clickable->onClick.Invoke();
    EXPECT_EQ(manager->GetCurrency(Currency::Mutant), c.mutantAfter);
    EXPECT_EQ(manager->GetCurrency(Currency::Gold), c.goldAfter);
    platform::Destroy(&o);
    Frames(1);
  }
}

}  // namespace
