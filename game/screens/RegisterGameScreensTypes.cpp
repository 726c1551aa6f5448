/*
 * Fills the platform's name registries so that data can refer to this folder's code by string:
 * component classes, one state machine behaviour and two screen methods. RegisterGameScreensTypes
 * does it in a single pass, starting with the toolkit's own screen types. Templates and scenes
 * look their types up by these strings, so the pass has to run before one that uses them is
 * loaded.
 */
#include "game/screens/RegisterGameScreensTypes.h"

#include "game/screens/BSkip.h"
#include "game/screens/ButtonSelectPower.h"
#include "game/screens/ButtonUpgradePower.h"
#include "game/screens/ChildGrid.h"
#include "game/screens/CurrencyButton.h"
#include "game/screens/CurrencyDisplay.h"
#include "game/screens/EndLevelUp.h"
#include "game/screens/MenuGame.h"
#include "game/screens/MenuHome.h"
#include "game/screens/MenuLose.h"
#include "game/screens/MenuSelectPower.h"
#include "game/screens/MenuUpgradePower.h"
#include "game/screens/MenuWin.h"
#include "game/screens/ShinyButton.h"
#include "game/screens/SlotUpgrade.h"
#include "game/screens/SpellSlot.h"
#include "game/screens/WinMiniGame.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/engine/ComponentRegistry.h"
#include "toolkit/core/RegisterToolkitCoreTypes.h"

namespace Qorvin {

void RegisterGameScreensTypes() {
  using platform::ComponentRegistry;
  // The screens' labels carry the toolkit's translation component.
  Tessarel::RegisterToolkitScreenTypes();
  // The string is the name data uses, so changing it cuts off the data that carries the old one.
  ComponentRegistry::Register<MenuHome>("MenuHome");
  ComponentRegistry::Register<MenuGame>("MenuGame");
  ComponentRegistry::Register<BSkip>("BSkip");
  ComponentRegistry::Register<MenuLose>("MenuLose");
  ComponentRegistry::Register<MenuWin>("MenuWin");
  ComponentRegistry::Register<MenuUpgradePower>("MenuUpgradePower");
  ComponentRegistry::Register<MenuSelectPower>("MenuSelectPower");
  ComponentRegistry::Register<ButtonSelectPower>("ButtonSelectPower");
  ComponentRegistry::Register<ShinyButton>("ShinyButton");
  ComponentRegistry::Register<CurrencyDisplay>("CurrencyDisplay");
  ComponentRegistry::Register<CurrencyButton>("CurrencyButton");
  ComponentRegistry::Register<ChildGrid>("ChildGrid");
  ComponentRegistry::Register<WinMiniGame>("WinMiniGame");
  ComponentRegistry::Register<ButtonUpgradePower>("ButtonUpgradePower");
  ComponentRegistry::Register<SlotUpgrade>("SlotUpgrade");
  ComponentRegistry::Register<SpellSlot>("SpellSlot");
  // A behaviour of an animation state and not a component, so it goes into a different registry.
  platform::StateMachineBehaviour::Register<EndLevelUp>("EndLevelUp");
  // Screens that buttons open and close by data (ButtonAction).
  platform::AnimationEvents::Register<AMenu>("Display", &AMenu::Display);
  // Bound on the base class: both methods are virtual, so the call reaches a screen's own
  // override, such as MenuWin::Hide.
  platform::AnimationEvents::Register<AMenu>("Hide", &AMenu::Hide);
}

}  // namespace Qorvin
