// The upgrade screen on its real template, opened from the home screen's button as the scene wires it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/powers/SpellBase.h"
#include "game/progress/DataManager.h"
#include "game/screens/ButtonUpgradePower.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuUpgradePower.h"
#include "game/screens/SlotUpgrade.h"
#include "platform/engine/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "tests/game/screens/ScreenSceneTestSupport.h"

namespace {

using Qorvin::ButtonUpgradePower;
using Qorvin::MenuUpgradePower;
using Type = Qorvin::SpellsManager::TypeOfSpell;

// Checks the price rule by itself, then the upgrade screen inside a built scene. The scene tests
// all go through Open, which stores the power levels first, builds the scene, taps the home
// screen's button and leaves `menu` pointing at the screen. A power is then chosen by tapping its
// button and raised through bUpgrade or UpgradeSpell. Results are read from the stored level, the
// Mutant balance and the labels, which have to agree. The upgrade's animation ends later than the
// payment, so time is advanced before its end is checked.
TEST(UpgradeRules, PriceAndRefusal) {
  struct Case {
    int balance, level;
    bool buys;
  };
  // The price at level n is (n + 1) * (n + 2), so 6, 12 and 20 for levels 1 to 3. Each is tried
  // with the exact balance and with one less. From level 4 on even 1000 buys nothing.
  for (const Case c : {Case{5, 1, false}, Case{6, 1, true}, Case{11, 2, false}, Case{12, 2, true}, Case{19, 3, false},
                       Case{20, 3, true}, Case{1000, 4, false}, Case{1000, 5, false}}) {
    EXPECT_EQ(MenuUpgradePower::CanBuyAt(c.balance, c.level), c.buys) << c.balance << " at level " << c.level;
  }
  EXPECT_EQ(ButtonUpgradePower::LevelText(1), "Lv.1");
  EXPECT_EQ(ButtonUpgradePower::LevelText(3), "Lv.3");
  EXPECT_EQ(ButtonUpgradePower::LevelText(4), "Max");
}

class UpgradeScreenTest : public Qorvin::test::ScreenSceneTest {
 protected:
  // Home with the stored power levels, then the home screen's upgrade button.
  void Open(std::vector<std::pair<const char*, int>> levels = {}) {
    // Stored before the scene is built, so that whatever reads the levels while the scene starts
    // already finds them.
    for (const auto& [key, level] : levels) platform::PlayerPrefs::SetInt(key, level);
    BuildScene();
    Frames(1);
    ASSERT_TRUE(platform::UiInput::TapNamed("bOpenUpgrade"));
    menu = game().menuUpgradePower.get();
    Frames(1);  // the screen starts at its first showing and builds its buttons
  }
  ButtonUpgradePower& Button(const std::string& name) {
    return At<ButtonUpgradePower>("Canvas/MenuUpgradePower/Content/" + name);
  }
  bool Shown(const platform::Ref<platform::Button>& b) const { return b->gameObject().activeSelf(); }
  // Needs at least one slot in the list; the tests look at the first one only.
  Qorvin::SlotUpgrade& Slot() const { return *menu->spellSlots.front(); }
  int Level(Type t) const { return Qorvin::QVBehaviour::DATAMANAGER->GetSpellLevel(t); }

  MenuUpgradePower* menu = nullptr;
};

TEST_F(UpgradeScreenTest, ListsTheUpgradablePowersWithTheirLevels) {
  Open({{"SPELL_LEVEL_Rock1", 4}, {"SPELL_LEVEL_Fly1", 3}});
  ASSERT_TRUE(menu->gameObject().activeSelf());
  // The order counts as well as the names, since entry i is compared with child i. A power with no
  // stored level shows "Lv.1", and a stored 4 shows "Max".
  const std::vector<std::pair<std::string, std::string>> expected{
      {"UpgradeGhost", "Lv.1"}, {"UpgradeRock", "Max"},       {"UpgradeLighting", "Lv.1"},
      {"UpgradeBone", "Lv.1"},  {"UpgradeChameleon", "Lv.1"}, {"UpgradeBuffaloSpawn", "Lv.1"},
      {"UpgradeCop", "Lv.1"},   {"UpgradeFly", "Lv.3"},       {"UpgradeTelekinesis", "Lv.1"},
      {"UpgradeSlime", "Lv.1"}};
  const auto& buttons = menu->contentSpell->children();
  // Fatal on purpose of the loop below, which indexes the children by the size of `expected`.
  ASSERT_EQ(buttons.size(), expected.size()) << "Random is not upgradable: the list stops there";
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(buttons[i]->name(), expected[i].first);
    auto* b = buttons[i]->GetComponent<ButtonUpgradePower>();
    EXPECT_EQ(b->tmpLevel->text(), expected[i].second);
    EXPECT_NE(b->selfImageSpell->sprite(), nullptr);
  }
  EXPECT_FALSE(Shown(menu->bUpgrade)) << "nothing chosen yet";
  EXPECT_TRUE(Shown(menu->bBack));
}

