#include "game/powers/RegisterGamePowersTypes.h"

#include "game/powers/IndicatorPower.h"
#include "game/powers/SpellBase.h"
#include "game/powers/SpellBone.h"
#include "game/powers/SpellBuffaloSpawn.h"
#include "game/powers/SpellChameleon.h"
#include "game/powers/SpellCop.h"
#include "game/powers/SpellFly.h"
#include "game/powers/SpellGhost.h"
#include "game/powers/SpellLightning.h"
#include "game/powers/SpellRandom.h"
#include "game/powers/SpellRock.h"
#include "game/powers/SpellSlime.h"
#include "game/powers/SpellSlot.h"
#include "game/powers/SpellTelekinesis.h"
#include "game/powers/SpellsManager.h"
#include "game/powers/UnlockManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace Qorvin {

void RegisterGamePowersTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<SpellsManager>("SpellsManager");
  ComponentRegistry::Register<SpellBase>("SpellBase");
  ComponentRegistry::Register<SpellGhost>("SpellGhost");
  ComponentRegistry::Register<SpellRock>("SpellRock");
  ComponentRegistry::Register<SpellLightning>("SpellLightning");
  ComponentRegistry::Register<SpellBone>("SpellBone");
  ComponentRegistry::Register<SpellChameleon>("SpellChameleon");
  ComponentRegistry::Register<::SpellBuffaloSpawn>("SpellBuffaloSpawn");
  ComponentRegistry::Register<SpellCop>("SpellCop");
  ComponentRegistry::Register<SpellFly>("SpellFly");
  ComponentRegistry::Register<SpellSlime>("SpellSlime");
  ComponentRegistry::Register<SpellTelekinesis>("SpellTelekinesis");
  ComponentRegistry::Register<SpellRandom>("SpellRandom");
  ComponentRegistry::Register<SpellSlot>("SpellSlot");
  ComponentRegistry::Register<::IndicatorPower>("IndicatorPower");
  ComponentRegistry::Register<UnlockManager>("UnlockManager");
}

}  // namespace Qorvin
