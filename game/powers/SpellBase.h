#pragma once
// Base of every power button on the in-level bar. The templates double as the power catalogue: screens read
// their type and icons, and the Random power runs a template's activation directly.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/base/QVBehaviour.h"
#include "game/powers/SpellsManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace platform {
class Button;
class Image;
class Rigidbody;
class Sprite;
}  // namespace platform

class PlayerAnimation;
class PlayerMovement;

namespace Qorvin {

// The float of the Fly, Ghost and Telekinesis powers: gravity off and the player's height held while a tween
// lifts it by height in riseTime seconds. Land gives gravity back and stops a rise still under way, which
// would otherwise lift the player again.
class PlayerHover {
 public:
  void Lift(float height, float riseTime);
  void Land();

 private:
  platform::Tween _rise;
};

class SpellBase : public QVBehaviour {
 public:
  using TypeOfSpell = SpellsManager::TypeOfSpell;

  // Lowest and highest stored level a level table is read at.
  static constexpr int MIN_LEVEL = 1;
  static constexpr int MAX_LEVEL = 4;
  static constexpr float COLOR_DURATION = 0.35f;

  float timerEffect = 0.4f;
  std::vector<std::shared_ptr<platform::Sprite>> iconSpells;
  platform::Color activatedColor{0.f, 1.f, 4.f / 255.f, 1.f};
  platform::Color baseColor{1.f, 1.f, 1.f, 1.f};
  platform::Ref<platform::Image> imageButton;
  platform::Ref<platform::Image> imageButtonFill;
  float currentTimerEffect = 0.f;
  bool isActivated = false;
  bool isUpgradable = true;

  platform::Ref<platform::Button> actionButton() const { return _actionButton; }
  void set_actionButton(platform::Ref<platform::Button> b) { _actionButton = b; }
  TypeOfSpell typeOfSpell() const { return _typeOfSpell; }
  void set_typeOfSpell(TypeOfSpell t) { _typeOfSpell = t; }

  // Stored level of this power's type (default 1).
  int levelOfSpell() const;
  void set_levelOfSpell(int level);
  // levelOfSpell clamped to MIN_LEVEL..MAX_LEVEL, the index into a level table.
  int levelIndex() const;
  // The entry of a power's level table at its stored level.
  template <class T, size_t N>
  T AtLevel(const std::array<T, N>& table) const {
    static_assert(N > MAX_LEVEL, "a level table holds an entry for every level");
    return table[static_cast<size_t>(levelIndex())];
  }

  // Icon shown by the selection, upgrade and unlock screens (entry 2), or empty.
  std::shared_ptr<platform::Sprite> MenuIcon() const;

  void Awake() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

  virtual void SetupLevel() {}
  virtual void SetTypeOfSpell() { _typeOfSpell = TypeOfSpell::None; }
  virtual void ActiveSpell(bool /*forceActive*/) {}
  virtual void DisableSpell() {}

  // Common start: this power takes the slot, the button flashes and its fill counts down.
  void BaseActiveSpell();
  // Common end: frees the slot (when it names this power), stops the button's tweens and empties the fill.
  void BaseDisableSpell();

  // What the powers act on, each null when the scene lacks it.
  static PlayerAnimation* playerAnimation();
  static PlayerMovement* playerMovement();
  static platform::Rigidbody* playerBody();

 protected:
  // The activation rule shared by most powers: true when the caller should run BaseActiveSpell and its own
  // start; false when nothing happens or the tap ended the running power.
  bool ActivationAllowed(bool forceActive);
  // The end of the Bone, Lightning, Chameleon and BuffaloSpawn powers: slot freed and colour eased back, but
  // running tweens go on (the fill runs out by itself).
  void SoftDisableSpell();
  // Frees the shared slot when it names this power, or the Random power that runs this template.
  void ReleaseSpellSlot();
  void TraceSpell(bool on) const;

  // An animation bool on the player's controller in use.
  static void SetPlayerBool(int hash, bool value);

 private:
  platform::Ref<platform::Button> _actionButton;
  TypeOfSpell _typeOfSpell = TypeOfSpell::None;
};

}  // namespace Qorvin
