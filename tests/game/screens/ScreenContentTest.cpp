// The screen, power and manager templates load cleanly and wire up the catalogue the screens read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/flow/Game.h"
#include "game/powers/SpellBase.h"
#include "game/powers/SpellsManager.h"
#include "game/progress/DataManager.h"
#include "game/screens/ButtonSelectPower.h"
#include "game/screens/MenuSelectPower.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture2D.h"
#include "tests/game/screens/ScreenSceneTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Qorvin::SpellsManager;
using Type = SpellsManager::TypeOfSpell;

// Every module and layer the templates draw on, as the executable registers them.
class ScreenContentTest : public Qorvin::test::ScreenSceneTest {};

// Loads each template by path and reads the error log once after the loop, so a template that
// loads but logs a problem on the way still fails the test.
TEST_F(ScreenContentTest, EveryTemplateLoadsWithoutAnError) {
  const char* paths[] = {
      "UI/MenuHome",
      "UI/MenuGame",
      "UI/MenuLose",
      "UI/MenuWin",
      "UI/MenuSelectPower",
      "UI/MenuUpgradePower",
      "UI/ButtonSelectPower",
      "UI/ButtonUpgradePower",
      "Game/SpellsManager",
      "Game/UnlockManager",
      "Game/CurrencyManager",
      "Spells/SpellGhost",
      "Spells/SpellRock",
      "Spells/SpellLightning",
      "Spells/SpellBone",
      "Spells/SpellChameleon",
      "Spells/SpellBuffaloSpawn",
      "Spells/SpellCop",
      "Spells/SpellFly",
      "Spells/SpellTelekinesis",
      "Spells/SpellSlime",
      "Spells/SpellRandom",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    const platform::GameObject* t = platform::Resources::LoadTemplate(path);
    ASSERT_NE(t, nullptr);
    // Takes what follows the first slash, "Spells/SpellGhost" giving "SpellGhost". This fits
    // because each path in the table has exactly one folder.
    const std::string leaf = std::string(path).substr(std::string(path).find('/') + 1);
    EXPECT_EQ(t->name(), leaf) << "copies are named after the root";
  }
  EXPECT_TRUE(log.texts(platform::LogLevel::Error).empty());
}

