/*
 * Makes the UI components known to the engine by name, so that data can refer to them as text. The
 * toolkit's screen types are registered first, then the components of this folder, and last the
 * two menu methods that buttons can call by name. It has to run before a screen that uses these
 * names is loaded.
 */
#include "game/ui/RegisterGameUiTypes.h"

#include "game/ui/BSkip.h"
#include "game/ui/ButtonSelectPower.h"
#include "game/ui/ButtonUpgradePower.h"
#include "game/ui/ChildGrid.h"
#include "game/ui/CurrencyButton.h"
#include "game/ui/CurrencyDisplay.h"
#include "game/ui/CurrencyItem.h"
#include "game/ui/CurrencyManager.h"
#include "game/ui/MenuGame.h"
#include "game/ui/MenuHome.h"
#include "game/ui/MenuLose.h"
#include "game/ui/MenuSelectPower.h"
#include "game/ui/MenuUpgradePower.h"
#include "game/ui/MenuWin.h"
#include "game/ui/ShinyButton.h"
#include "game/ui/SlotUpgrade.h"
#include "game/ui/WinMiniGame.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/engine/ComponentRegistry.h"
#include "toolkit/core/RegisterToolkitCoreTypes.h"

namespace Qorvin {

void RegisterGameUiTypes() {
  using platform::ComponentRegistry;
  // The screens' labels carry the toolkit's translation component.
  Tessarel::RegisterToolkitScreenTypes();
  // The strings are what templates and scenes refer to, so renaming a class must leave its string
  // alone unless that data changes too.
  ComponentRegistry::Register<MenuHome>("MenuHome");
  ComponentRegistry::Register<MenuGame>("MenuGame");
  ComponentRegistry::Register<BSkip>("BSkip");
  ComponentRegistry::Register<MenuLose>("MenuLose");
  ComponentRegistry::Register<MenuWin>("MenuWin");
  // Adds nothing to AMenu, yet needs its own entry for its name to be found.
  ComponentRegistry::Register<MenuUpgradePower>("MenuUpgradePower");
  ComponentRegistry::Register<MenuSelectPower>("MenuSelectPower");
  ComponentRegistry::Register<ButtonSelectPower>("ButtonSelectPower");
  ComponentRegistry::Register<ShinyButton>("ShinyButton");
  ComponentRegistry::Register<CurrencyManager>("CurrencyManager");
  ComponentRegistry::Register<CurrencyItem>("CurrencyItem");
  ComponentRegistry::Register<CurrencyDisplay>("CurrencyDisplay");
  ComponentRegistry::Register<CurrencyButton>("CurrencyButton");
  ComponentRegistry::Register<ChildGrid>("ChildGrid");
  ComponentRegistry::Register<WinMiniGame>("WinMiniGame");
  ComponentRegistry::Register<ButtonUpgradePower>("ButtonUpgradePower");
  ComponentRegistry::Register<SlotUpgrade>("SlotUpgrade");
  // Screens that buttons open and close by data (ButtonAction).
  platform::AnimationEvents::Register<AMenu>("Display", &AMenu::Display);
  // Both are registered on the base class, so the menus share them; Display is virtual, so calling
  // it through this pointer on a MenuWin runs MenuWin::Display.
  platform::AnimationEvents::Register<AMenu>("Hide", &AMenu::Hide);
}

}  // namespace Qorvin
