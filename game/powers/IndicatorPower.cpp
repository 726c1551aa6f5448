/*
 * When the player enters the zone, hangs the help arrow on the bar button of the matching power,
 * shows it and destroys the zone's own object. The button is looked up by spell type at that
 * moment; without one the arrow is still shown, but stays where it was.
 */
#include "game/powers/IndicatorPower.h"

#include "game/base/GameStates.h"
#include "game/player/Player.h"
#include "game/powers/SpellBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

using Qorvin::SpellBase;

void IndicatorPower::Start() { isArrowDestroyed = false; }

void IndicatorPower::Fields(platform::FieldVisitor& v) {
  v("arrowHelp", arrowHelp);
  v("isArrowDestroyed", isArrowDestroyed);
  v("typeOfSpell", typeOfSpell);
}

void IndicatorPower::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& o = other.gameObject();
  if (!o.CompareTag("Player") || !o.GetComponent<Qorvin::Player>()) return;
  // The arrow moves to the button before this object is destroyed, so an arrow that began as a
  // child of the zone does not go with it.
  ReplaceArrow();
  if (arrowHelp) arrowHelp->SetActive(true);
  platform::Destroy(&gameObject());
}

platform::Ref<SpellBase> IndicatorPower::Spell() const {
  // The bar's buttons stand on the level screen.
  const Qorvin::GameStates* game = Qorvin::GameStates::Current();
  platform::Component* screen = game ? AsBase<platform::Component>(game->menuGame) : nullptr;
  if (!screen) return nullptr;
  for (SpellBase* s : screen->gameObject().GetComponentsInChildren<SpellBase>(false))
    if (s->typeOfSpell() == typeOfSpell) return s;
  return nullptr;
}

void IndicatorPower::ReplaceArrow() {
  platform::Ref<SpellBase> button = Spell();
  if (!button || !arrowHelp) return;
  platform::Transform& arrow = arrowHelp->transform();
  // With false the arrow keeps its local values instead of its world placement; position and scale
  // are then set relative to the button.
  arrow.SetParent(&button->transform(), false);
  arrow.SetLocalPosition({-200.f, 0.f, 0.f});
  arrow.SetLocalScale({2.f, 2.f, 2.f});
  // Swings without end between x -200, set above as the starting point, and -300, one second each
  // way.
  platform::Tweens::LocalMoveX(arrow, -300.f, 1.f)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

void IndicatorPower::RipArrow() {
  if (!isArrowDestroyed && arrowHelp) platform::Destroy(arrowHelp.get());
  isArrowDestroyed = true;
}
