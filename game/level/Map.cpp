/*
 * Awake finds the spawn marker, and Start relies on it to place the player before CreateSpells
 * fills the power bar and frees the player's body. A map without a marker logs an error and still
 * goes on to CreateSpells. The player and the bar may each be absent, which skips just the steps
 * that need them.
 */
#include "game/level/Map.h"

#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"

namespace Qorvin {

void Map::Fields(platform::FieldVisitor& v) {
  v("spellsOnMap", spellsOnMap);
  v("forceSpells", forceSpells);
  v("idealSpells", idealSpells);
  v("mutantBarrelWon", mutantBarrelWon);
}

platform::Transform* Map::spawnPointPlayer() const { return _spawnPoint ? &_spawnPoint->transform() : nullptr; }

void Map::Awake() {
  QVBehaviour::Awake();
  _spawnPoint = QvObjectExtensions::GetChildObjectByName(gameObject(), "SpawnPointPlayer");
}

void Map::Start() {
  if (platform::Transform* spawn = spawnPointPlayer()) {
    if (PLAYER) PLAYER->transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
    // The callback captures its own Ref to the marker, not the map, and checks it, since the
    // marker may be gone after the 0.1 seconds.
    platform::Ref<platform::GameObject> marker = _spawnPoint;
    InvokeCallback(0.1f, [marker] {
      if (marker) marker->SetActive(false);
    });
  } else {
    platform::Log::Error("No spawn point in map " + gameObject().name());
  }
  CreateSpells();
}

void Map::CreateSpells() {
  if (SpellTypes* bar = SpellTypes::Bar())
    for (SpellTypes::TypeOfSpell type : spellsOnMap) bar->CreateSpell(type);
  if (!PLAYER) return;
  if (auto* body = PLAYER->gameObject().GetComponent<platform::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
  }
  PLAYER->ChangeLayer("Default");
}

}  // namespace Qorvin
