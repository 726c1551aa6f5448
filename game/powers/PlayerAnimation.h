#pragma once
// The player's effects: what a power's start looks and feels like at the player (an effect copied from a
// template, a camera shake, a haptic, a skin), the blasts' damage call, and the moment the BuffaloSpawn power
// spawns. Operations without a caller in the code are there for the player's animation events.

#include <functional>
#include <vector>

#include "game/player/PlayerEffects.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
}

namespace Qorvin {
class SpellBase;
class SpellBlast;
class SpellLightning;
class SpellBone;
}  // namespace Qorvin

class PlayerAnimation : public Qorvin::PlayerEffects {
 public:
  // Set by the BuffaloSpawn power at each start; MakeBuffaloSpawn calls it.
  static inline std::function<void()> onSpellBuffaloSpawn;

  platform::Ref<platform::GameObject> fxGhost;
  platform::Ref<platform::GameObject> fxRock;
  platform::Ref<platform::GameObject> fxLightning;
  platform::Ref<platform::GameObject> fxBone;
  platform::Ref<platform::GameObject> fxChameleon;
  platform::Ref<platform::GameObject> fxelectricity;
  platform::Ref<platform::GameObject> fxsmoke;
  platform::Ref<platform::GameObject> fxBuffalo;
  platform::Ref<platform::GameObject> fxCop;
  // The power components whose radius the blasts use: the scene names the inert templates, and every Bone or
  // Lightning button placed on the bar takes their place (UseBlastButton).
  platform::Ref<Qorvin::SpellLightning> spellLightning;
  platform::Ref<Qorvin::SpellBone> spellBone;
  platform::Ref<platform::GameObject> buffaloVariable;
  float _rangeAoe = 0.f;
  bool fly = false;

  // Uniform scale of the Lightning effect at a power level: 0.75 per level, from 0.75 up to 2.
  static float LightningScale(int level);
  // Side copies of the Lightning effect at a level: two above level 3.
  static int LightningExtraCopies(int level);

  // A copy of fx at the player's world position under the current map; turned: the player's rotation and a
  // quarter turn about its x axis. Null without a template or a player.
  static platform::GameObject* SpawnAtPlayer(const platform::Ref<platform::GameObject>& fx, bool turned);
  // A copy of fx at a world point under the current map (the scene root when there is no map).
  static platform::GameObject* SpawnUnderMap(const platform::Ref<platform::GameObject>& fx,
                                             const platform::Vector3& position, const platform::Quaternion& rotation);
  // The hub's medium haptic, when the hub and its vibration manager are there.
  static void MediumImpact();
  static void LightImpact();
  static void HeavyImpact();
  static void CamShake();

  // A blast button placed on the power bar took its stored level's radius at its set-up: the blast of its power
  // reads the radius there from now on. Once that button is gone (the bar emptied), the blast reads the component
  // the scene named again. Other powers are ignored.
  void UseBlastButton(Qorvin::SpellBase& button);

  void GhostTransformation();
  void GhostTransformationEnd();
  void RockTransformation();
  void LightningBlast();
  void BoneAOE();
  void ChameleonTransformation();
  void ChameleonTransformationEnd();
  void SlimeTransho();
  void MakeBuffaloSpawn();
  void CopTranformation();
  void CopTranformationEnd();
  void Electrocution();
  void Fly();

  const std::vector<platform::Ref<platform::GameObject>>& partins() const { return _partins; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  // The damage step of both blasts, with the blast the effects name; field is that reference's name.
  void Strike(Qorvin::SpellBlast* blast, const char* field);

  std::vector<platform::Ref<platform::GameObject>> _partins;
  // What the scene named, kept while a bar button takes its place.
  platform::Ref<Qorvin::SpellLightning> _sceneLightning;
  platform::Ref<Qorvin::SpellBone> _sceneBone;
};
