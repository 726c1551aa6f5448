/*
 * Plays what goes with a power at the player: effect copies, camera shake, haptics and skins. The
 * blasts also deal their damage from here: LightningBlast and BoneAOE choose a spell component,
 * and Strike takes its radius and calls its ExplosionDamage at the player's position.
 * UseBlastButton puts a bar button's component in place of the scene's, which returns once the
 * button is gone. A missing hub, camera, template or player makes the matching effect drop out
 * quietly.
 */
#include "game/powers/PlayerAnimation.h"

#include <algorithm>
#include <string>

#include "game/base/GameStates.h"
#include "game/level/Map.h"
#include "game/player/Cam.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/SpellBone.h"
#include "game/powers/SpellLightning.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/VibrationManager.h"

using Qorvin::Player;

namespace {

constexpr float SHAKE_INTENSITY = 5.f;
constexpr float SHAKE_TIME = 0.25f;
// The Lightning side copies stand this far left and right of the player.
constexpr float LIGHTNING_SIDE = 2.f;

Qorvin::Tessarel::VibrationManager* Vibration() {
  auto* hub = Qorvin::QVBehaviour::qvManager();
  return hub ? hub->vibrationManager.get() : nullptr;
}

}  // namespace

// Level 2 gives 1.5; level 3 would give 2.25 and is cut to 2, so from there on the size no longer
// grows. Level 0 is raised to 0.75.
float PlayerAnimation::LightningScale(int level) { return std::clamp(static_cast<float>(level) * 0.75f, 0.75f, 2.f); }

int PlayerAnimation::LightningExtraCopies(int level) { return level > 3 ? 2 : 0; }

platform::GameObject* PlayerAnimation::SpawnUnderMap(const platform::Ref<platform::GameObject>& fx,
                                                     const platform::Vector3& position,
                                                     const platform::Quaternion& rotation) {
  if (!fx) return nullptr;
  const Qorvin::GameStates* game = Qorvin::GameStates::Current();
  platform::Transform* parent = game ? game->MapTransform() : nullptr;
  return platform::Instantiate(*fx, position, rotation, parent);
}

platform::GameObject* PlayerAnimation::SpawnAtPlayer(const platform::Ref<platform::GameObject>& fx, bool turned) {
  if (!fx || !PLAYER) return nullptr;
  const platform::Transform& t = PLAYER->transform();
  // The quarter turn is multiplied on the right, so it is about the player's own x axis, not the
  // world's.
  const platform::Quaternion rotation =
      turned ? t.rotation() * platform::Quat::Euler(90.f, 0.f, 0.f) : platform::Quat::identity;
  return SpawnUnderMap(fx, t.position(), rotation);
}

void PlayerAnimation::MediumImpact() {
  if (auto* v = Vibration()) v->MediumImpact();
}

void PlayerAnimation::LightImpact() {
  if (auto* v = Vibration()) v->LightImpact();
}

void PlayerAnimation::HeavyImpact() {
  if (auto* v = Vibration()) v->HeavyImpact();
}

void PlayerAnimation::CamShake() {
  if (CAM) CAM->CamShake(SHAKE_INTENSITY, SHAKE_TIME);
}

void PlayerAnimation::Fields(platform::FieldVisitor& v) {
  v("fxGhost", fxGhost);
  v("fxRock", fxRock);
  v("fxLightning", fxLightning);
  v("fxBone", fxBone);
  v("fxChameleon", fxChameleon);
  v("fxelectricity", fxelectricity);
  v("fxsmoke", fxsmoke);
  v("fxBuffalo", fxBuffalo);
  v("fxCop", fxCop);
  v("spellLightning", spellLightning);
  v("spellBone", spellBone);
  v("buffaloVariable", buffaloVariable);
  v("_rangeAoe", _rangeAoe);
  v("partins", _partins);
  v("fly", fly);
}

void PlayerAnimation::UseBlastButton(Qorvin::SpellBase& button) {
  if (auto* bone = dynamic_cast<Qorvin::SpellBone*>(&button)) {
    // Once the scene's component is saved, a second button does not overwrite it with the first
    // one.
    if (!_sceneBone) _sceneBone = spellBone;
    spellBone = bone;
  } else if (auto* lightning = dynamic_cast<Qorvin::SpellLightning*>(&button)) {
    if (!_sceneLightning) _sceneLightning = spellLightning;
    spellLightning = lightning;
  }
}

