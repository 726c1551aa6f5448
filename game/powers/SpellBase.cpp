/*
 * Runs the shared life of a power: a button tap reaches the virtual ActiveSpell, BaseActiveSpell
 * takes the manager's single slot and starts the countdown, Update runs it down, and the virtual
 * DisableSpell ends it. The slot, isActivated and currentTimerEffect carry the state between these
 * steps. The type must be set before a level is read, because stored levels are looked up by type.
 * The static player helpers cope with a missing player by returning null or skipping the call.
 */
#include "game/powers/SpellBase.h"

#include <algorithm>

#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/PlayerAnimation.h"
#include "game/powers/SpellRandom.h"
#include "game/progress/DataManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenUi.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Qorvin {

// Without a data manager the level reads as 1, so level tables still give their first playable
// entry.
int SpellBase::levelOfSpell() const { return DATAMANAGER ? DATAMANAGER->GetSpellLevel(_typeOfSpell) : 1; }

void SpellBase::set_levelOfSpell(int level) {
  if (DATAMANAGER) DATAMANAGER->SetSpellLevel(_typeOfSpell, level);
}

// A stored 0 becomes 1 and a stored 7 becomes 4, so AtLevel stays inside a five-entry table and
// never reads entry 0.
int SpellBase::levelIndex() const { return std::clamp(levelOfSpell(), MIN_LEVEL, MAX_LEVEL); }

std::shared_ptr<platform::Sprite> SpellBase::MenuIcon() const {
  return iconSpells.size() > 2 ? iconSpells[2] : nullptr;
}

void SpellBase::Awake() {
  QVBehaviour::Awake();
  SetTypeOfSpell();
  if (imageButtonFill) imageButtonFill->SetFillAmount(0.f);
  _actionButton = GetComponent<platform::Button>();
  // A tap passes false and so cannot override another running power; SpellRandom passes true when
  // it starts a template.
  if (_actionButton) _actionButton->onClick.AddListener(this, [this] { ActiveSpell(false); });
  SetupLevel();
}

void SpellBase::Update() {
  if (!isActivated) return;
  currentTimerEffect -= platform::Time::deltaTime();
  // With 3 seconds left and frames of 0.5 seconds, the sixth frame brings the timer to 0. An
  // override of DisableSpell has to clear isActivated, or it would be called again on the next
  // frame.
  if (currentTimerEffect <= 0.f && isActivated) DisableSpell();
}

void SpellBase::Fields(platform::FieldVisitor& v) {
  v("timerEffect", timerEffect);
  v("iconSpells", iconSpells);
  v("activatedColor", activatedColor);
  v("baseColor", baseColor);
  v("imageButton", imageButton);
  v("imageButtonFill", imageButtonFill);
  v("currentTimerEffect", currentTimerEffect);
  v("isActivated", isActivated);
  v("isUpgradable", isUpgradable);
}

bool SpellBase::ActivationAllowed(bool forceActive) {
  SpellsManager* manager = SpellsManager::Instance.get();
  // One power at a time unless forced; pressing the running power's own button ends it.
  SpellBase* current = manager ? manager->RunningSpell() : nullptr;
  // forceActive lifts this check alone; the next one still ends a power that is activated and
  // holds the slot.
  if (current && current != this && !forceActive) return false;
  if (isActivated && current == this) {
    DisableSpell();
    return false;
  }
  return true;
}

void SpellBase::BaseActiveSpell() {
  // Overwrites whatever the slot held. SpellRandom relies on this: its template takes the slot
  // first, then Random's own call replaces it.
  if (SpellsManager::Instance) SpellsManager::Instance->currentSpellUse = this;
  if (imageButton) {
    platform::Tweens::ColorTo(*imageButton, activatedColor, COLOR_DURATION).OnComplete([this] {
      if (imageButton) imageButton->SetColor(baseColor);
      if (!imageButtonFill) return;
      imageButtonFill->SetFillAmount(1.f);
      // The flash has already used COLOR_DURATION, so the fill gets the rest: with a timerEffect
      // of 4 it drains over 3.65 seconds and is empty at 4.
      platform::Tweens::FillAmount(*imageButtonFill, 0.f, timerEffect - COLOR_DURATION).SetEase(platform::Ease::Linear);
    });
  }
  isActivated = true;
  currentTimerEffect = timerEffect;
  TraceSpell(true);
}