TEST_F(UpgradeScreenTest, PaysThePriceOrRefuses) {
  struct Case {
    const char* what;
    int level, balance;
    bool upgraded;
    const char* label;
    bool red;
  };
  for (const Case& c :
       {Case{"exactly the price", 1, 6, true, "6 / 6", false}, Case{"one short", 1, 5, false, "5 / 6", true},
        Case{"level 2, balance 10", 2, 10, false, "10 / 12", true},
        Case{"level 3, more than enough", 3, 25, true, "25 / 20", false}}) {
    SCOPED_TRACE(c.what);
    Open({{"SPELL_LEVEL_Ghost1", c.level}});
    SetMutant(c.balance);
    ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeGhost"));
    EXPECT_EQ(menu->SlotType(), Type::Ghost);
    EXPECT_EQ(menu->tmpCost->text(), c.label);
    // The red component alone tells the two colours apart: exactly 1 when the balance is short,
    // another value when the price can be paid.
    EXPECT_EQ(menu->tmpCost->color().r == 1.f, c.red);
    ASSERT_TRUE(Shown(menu->bUpgrade));
    // The button is shown even when the balance is short, so the refusal has to come from the
    // click's own handling and not from hiding the button.
    menu->bUpgrade->onClick.Invoke();
    // Worked out here again rather than asked of the screen: level 1 gives 2 * 3 = 6, level 3
    // gives 4 * 5 = 20.
    const int cost = (c.level + 1) * (c.level + 2);
    EXPECT_EQ(Level(Type::Ghost), c.upgraded ? c.level + 1 : c.level);
    EXPECT_EQ(Mutant(), c.upgraded ? c.balance - cost : c.balance);
    // Read before any frame passes: an upgrade hides Back at once, while a refusal leaves it in
    // place.
    EXPECT_EQ(Shown(menu->bBack), !c.upgraded) << "hidden while the animation plays";
    Seconds(1.2);
    EXPECT_TRUE(Shown(menu->bBack)) << "the animation's end brings it back";
    EXPECT_EQ(Shown(menu->bUpgrade), c.level + (c.upgraded ? 1 : 0) < 4);
    const int level = Level(Type::Ghost);
    EXPECT_EQ(Button("UpgradeGhost").tmpLevel->text(), ButtonUpgradePower::LevelText(level));
    // From level 1 with 6 Mutant the label now reads "0 / 12". The case that went from 3 to 4 has
    // no next price.
    if (c.upgraded && level < 4) {
      EXPECT_EQ(menu->tmpCost->text(), std::to_string(Mutant()) + " / " + std::to_string((level + 1) * (level + 2)))
          << "the next price";
    }
    // Each case needs a scene and a store of its own; otherwise the level and balance saved here
    // would carry over into the next case.
    platform::Destroy(root);
    Frames(1);
    platform::PlayerPrefs::SetStore(std::make_unique<platform::MemoryStore>());
  }
}

TEST_F(UpgradeScreenTest, TwoUpgradesInARowBothEndTheirAnimation) {
  Open();
  // Exactly the two prices, 6 for level 1 to 2 and 12 for 2 to 3, so the balance must end at 0.
  SetMutant(6 + 12);
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeBone"));
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(menu->UpgradeSpell(false));
    Seconds(1.2);
    EXPECT_EQ(Level(Type::Bone), level);
    EXPECT_TRUE(Shown(menu->bBack));
    // Holds after the second upgrade too, with 0 Mutant left: the button depends on the level
    // being below 4, not on the balance.
    EXPECT_TRUE(Shown(menu->bUpgrade));
  }
  EXPECT_EQ(Mutant(), 0);
  EXPECT_FALSE(menu->UpgradeSpell(false)) << "0 Mutant buys nothing";
}

TEST_F(UpgradeScreenTest, ShownAgainAfterLeavingMidAnimationItHasAWayOutAndUpgradesAgain) {
  Open();
  SetMutant(6 + 12);
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeRock"));
  ASSERT_TRUE(menu->UpgradeSpell(false));
  // Short enough to leave the animation unfinished, with Back still hidden by it.
  Seconds(0.3);
  menu->Hide();
  menu->Display();
  // No frame has run since Display, so Display itself has to bring Back into view.
  EXPECT_TRUE(Shown(menu->bBack));
  // Display cleared the choice, so this tap chooses the power again instead of releasing it.
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeRock"));
  ASSERT_TRUE(menu->UpgradeSpell(false));
  Seconds(1.2);
  // Both upgrades count, 1 to 2 and 2 to 3, though the first one's animation was cut short.
  EXPECT_EQ(Level(Type::Rock), 3);
  EXPECT_TRUE(Shown(menu->bBack));
  EXPECT_EQ(Button("UpgradeRock").tmpLevel->text(), "Lv.3");
}