// Works on an instantiated copy of the manager and checks its list by position as well as by
// lookup, so reordering the list in the template fails here even if each power is still present.
TEST_F(ScreenContentTest, CatalogueHoldsEveryPowerInOrderWithMenuIcons) {
  platform::GameObject::Create("Progress").AddComponent<Qorvin::DataManager>();
  const platform::GameObject* t = platform::Resources::LoadTemplate("Game/SpellsManager");
  ASSERT_NE(t, nullptr);
  platform::GameObject* copy = platform::Instantiate(*t);
  ASSERT_NE(copy, nullptr);
  auto* manager = copy->GetComponent<SpellsManager>();
  ASSERT_NE(manager, nullptr);

  const std::vector<Type> expected{Type::Ghost,       Type::Rock,         Type::Lighting, Type::Bone,
                                   Type::Chameleon,   Type::BuffaloSpawn, Type::Cop,      Type::Fly,
                                   Type::Telekinesis, Type::Slime,        Type::Random};
  // Eleven powers plus one empty entry at the end make 12. The loop runs over expected only, so it
  // never reaches the empty entry, which is checked after it.
  ASSERT_EQ(manager->listOfAllSpell.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    Qorvin::SpellBase* spell = manager->listOfAllSpell[i].get();
    ASSERT_NE(spell, nullptr);
    // No frame runs in this test, so the type is set by hand before it is read.
    spell->SetTypeOfSpell();
    EXPECT_EQ(spell->typeOfSpell(), expected[i]);
    EXPECT_GE(spell->iconSpells.size(), 4u);
    EXPECT_NE(spell->MenuIcon(), nullptr);
    EXPECT_TRUE(spell->imageButton && spell->imageButtonFill);
    // Compares addresses: the lookup by type must hand out the very object in the list, not an
    // equal one.
    EXPECT_EQ(manager->GetSpellTemplate(expected[i]).get(), spell);
  }
  EXPECT_FALSE(manager->listOfAllSpell.back()) << "Glove has no power class, so no template";
}

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
double Luminance(const platform::Color32& c) {
  // Turns an 8-bit channel into linear light. Very dark values take the straight part of the
  // curve: 10 gives 0.0392 and is divided by 12.92, while 11 gives 0.0431 and takes the power
  // branch.
  auto linear = [](uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white has luminance 1 and black 0.
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// The order of the arguments does not matter, since the lighter colour is always put on top. White
// on black gives 1.05 / 0.05 = 21, and equal colours give 1; the 0.05 also keeps the divisor above
// zero.
double Contrast(const platform::Color32& a, const platform::Color32& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A power tile is one flat colour with its label drawn in another: the most and the second most frequent opaque
// colours of the picture. The label must stand out from the tile by 3:1 at least, on every icon a screen shows.
TEST_F(ScreenContentTest, EveryPowerTileLabelStandsOutFromItsTile) {
  const platform::GameObject* t = platform::Resources::LoadTemplate("Game/SpellsManager");
  ASSERT_NE(t, nullptr);
  const auto* manager = t->GetComponent<SpellsManager>();
  ASSERT_NE(manager, nullptr);
  std::vector<std::shared_ptr<platform::Sprite>> tiles;
  for (Type type : {Type::Ghost, Type::Rock, Type::Lighting, Type::Bone, Type::Chameleon, Type::BuffaloSpawn, Type::Cop,
                    Type::Fly, Type::Telekinesis, Type::Slime, Type::Random}) {
    const Qorvin::SpellBase* spell = manager->GetSpellTemplate(type).get();
    ASSERT_NE(spell, nullptr);
    // Collects the icons and the button picture of a power alike. A sprite used in both places is
    // merely checked twice.
    tiles.insert(tiles.end(), spell->iconSpells.begin(), spell->iconSpells.end());
    if (spell->imageButton) tiles.push_back(spell->imageButton->sprite());
  }
  // Eleven powers with at least four icons each make 44. Without this floor, a catalogue with no
  // icons would pass because the loop below would have nothing to check.
  ASSERT_GE(tiles.size(), 11u * 4u);
  for (const auto& tile : tiles) {
    ASSERT_TRUE(tile && tile->texture());
    SCOPED_TRACE(tile->name());
    // Counts pixels by colour packed as 0xRRGGBB, so pure red is counted under 0xFF0000. Pixels
    // that are not fully opaque are left out, which keeps soft outer edges from counting as tile
    // or label.
    std::map<uint32_t, int> counts;
    for (const platform::Color32& p : tile->texture()->RawPixels())
      if (p.a == 255) ++counts[(uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b];
    // The count comes first in the pair so that sorting goes by frequency. The reverse iterators
    // put the largest first, and equal counts are ordered by the higher colour value.
    std::vector<std::pair<int, uint32_t>> byCount;
    for (auto [rgb, n] : counts) byCount.emplace_back(n, rgb);
    std::sort(byCount.rbegin(), byCount.rend());
    // A picture of a single colour has no label to compare, and the check below reads index 1, so
    // the test must stop here.
    ASSERT_GE(byCount.size(), 2u);
    // Undoes the packing: each cast keeps the low 8 bits, so 0x12AB34 gives back 0x12, 0xAB and
    // 0x34.
    auto color = [](uint32_t rgb) {
      return platform::Color32{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    };
    EXPECT_GE(Contrast(color(byCount[0].second), color(byCount[1].second)), 3.0);
  }
}

// Runs the real managers and the real screen template together at the starting floor, then
// compares each tile with a table in the order of the content's children.
TEST_F(ScreenContentTest, SelectionScreenListsThePowersOfTheFloor) {
  auto& root = platform::GameObject::Create("Game");
  root.AddComponent<Qorvin::DataManager>();
  auto* game = root.AddComponent<Qorvin::Game>();
  for (const char* path : {"Game/SpellsManager", "Game/UnlockManager"})
    ASSERT_NE(platform::Instantiate(*platform::Resources::LoadTemplate(path), &root.transform()), nullptr);
  platform::GameObject* screen = platform::Instantiate(*platform::Resources::LoadTemplate("UI/MenuSelectPower"));
  ASSERT_NE(screen, nullptr);
  // Game must know the screen before the first frame, since entering Home is what hides it until
  // Display.
  game->menuSelectPower = screen->GetComponent<Qorvin::MenuSelectPower>();
  Frames(1);
  game->menuSelectPower->Display();  // floor 1, and no ad network: no rewarded ad is loaded

  struct Expected {
    const char* name;
    bool shown;
    bool locked;
    const char* floorLabel;
  };
  // BuffaloSpawn and Cop are the special rows: hidden, yet neither locked nor labelled. The other
  // powers are shown, and the locked ones name the floor that opens them.
  const Expected expected[] = {
      {"SelectGhost", true, false, ""},
      {"SelectRock", true, false, ""},
      {"SelectLighting", true, true, "Floor 3"},
      {"SelectBone", true, true, "Floor 8"},
      {"SelectChameleon", true, true, "Floor 13"},
      {"SelectBuffaloSpawn", false, false, ""},
      {"SelectCop", false, false, ""},
      {"SelectFly", true, true, "Floor 18"},
      {"SelectTelekinesis", true, true, "Floor 23"},
      {"SelectSlime", true, true, "Floor 27"},
      {"SelectRandom", true, true, "Floor 30"},
  };
  const auto& buttons = game->menuSelectPower->contentSpell->children();
  // Stops the test on a mismatch, because the loop uses one index for both the tiles and the
  // table.
  ASSERT_EQ(buttons.size(), std::size(expected));
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(buttons[i]->name(), e.name);
    EXPECT_EQ(buttons[i]->activeSelf(), e.shown);
    auto* b = buttons[i]->GetComponent<Qorvin::ButtonSelectPower>();
    ASSERT_NE(b, nullptr);
    // Read this flag by its value here, not its name: isUnlock is true on tiles that carry the
    // lock, such as Lighting on floor 1, and false on Ghost.
    EXPECT_EQ(b->isUnlock, e.locked);
    EXPECT_EQ(b->lockImageABLevel->gameObject().activeSelf(), e.locked);
    EXPECT_EQ(b->tmpLvl->text(), e.floorLabel);
  }
  // Seven of the eleven tiles are locked, which leaves four. Being hidden does not take a button
  // out of this list, as BuffaloSpawn and Cop show.
  EXPECT_EQ(game->menuSelectPower->buttonSelectPowers.size(), 4u) << "Ghost, Rock, BuffaloSpawn and Cop";
}

}  // namespace
