#include "game/level/BarrelBehaviour.h"

#include "game/level/LevelHelpers.h"
#include "game/progress/CurrencyManager.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"

namespace Qorvin {

void BarrelBehaviour::Fields(platform::FieldVisitor& v) {
  v("isLooted", isLooted);
  v("barrelFX", barrelFX);
}

void BarrelBehaviour::Start() {
  if (GameStates* game = GameStates::Current(); game && game->map) game->map->barrelList.emplace_back(this);
  if (barrelFX) barrelFX->Play(true);
}

void BarrelBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || isLooted) return;
  if (barrelFX) barrelFX->Stop(true);
  isLooted = true;
  if (PLAYER) {
    PLAYER->isMutant = true;
    // A power form keeps its look; the mutant skin shows when the player is back to basic.
    if (PLAYER->currentSkin == Player::Skins::Basic) PLAYER->SetSkin(Player::Skins::Basic);
  }
  // Shown in the balance at once, stored only if the level is won.
  if (CurrencyManager::Instance) CurrencyManager::Instance->AddLoot(CurrencyManager::CurrencyType::Mutant, 1);
  GameStates* game = GameStates::Current();
  Map* map = game && game->map ? game->map.get() : nullptr;
  if (map) ++map->mutantBarrelWon;
  if (platform::Trace::Enabled()) platform::Trace::Emit("loot", {{"barrels", map ? map->mutantBarrelWon : 0}});
}

}  // namespace Qorvin
