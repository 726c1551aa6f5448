/*
 * Drives the player's state through a level: skin, animator flags, held cards, and the ways a
 * level ends. Trigger contacts are sorted by tag into a win, a trap death or a laser death; guards
 * and buffaloes come in through Die and HitByBuffalo. Each ending stops movement, sets an
 * animation and tells GameStates. ResetPlayer then undoes what those endings and the powers
 * changed, so anything new that alters the player during a level needs its counterpart there. Skin
 * and animator are tied together, since SetSkin also chooses which animator selfAnimator points
 * to.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <string>

#include "game/base/GameExecutionOrders.h"
#include "game/base/GameStates.h"
#include "game/player/Cam.h"
#include "game/player/HandDisplay.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerMovement.h"
#include "game/toolbox/ExtensionMethods.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "toolkit/core/QVManager.h"
#include "toolkit/core/VibrationManager.h"
#include "toolkit/online/AnalyticsManager.h"

namespace Qorvin {

namespace {

// Analytics custom events of the player's deaths.
constexpr int EVENT_BUFFALO = 0;
constexpr int EVENT_LASER = 1;
constexpr int EVENT_TRAP = 2;

// Without a hub or an analytics manager the event is dropped silently, so gameplay does not depend
// on either.
void AddCustomEvent(int id) {
  if (auto* hub = QVBehaviour::qvManager(); hub && hub->analyticsManager) hub->analyticsManager->AddCustomEvent(id, 1);
}

void HeavyImpact() {
  if (auto* hub = QVBehaviour::qvManager(); hub && hub->vibrationManager) hub->vibrationManager->HeavyImpact();
}

void TraceDeath(std::string_view cause) {
  if (platform::Trace::Enabled()) platform::Trace::Emit("death", {{"cause", cause}});
}

// The level screen, where the hand shows.
HandDisplay* Hand() {
  GameStates* game = GameStates::Current();
  return game ? QVBehaviour::AsBase<HandDisplay>(game->menuGame) : nullptr;
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The switch has no default and names every skin; the empty string is reached only by a value cast
// from outside the enum.
const char* SkinName(Player::Skins skin) {
  switch (skin) {
    case Player::Skins::None:
      return "None";
    case Player::Skins::Basic:
      return "Basic";
    case Player::Skins::Mutant:
      return "Mutant";
    case Player::Skins::Ghost:
      return "Ghost";
    case Player::Skins::Cop:
      return "Cop";
    case Player::Skins::Chameleon2:
      return "Chameleon2";
    case Player::Skins::Rock2:
      return "Rock2";
    case Player::Skins::Slime:
      return "Slime";
  }
  return "";
}

int Player::ExecutionOrder() const { return GameExecutionOrders::Player; }

void Player::Fields(platform::FieldVisitor& v) {
  v("selfAnimator", selfAnimator);
  v("endFX", endFX);
  v("playerAnimation", playerAnimation);
  v("rocks", rocks);
  v("fxBlood", fxBlood);
  v("skins", skins);
  v("copAnimator", copAnimator);
  v("currentSpellLevel", currentSpellLevel);
  v("patins", patins);
  v("headCollider", headCollider);
}

void Player::Awake() {
  QVBehaviour::Awake();
  PLAYER = this;
  cardsInHand.clear();
  playerMovement = GetComponent<PlayerMovement>();
  // SetSkin overwrites selfAnimator for the cop skin, so the animator assigned in the scene is
  // kept here to return to.
  _mainAnimator = selfAnimator;
}

// The reset reads CAM and the movement's rigidbody, which Cam and PlayerMovement fill in their own
// Awake, so it waits for Start.
void Player::Start() { ResetPlayer(); }

// Everything a level may have changed on the player goes back: tweens, skin, camera, effects, cards, body,
// animator flags.
void Player::ResetPlayer() {
  // A buffalo hit leaves a jump running on this transform, which would go on moving the player in
  // the new level.
  platform::Tweens::Kill(transform());
  // Must come before SetSkin, which would otherwise turn Basic into Mutant. Showing the real basic
  // skin also points selfAnimator back at the main animator, so the loop below reaches both
  // controllers.
  isMutant = false;
  SetSkin(Skins::Basic);
  if (CAM) CAM->SwitchCam(9);
  // Sets playerSpeed to 6 as a side effect, so the return to baseSpeed has to come later.
  ResetRocks();
  // The exit elevator hides the player with the burst still running: a new level starts without it.
  SetActive(endFX, false);
  cardsInHand.clear();
  platform::Rigidbody* body = playerMovement ? playerMovement->rb() : nullptr;
  if (playerMovement) playerMovement->canMove = true;
  if (body) {
    body->SetVelocity(platform::Vec3::zero);
    body->SetAngularVelocity(platform::Vec3::zero);
  }
  // A power may have removed the tag, and cameras and rotating rooms recognise the player by it.
  gameObject().SetTag("Player");
  // HitByBuffalo takes the follow target away; this gives it back.
  if (CAM && CAM->vcam) CAM->vcam->SetFollow(&transform());
  // A non-null body was obtained through playerMovement, so playerMovement needs no check of its
  // own here.
  if (body) {
    body->SetIsKinematic(false);
    playerMovement->playerSpeed = playerMovement->baseSpeed;
  }
  // The cop skin's controller too: a level lost in cop form must not leave it fallen, nor its electrocution spent,
  // for the next time the cop skin shows.
  for (platform::Animator* animator : {selfAnimator.get(), copAnimator.get()}) {
    if (!animator) continue;
    // These are the flags that hold until cleared; WIN is missing because it is fired as a
    // trigger.
    for (int flag : {DIE, LIGHTING, ROCK, GHOST, BONE, CHAMELEON, ELECTROCUTION, BUFFALOSPAWN, COP, SLIME})
      animator->SetBool(flag, false);
    animator->SetFloat(SPEED_X, 0.f);
    animator->SetFloat(SPEED_Y, 0.f);
    animator->SetTrigger(IDLE);
  }
  Fly(false);
}

void Player::OnTriggerEnter(platform::Collider& other) {
  const platform::GameObject& trigger = other.gameObject();
  if (trigger.CompareTag("TriggerEnd")) {
    SetActive(endFX, true);
    // Winning stops movement here directly, as the deaths do in their own methods.
    if (playerMovement) playerMovement->canMove = false;
    if (selfAnimator) selfAnimator->SetTrigger(WIN);
    if (GameStates* game = GameStates::Current()) game->Win();
  }
  if (trigger.CompareTag("Trap")) {
    AddCustomEvent(EVENT_TRAP);
    Die("trap");
    if (fxBlood) {
      GameStates* game = GameStates::Current();
      // Parented to the map so that the blood is destroyed along with the level.
      platform::Transform* parent = game ? game->MapTransform() : nullptr;
      platform::Instantiate(*fxBlood, transform().position(), platform::Quat::identity, parent);
    }
  }
  if (trigger.CompareTag("Laser")) {
    AddCustomEvent(EVENT_LASER);
    Electrocuted();
  }
}

// The shared ending for guards, traps and buffaloes. The flag goes to selfAnimator, so the death
// plays on the controller of the skin now showing.
void Player::Die(std::string_view cause) {
  TraceDeath(cause);
  if (playerMovement) playerMovement->canMove = false;
  if (selfAnimator) selfAnimator->SetBool(DIE, true);
  if (GameStates* game = GameStates::Current()) game->Lose();
}

// Does not go through Die: the laser has its own animation flag, and calling both would trace the
// death twice and report the loss twice.
void Player::Electrocuted() {
  TraceDeath("laser");
  HeavyImpact();
  if (playerMovement) playerMovement->canMove = false;
  if (selfAnimator) selfAnimator->SetBool(ELECTROCUTION, true);
  if (GameStates* game = GameStates::Current()) game->Lose();
}

// Die does the tracing, the animation and the loss; what follows is only the flight towards the
// screen, so without a camera the level is still lost.
void Player::HitByBuffalo() {
  AddCustomEvent(EVENT_BUFFALO);
  HeavyImpact();
  if (playerMovement) playerMovement->canMove = false;
  Die("buffalo");
  if (!CAM) return;
  // With the target cleared, the camera stays put instead of chasing the player who is thrown at
  // it.
  if (auto* follow = CAM->GetComponentInChildren<platform::VirtualCamera>()) follow->SetFollow(nullptr);
  // Onto the rendering camera: our rig keeps Cam on a root that stays at the origin.
  const platform::Transform& view = CAM->qvCamera ? CAM->qvCamera->transform() : CAM->transform();
  platform::Tweens::Jump(transform(), view.position(), 7.5f, 1, 2.f);
  CAM->CamShake(5.f, 0.25f);
}

void Player::SetSkin(Skins skin) {
  // Hiding every skin first means at most one shows afterwards, whichever was on before.
  ExtensionMethods::ForEach(skins, [](const platform::Ref<platform::GameObject>& s) { SetActive(s, false); });
  // Only Basic is replaced: with isMutant set, Basic (1) becomes Mutant (2), while Ghost (3) stays
  // Ghost.
  const Skins effective = isMutant && skin == Skins::Basic ? Skins::Mutant : skin;
  const auto index = static_cast<size_t>(effective);
  // A list shorter than the enum shows no skin for the missing entries rather than reading past
  // its end.
  if (index < skins.size()) SetActive(skins[index], true);
  if (effective == Skins::Cop)
    selfAnimator = copAnimator;
  else if (effective == Skins::Basic)
    selfAnimator = _mainAnimator;
  // Stores the skin really shown, so GetSkin answers Mutant after a request for Basic while
  // isMutant is set.
  currentSkin = effective;
}

// Hiding the pieces is also what makes IsRock false, as no separate flag is kept.
void Player::ResetRocks() {
  ExtensionMethods::ForEach(rocks, [](const platform::Ref<platform::GameObject>& r) { SetActive(r, false); });
  SetSkin(Skins::Basic);
  // The walk's usual speed; a power ending here puts the movement's baseSpeed back right after.
  if (PLAYER && PLAYER->playerMovement) PLAYER->playerMovement->playerSpeed = 6.f;
}

// Asks the registered player when there is one, otherwise this object. An empty list or an unset
// first piece counts as not a rock.
bool Player::IsRock() const {
  const Player* p = PLAYER ? PLAYER.get() : this;
  return !p->rocks.empty() && p->rocks.front() && p->rocks.front()->activeInHierarchy();
}

void Player::Fly(bool active) {
  // Touches two entries at most and copes with a shorter list: one entry switches one, none does
  // nothing.
  for (size_t i = 0; i < std::min<size_t>(patins.size(), 2); ++i) SetActive(patins[i], active);
}

void Player::ChangeLayer(std::string_view nameLayer) {
  const int layer = platform::Layers::NameToLayer(nameLayer);
  // An unknown name leaves both layers as they were.
  if (layer < 0) {
    platform::Log::Warning("Player: no layer named " + std::string(nameLayer));
    return;
  }
  Player* p = PLAYER ? PLAYER.get() : this;
  // The body and the head collider are separate objects here, so each gets the layer explicitly.
  if (p->playerMovement && p->playerMovement->rb()) p->playerMovement->rb()->gameObject().SetLayer(layer);
  if (headCollider) headCollider->SetLayer(layer);
}

void Player::AddCardToHand(platform::Ref<PassCard> card) {
  cardsInHand.push_back(card);
  // The list is updated even when no level screen exists to show the card.
  if (HandDisplay* hand = Hand()) hand->AddCardToUI(card);
}

void Player::RemoveCardToHand(platform::Ref<PassCard> card) {
  // By the time a card is used its object is gone: the reference's life record still names it.
  auto it = std::find_if(cardsInHand.begin(), cardsInHand.end(), [&card](const platform::Ref<PassCard>& held) {
    // The first test keeps an empty held reference from matching an empty card, since two missing
    // records would compare equal.
    return held.life() && held.life() == card.life();
  });
  if (it != cardsInHand.end()) cardsInHand.erase(it);
  if (HandDisplay* hand = Hand()) hand->RemoveCardToUI(card);
}

}  // namespace Qorvin
