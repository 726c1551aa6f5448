// The selection screen's row of slots: how many there are, and how choosing and releasing fill them.

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/Game.h"
#include "game/progress/DataManager.h"
#include "game/screens/ButtonSelectPower.h"
#include "game/screens/MenuSelectPower.h"
#include "game/screens/SpellSlot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/support/TestSupport.h"

namespace {

using Qorvin::ButtonSelectPower;
using Qorvin::MenuSelectPower;
using Qorvin::SpellSlot;
using Type = Qorvin::SpellsManager::TypeOfSpell;

// Drives the selection screen on a small object tree built by hand, so slot behaviour is checked
// without the screen templates. Build wires Game, the screen, its slots and its buttons together;
// PowerButton then adds a power whose clicks take or free a slot. The tests show the screen
// through Display and step frames or seconds before they read state that changes over time.
class MenuSelectPowerTest : public platform::test::EngineTest {
 protected:
  MenuSelectPowerTest() { platform::PlayerPrefs::SetStore(nullptr); }

  // Builds the screen with three slots, the extra slot and its buy button; the screen starts on the next frame.
  void Build() {
    auto& managers = platform::GameObject::Create("Game");
    managers.AddComponent<Qorvin::DataManager>();
    game = managers.AddComponent<Qorvin::Game>();
    auto& screen = platform::GameObject::Create("MenuSelectPower");
    menu = screen.AddComponent<MenuSelectPower>();
    // The three ordinary slots go in the list, while the extra one is held only in newSpellSlot.
    // The list therefore has size 3 until the screen itself adds the fourth.
    for (int i = 0; i < 3; ++i) menu->spellSlots.push_back(Child(screen, "Slot").AddComponent<SpellSlot>());
    menu->newSpellSlot = Child(screen, "NewSlot").AddComponent<SpellSlot>();
    menu->bNewSlot = Child(screen, "bNewSlot").AddComponent<platform::Button>();
    menu->bPlay = Child(screen, "bPlay").AddComponent<platform::Button>();
    menu->sliderComplete = Child(screen, "Slider").AddComponent<platform::Slider>();
    game->menuSelectPower = menu;
  }
  platform::GameObject& Child(platform::GameObject& parent, const char* name) {
    auto& o = platform::GameObject::Create(name);
    o.transform().SetParent(&parent.transform(), false);
    return o;
  }
  ButtonSelectPower* PowerButton(Type type) {
    auto& o = Child(menu->gameObject(), "Power");
    o.AddComponent<platform::Button>();
    auto* b = o.AddComponent<ButtonSelectPower>();
    // The type is set before Setup so that Setup already finds the power this button stands for.
    b->typeOfSpell = type;
    b->Setup();
    return b;
  }

  Qorvin::Game* game = nullptr;
  MenuSelectPower* menu = nullptr;
};

TEST_F(MenuSelectPowerTest, TheBoughtExtraSlotIsThereFromTheFirstStart) {
  struct Case {
    bool stored;
    size_t slots;
    bool buyButtonShown;
  };
  for (const Case c : {Case{false, 3u, true}, Case{true, 4u, false}}) {
    SCOPED_TRACE(c.stored);
    platform::PlayerPrefs::SetStore(nullptr);
    // Written before Build, so the purchase is already stored when the screen starts. With the key
    // at 1 the list must grow from 3 to 4 and the buy button must be hidden.
    if (c.stored) platform::PlayerPrefs::SetInt("NEW_SLOT1", 1);
    Build();
    Frames(1);  // Home hides the screen; it starts at its first showing
    menu->Display();
    Frames(1);
    EXPECT_EQ(menu->spellSlots.size(), c.slots);
    EXPECT_EQ(menu->bNewSlot->gameObject().activeSelf(), c.buyButtonShown);
    platform::Destroy(&menu->gameObject());
    platform::Destroy(&game->gameObject());
    Frames(1);
  }
}

TEST_F(MenuSelectPowerTest, ChoosingFillsSlotsInOrderAndReleasingFreesTheSlot) {
  Build();
  Frames(1);
  menu->Display();
  std::vector<ButtonSelectPower*> buttons{PowerButton(Type::Ghost), PowerButton(Type::Rock), PowerButton(Type::Fly),
                                          PowerButton(Type::Slime)};
  EXPECT_FALSE(menu->bPlay->gameObject().activeSelf());

  for (int i = 0; i < 3; ++i) buttons[static_cast<size_t>(i)]->ProcessOnClick(false);
  buttons[3]->ProcessOnClick(false);  // no free slot left

  // isSelect does not mean that the power holds a slot: it is true here although Slime was turned
  // away, and the later click on this same button does choose Slime.
  EXPECT_TRUE(buttons[3]->isSelect);
  EXPECT_FALSE(menu->HasFreeSlot());
  EXPECT_TRUE(menu->bPlay->gameObject().activeSelf());
  EXPECT_EQ(menu->ChosenSpells(), (std::vector<Type>{Type::Ghost, Type::Rock, Type::Fly}));
  Seconds(1.2);
  EXPECT_FLOAT_EQ(menu->sliderComplete->value(), 1.f);

  buttons[0]->ProcessOnClick(false);  // release the first
  Seconds(1.2);
  EXPECT_TRUE(menu->spellSlots[0]->isFree);
  // The slider is no fraction of filled slots: with two of three still taken it returns to 0, not
  // to 0.67.
  EXPECT_FLOAT_EQ(menu->sliderComplete->value(), 0.f);
  EXPECT_EQ(menu->ChosenSpells(), (std::vector<Type>{Type::Rock, Type::Fly}));

  buttons[3]->ProcessOnClick(false);
  // The order follows the slots, not the clicks: Slime is chosen last but lands in freed slot 0,
  // ahead of Rock and Fly.
  EXPECT_EQ(menu->ChosenSpells(), (std::vector<Type>{Type::Slime, Type::Rock, Type::Fly}));
}

}  // namespace