void PlayerAnimation::GhostTransformation() {
  CamShake();
  SpawnAtPlayer(fxGhost, false);
  MediumImpact();
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Ghost);
}

void PlayerAnimation::GhostTransformationEnd() {
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Basic);
}

void PlayerAnimation::RockTransformation() {
  // Holds the player in place; no method of this class gives the speed back.
  if (PLAYER && PLAYER->playerMovement) PLAYER->playerMovement->playerSpeed = 0.f;
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Rock2);
  SpawnAtPlayer(fxRock, true);
  MediumImpact();
}

void PlayerAnimation::Strike(Qorvin::SpellBlast* blast, const char* field) {
  // An unset reference is scene data gone wrong: say so instead of striking with nothing.
  if (!blast) {
    platform::Log::Error(std::string("PlayerAnimation: ") + field + " is not set, the blast strikes nothing");
    return;
  }
  // Read anew at each strike, so a radius changed between two blasts counts from the next one. The
  // value loaded into _rangeAoe is overwritten here.
  _rangeAoe = blast->rangeAOE;
  if (PLAYER) blast->ExplosionDamage(PLAYER->transform().position(), _rangeAoe);
}

void PlayerAnimation::LightningBlast() {
  CamShake();
  // SpellBlast::StartBlast stored this level, so the power has to start before this runs;
  // otherwise the effect is sized by an older value.
  const int level = PLAYER ? PLAYER->currentSpellLevel : 0;
  if (platform::GameObject* centre = SpawnAtPlayer(fxLightning, false))
    centre->transform().SetLocalScale(platform::Vector3(LightningScale(level)));
  // The side copies are offset along the world's x axis, whichever way the player faces, and keep
  // the template's own scale. At level 4 with the player at x 5, the centre copy has scale 2 and
  // the others stand at x 7 and 3.
  if (LightningExtraCopies(level) > 0 && fxLightning && PLAYER) {
    const platform::Vector3 at = PLAYER->transform().position();
    for (float side : {LIGHTNING_SIDE, -LIGHTNING_SIDE})
      SpawnUnderMap(fxLightning, at + platform::Vector3(side, 0.f, 0.f), platform::Quat::identity);
  }
  // The reference tests empty once the bar button is gone; the scene's component then takes over
  // for this and later blasts.
  if (!spellLightning) spellLightning = _sceneLightning;
  Strike(spellLightning.get(), "spellLightning");
  MediumImpact();
}

void PlayerAnimation::BoneAOE() {
  CamShake();
  SpawnAtPlayer(fxBone, true);
  if (!spellBone) spellBone = _sceneBone;
  Strike(spellBone.get(), "spellBone");
  MediumImpact();
}

void PlayerAnimation::ChameleonTransformation() {
  SpawnAtPlayer(fxChameleon, true);
  MediumImpact();
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Chameleon2);
}

void PlayerAnimation::ChameleonTransformationEnd() {
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Basic);
}

// Same skin as ChameleonTransformation, but without the effect copy.
void PlayerAnimation::SlimeTransho() {
  MediumImpact();
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Chameleon2);
}

void PlayerAnimation::MakeBuffaloSpawn() {
  SpawnAtPlayer(fxBuffalo, false);
  // Empty until a power has set it, and calling an empty std::function throws, hence the test.
  if (onSpellBuffaloSpawn) onSpellBuffaloSpawn();
}

void PlayerAnimation::CopTranformation() {
  SpawnAtPlayer(fxCop, false);
  CamShake();
  MediumImpact();
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Cop);
}

void PlayerAnimation::CopTranformationEnd() {
  if (PLAYER) PLAYER->SetSkin(Player::Skins::Basic);
}

void PlayerAnimation::Electrocution() {
  SpawnAtPlayer(fxelectricity, false);
  SpawnAtPlayer(fxsmoke, false);
}

void PlayerAnimation::Fly() {
  // Each call flips the state, starting from the loaded value, and sets the parts to match: with
  // fly false the first call shows them and the second hides them.
  fly = !fly;
  for (const auto& part : _partins)
    if (part) part->SetActive(fly);
}
