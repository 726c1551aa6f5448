// Balances in the store, never negative, and how a balance reads on screen.

#include <gtest/gtest.h>

#include <climits>

#include "game/ui/CurrencyDisplay.h"
#include "game/ui/CurrencyItem.h"
#include "game/ui/CurrencyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using Qorvin::CurrencyManager;
using Currency = CurrencyManager::CurrencyType;

class CurrencyTest : public platform::test::EngineTest {
 protected:
  CurrencyTest() {
    // Only Mutant gets a CurrencyItem here, which is why asking for the Gold icon later finds
    // none.
    platform::PlayerPrefs::SetStore(nullptr);
    auto& root = platform::GameObject::Create("CurrencyManager");
    root.AddComponent<Qorvin::CurrencyItem>()->currencyType = Currency::Mutant;
    manager = root.AddComponent<CurrencyManager>();
    // The event is reached through the class, not through this manager, and the lambda writes to
    // the fixture, so it filters by currency and counts Mutant changes alone.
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
  // 2 + -3 would be -1 and stays at 0; INT_MAX + 5 must stop at INT_MAX instead of wrapping;
  // adding 0 leaves 7 but still has to raise the event.
  const Case cases[] = {{2, -3, 0}, {0, 5, 5}, {10, -10, 0}, {7, 0, 7}, {INT_MAX, 5, INT_MAX}, {0, INT_MIN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.add));
    manager->SetCurrency(Currency::Mutant, c.balance);
    // Taken after SetCurrency, so an event raised by setting the start balance is not counted as
    // AddCurrency's.
    const int before = mutantEvents;
    manager->AddCurrency(Currency::Mutant, c.add);
    EXPECT_EQ(manager->GetCurrency(Currency::Mutant), c.expected);
    EXPECT_EQ(mutantEvents, before + 1);
  }
}

TEST_F(CurrencyTest, BalanceLivesUnderTheUpperCaseKeyWithTheStoreVersion) {
  manager->AddCurrency(Currency::Mutant, 4);
  // The default of -1 tells a missing key from a stored 0. KeyOf gives the name without the
  // trailing 1 that the stored key carries.
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CURRENCY_MUTANT1", -1), 4);
  EXPECT_EQ(CurrencyManager::KeyOf(Currency::Gem), "CURRENCY_GEM");
}

TEST_F(CurrencyTest, SceneStartWritesEveryBalanceOnce) {
  // Building the manager writes nothing; the first frame stores the zero balance.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("CURRENCY_MUTANT1"));
  Frames(1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("CURRENCY_MUTANT1", -1), 0);
}

TEST_F(CurrencyTest, MissingItemLogsAndGivesNoIcon) {
  EXPECT_EQ(manager->GetCurrencyIcon(Currency::Gold), nullptr);
  EXPECT_TRUE(log.Contains("There isn't currency item : Gold on the currency manager component"));
}

TEST_F(CurrencyTest, PlainDisplayShowsAtLeastTwoGroupedDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "00"}, {5, "05"}, {7, "07"}, {1234, "1,234"}, {1234567, "1,234,567"}};
  for (auto [value, text] : cases) EXPECT_EQ(Qorvin::CurrencyDisplay::FormatBalance(value), text);

  auto& o = platform::GameObject::Create("Display");
  auto* label = o.AddComponent<platform::Text>();
  auto* display = o.AddComponent<Qorvin::CurrencyDisplay>();
  display->textDisplay = label;
  display->currencyType = Currency::Mutant;
  // No frame runs between the change and the check, so the label has to follow the balance at
  // once.
  manager->AddCurrency(Currency::Mutant, 7);
  EXPECT_EQ(label->text(), "07");
}

}  // namespace