TEST_F(UpgradeScreenTest, RaisedToTheTopInTheSlotItStaysChosenUntilShownAgain) {
  Open({{"SPELL_LEVEL_Ghost1", 3}});
  SetMutant(20);
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeGhost"));
  ASSERT_TRUE(menu->UpgradeSpell(false));
  Seconds(1.2);
  ButtonUpgradePower& ghost = Button("UpgradeGhost");
  EXPECT_EQ(ghost.tmpLevel->text(), "Max");
  EXPECT_FALSE(Shown(menu->bUpgrade));
  const auto& icons = Qorvin::SpellsManager::Instance->GetSpellTemplate(Type::Ghost)->iconSpells;
  // Guards the reads of icons[2] and icons[3] below; level 4 uses index 3.
  ASSERT_GE(icons.size(), 4u);
  EXPECT_EQ(Slot().iconSpell->sprite(), icons[3]) << "the slot shows the new level's icon";
  EXPECT_EQ(ghost.selfImageSpell->sprite(), icons[2]) << "the button keeps the menu icon";

  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeRock"));
  EXPECT_EQ(menu->SlotType(), Type::Rock);
  EXPECT_TRUE(ghost.isSelect && ghost.focusImage->enabled()) << "a top-level power cannot be released";
  // Showing the screen again is what removes the mark that choosing another power left in place.
  menu->Display();
  EXPECT_FALSE(ghost.isSelect || ghost.focusImage->enabled());
}

TEST_F(UpgradeScreenTest, AtTheTopLevelThePowerCanNeitherBeChosenNorRaised) {
  Open({{"SPELL_LEVEL_Ghost1", 4}});
  SetMutant(1000);
  // The tap does reach the button; it is the choice that is refused.
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeGhost"));
  EXPECT_EQ(menu->SlotType(), Type::None);
  EXPECT_FALSE(Button("UpgradeGhost").isSelect);
  EXPECT_FALSE(Shown(menu->bUpgrade));
  EXPECT_FALSE(menu->UpgradeSpell(false));
  EXPECT_FALSE(menu->UpgradeSpell(true)) << "not even for free";
  EXPECT_EQ(Level(Type::Ghost), 4);
  EXPECT_EQ(Mutant(), 1000);
}

TEST_F(UpgradeScreenTest, ChoosingReplacesReleasingEmptiesAndShowingClears) {
  Open();
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeGhost"));
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeRock"));
  EXPECT_EQ(menu->SlotType(), Type::Rock);
  EXPECT_FALSE(Button("UpgradeGhost").isSelect);
  EXPECT_FALSE(Button("UpgradeGhost").focusImage->enabled());
  EXPECT_TRUE(Button("UpgradeRock").focusImage->enabled());
  EXPECT_EQ(Slot().iconSpell->sprite(), Button("UpgradeRock").iconSpell);
  Seconds(1.2);
  // The fill must have reached 1 here, or the 0 expected after the release would prove nothing.
  EXPECT_FLOAT_EQ(menu->sliderComplete->value(), 1.f);

  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeRock"));  // release
  EXPECT_EQ(menu->SlotType(), Type::None);
  EXPECT_FALSE(Shown(menu->bUpgrade));
  EXPECT_FLOAT_EQ(menu->sliderComplete->value(), 0.f) << "the fill starts again";
  EXPECT_EQ(Slot().iconSpell->sprite(), Slot().emptySprite);

  // Left chosen on purpose, so that the clearing checked below can only come from Display.
  ASSERT_TRUE(platform::UiInput::TapNamed("UpgradeBone"));
  menu->Display();
  EXPECT_EQ(menu->SlotType(), Type::None);
  EXPECT_FALSE(Button("UpgradeBone").isSelect);
  EXPECT_FALSE(Shown(menu->bUpgrade));
}

TEST_F(UpgradeScreenTest, BackShowsHomeAndHidesTheScreen) {
  Open();
  ASSERT_TRUE(platform::UiInput::TapNamed("Game/Canvas/MenuUpgradePower/bBack"));
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_TRUE(game().menuHome->gameObject().activeSelf());
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

}  // namespace