void SpellBase::ReleaseSpellSlot() {
  SpellsManager* manager = SpellsManager::Instance.get();
  if (!manager) return;
  // A slot held by an unrelated power is left alone, so ending a power displaced by a forced start
  // does not evict its successor.
  SpellBase* current = manager->currentSpellUse.get();
  if (current == this) {
    manager->currentSpellUse = nullptr;
    return;
  }
  // A template run by Random ends with the Random power that holds the slot.
  if (auto* random = dynamic_cast<SpellRandom*>(current); random && random->spell.get() == this)
    manager->currentSpellUse = nullptr;
}

void SpellBase::BaseDisableSpell() {
  // Read before the flag is cleared, so a repeated call emits no second "off" trace.
  const bool wasActive = isActivated;
  ReleaseSpellSlot();
  isActivated = false;
  if (imageButton) {
    // A power ended within its first 0.35 seconds still has the flash running; left alive, its
    // completion would fill the image again after the end.
    platform::Tweens::Kill(*imageButton);
    platform::Tweens::ColorTo(*imageButton, baseColor, COLOR_DURATION);
  }
  if (imageButtonFill) {
    platform::Tweens::Kill(*imageButtonFill);
    imageButtonFill->SetFillAmount(0.f);
  }
  if (wasActive) TraceSpell(false);
}

void SpellBase::SoftDisableSpell() {
  const bool wasActive = isActivated;
  isActivated = false;
  ReleaseSpellSlot();
  if (imageButton) platform::Tweens::ColorTo(*imageButton, baseColor, COLOR_DURATION);
  if (wasActive) TraceSpell(false);
}

void SpellBase::TraceSpell(bool on) const {
  if (!platform::Trace::Enabled()) return;
  platform::Trace::Emit("power", {{"power", TypeOfSpellName(_typeOfSpell)}, {"on", on}});
}

// static_cast makes no run-time check, so storing another class in Player's field would be
// undefined behaviour here.
PlayerAnimation* SpellBase::playerAnimation() {
  // The only kind of player effects there is.
  return PLAYER ? static_cast<PlayerAnimation*>(PLAYER->playerAnimation.get()) : nullptr;
}

PlayerMovement* SpellBase::playerMovement() { return PLAYER ? PLAYER->playerMovement.get() : nullptr; }

platform::Rigidbody* SpellBase::playerBody() {
  PlayerMovement* movement = playerMovement();
  return movement ? movement->rb() : nullptr;
}

// Physics lets go of the height (no gravity, y frozen) so the rise tween alone moves the player up and holds it.
void PlayerHover::Lift(float height, float riseTime) {
  if (platform::Rigidbody* body = SpellBase::playerBody()) {
    body->SetUseGravity(false);
    body->SetConstraints(platform::RigidbodyConstraints::FreezeRotation |
                         platform::RigidbodyConstraints::FreezePositionY);
  }
  if (!QVBehaviour::PLAYER) return;
  // Stops an earlier rise first, so two tweens never compete for the player's height.
  _rise.Kill();
  _rise = platform::Tweens::MoveY(QVBehaviour::PLAYER->transform(), height, riseTime);
}

void PlayerHover::Land() {
  _rise.Kill();
  if (platform::Rigidbody* body = SpellBase::playerBody()) {
    body->SetUseGravity(true);
    body->SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
  }
}

void SpellBase::SetPlayerBool(int hash, bool value) {
  if (PLAYER && PLAYER->selfAnimator) PLAYER->selfAnimator->SetBool(hash, value);
}

}  // namespace Qorvin
