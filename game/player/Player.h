#pragma once
// The player character: skins and animation flags, the hand of pass cards, the reactions to the exit, traps,
// lasers and buffaloes, and the full reset before every level.

#include <string>
#include <string_view>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Object.h"

class PlayerMovement;

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace Qorvin {

class PassCard;
class PlayerEffects;

class Player : public QVBehaviour {
 public:
  enum class Skins { None = 0, Basic = 1, Mutant = 2, Ghost = 3, Cop = 4, Chameleon2 = 5, Rock2 = 6, Slime = 7 };

  static inline const int LIGHTING = platform::Animator::StringToHash("Lighting");
  static inline const int GHOST = platform::Animator::StringToHash("Ghost");
  static inline const int ROCK = platform::Animator::StringToHash("Rock");
  static inline const int BONE = platform::Animator::StringToHash("Bone");
  static inline const int CHAMELEON = platform::Animator::StringToHash("Chameleon");
  static inline const int DIE = platform::Animator::StringToHash("Die");
  static inline const int ELECTROCUTION = platform::Animator::StringToHash("Electrocution");
  static inline const int BUFFALOSPAWN = platform::Animator::StringToHash("BuffaloSpawn");
  static inline const int COP = platform::Animator::StringToHash("Cop");
  static inline const int SPEED_X = platform::Animator::StringToHash("SpeedX");
  static inline const int SPEED_Y = platform::Animator::StringToHash("SpeedY");
  static inline const int IDLE = platform::Animator::StringToHash("Idle");
  static inline const int WIN = platform::Animator::StringToHash("Win");
  // Held by the Slime power while it runs: its clip dresses the player (SlimeTransho).
  static inline const int SLIME = platform::Animator::StringToHash("Slime");

  // The controller in use: the default one, or copAnimator while the cop skin shows.
  platform::Ref<platform::Animator> selfAnimator;
  platform::Ref<platform::GameObject> endFX;
  platform::Ref<PlayerMovement> playerMovement;
  // The powers' effects at the player, set in the scene.
  platform::Ref<PlayerEffects> playerAnimation;
  // The first piece tells whether the player is a rock.
  std::vector<platform::Ref<platform::GameObject>> rocks;
  // Template of the blood burst left where a trap got the player.
  platform::Ref<platform::GameObject> fxBlood;
  // Held pass cards in pickup order.
  std::vector<platform::Ref<PassCard>> cardsInHand;
  // Indexed by Skins (entry 0 belongs to None and is never shown).
  std::vector<platform::Ref<platform::GameObject>> skins;
  platform::Ref<platform::Animator> copAnimator;
  int currentSpellLevel = 0;
  Skins currentSkin = Skins::None;
  // Set by a looted barrel: the basic skin shows as the mutant one.
  bool isMutant = false;
  // The two flight accessories.
  std::vector<platform::Ref<platform::GameObject>> patins;
  platform::Ref<platform::GameObject> headCollider;

  platform::Animator* mainAnimator() const { return _mainAnimator.get(); }

  void ResetPlayer();
  // cause goes to the trace: "caught" (guards), "trap", "buffalo".
  void Die(std::string_view cause = "caught");
  void Electrocuted();
  void HitByBuffalo();
  void SetSkin(Skins skin);
  Skins GetSkin() const { return currentSkin; }
  void ResetRocks();
  bool IsRock() const;
  void Fly(bool active);
  void ChangeLayer(std::string_view nameLayer);
  void AddCardToHand(platform::Ref<PassCard> card);
  // Removes the first occurrence (nothing when absent) and always tells the level screen.
  void RemoveCardToHand(platform::Ref<PassCard> card);

  int ExecutionOrder() const override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::Animator> _mainAnimator;
};

const char* SkinName(Player::Skins skin);

inline Player* QVBehaviour::player() { return PLAYER.get(); }
inline void QVBehaviour::set_player(Player* value) { PLAYER = value; }

}  // namespace Qorvin
