/*
 * Takes a key card from idle hover to pick-up. Awake tints the visual child and starts endless
 * tweens on it; the first contact with the player hands the card over, then starts a flight
 * coroutine and a shrink tween of half a second each. Both act on the visual child, while the
 * card's own object stays until one of them hides it or destroys it. The _taken flag keeps the
 * pick-up from running twice.
 */
#include "game/level/PassCard.h"

#include "game/level/BezierCurve.h"
#include "game/level/LevelHelpers.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Sprite.h"

namespace Qorvin {

// Compares life() and not the cards themselves, so neither card is dereferenced. Two empty
// references do not match, because the first life() must hold something.
bool SameCard(const platform::Ref<PassCard>& a, const platform::Ref<PassCard>& b) {
  return a.life() && a.life() == b.life();
}

void PassCard::Fields(platform::FieldVisitor& v) {
  v("color", color);
  v("cardIcon", cardIcon);
  v("getFX", getFX);
}

void PassCard::Awake() {
  QVBehaviour::Awake();
  _visual = QvObjectExtensions::GetChildObjectByName(gameObject(), "PassCard");
  if (_visual)
    if (auto* renderer = _visual->GetComponent<platform::Renderer>()) renderer->material()->color = color;
  if (auto* particles = GetComponentInChildren<platform::ParticleSystem>(true)) particles->main().startColor = color;
  RotateAndLevitate();
}

// The -1 loop counts repeat without end, so OnDestroy has to kill these tweens. Linear easing
// keeps the turn even where one 5-second round meets the next.
void PassCard::RotateAndLevitate() {
  if (!_visual) return;
  platform::Transform& t = _visual->transform();
  platform::Tweens::MoveY(t, 1.f, 1.f).SetEase(platform::Ease::InOutSine).SetLoops(-1, platform::LoopType::Yoyo);
  platform::Tweens::RotateBy(t, 360.f, platform::Vec3::up, 5.f, platform::Space::World)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1);
}

void PassCard::OnTriggerEnter(platform::Collider& other) {
  if (_taken || !LevelHelpers::IsTaggedPlayer(other.gameObject()) || !PLAYER) return;
  // Taken once: into the hand, the pick-up collider gone; the card flies to the player while it shrinks, and the
  // pick-up burst plays on the player once it is gone.
  _taken = true;
  PLAYER->AddCardToHand(platform::Ref<PassCard>(this));
  if (platform::Trace::Enabled())
    platform::Trace::Emit("card", {{"name", LevelHelpers::ThingName(gameObject())}, {"event", "picked"}});
  StartCoroutine(JumpIn());
  if (auto* own = GetComponent<platform::Collider>()) platform::Destroy(own);
  // With no visual there is no shrink whose completion could destroy the card, so it goes at once
  // and without the burst.
  if (!_visual) {
    platform::Destroy(&gameObject());
    return;
  }
  // The callback runs half a second later, so it holds a reference it can test instead of a bare
  // this.
  platform::Ref<PassCard> self(this);
  platform::Tweens::Scale(_visual->transform(), 0.f, 0.5f)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([self] {
        if (!self) return;
        if (self->getFX && PLAYER) {
          platform::Transform& p = PLAYER->transform();
          platform::Instantiate(*self->getFX, p.position() + platform::Vec3::up * 0.5f, platform::Quat::identity, &p);
        }
        platform::Destroy(&self->gameObject());
      });
}

platform::Routine PassCard::JumpIn() {
  if (!_visual || !PLAYER) co_return;
  platform::Transform& v = _visual->transform();
  if (platform::Transform* map = LevelHelpers::MapTransform()) v.SetParent(map, true);
  const platform::Vector3 start = v.position();
  // This position only shapes the arch; the loop reads the end point anew each frame. A start of
  // (0, 1, 0) and a player at (4, 0, 2) give a half of (2, 7, 1).
  const platform::Vector3 player = PLAYER->transform().position();
  // An arch over the midpoint, 6 above the card's start, ending on the player wherever he walks meanwhile.
  const platform::Vector3 half{(player.x + start.x) / 2.f, start.y + 6.f, (player.z + start.z) / 2.f};
  constexpr float kFlight = 0.5f;
  float t = 0.f;
  while (t < kFlight) {
    // Tested again after every wait, since the visual or the player may have gone between frames.
    if (!_visual || !PLAYER) co_return;
    _visual->transform().SetPosition(
        BezierCurve::QuadraticCurve(start, half, PLAYER->transform().position(), t / kFlight));
    t += platform::Time::deltaTime();
    co_await platform::NextFrame{};
  }
  gameObject().SetActive(false);
}

void PassCard::OnDestroy() {
  QVBehaviour::OnDestroy();
  if (_visual) platform::Tweens::Kill(_visual->transform());
}

}  // namespace Qorvin
