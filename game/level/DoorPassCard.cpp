/*
 * Adds a card check in front of the door toggle. Awake gives the door the look of its card, with
 * tinted leaves and an icon on the floating sign. OnTriggerEnter compares the player's hand with
 * neededCard and, on a match, toggles the door, removes the card from the hand and hides the sign.
 */
#include "game/level/DoorPassCard.h"

#include <algorithm>
#include <string>

#include "game/level/LevelHelpers.h"
#include "game/level/PassCard.h"
#include "game/toolbox/QvObjectExtensions.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/engine/Transform.h"
#include "platform/fx/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Qorvin {

void DoorPassCard::Fields(platform::FieldVisitor& v) {
  // The base call keeps isOpen and doors among the visited fields.
  DoorBehaviour::Fields(v);
  v("neededCard", neededCard);
}

void DoorPassCard::Awake() {
  DoorBehaviour::Awake();
  // Kept as text so the trace in OnTriggerEnter need not read it from the card object.
  if (neededCard) _neededCardName = LevelHelpers::ThingName(neededCard->gameObject());
  SetupColor();
  _cardSprite = QvObjectExtensions::GetChildObjectByName(gameObject(), "CardSprite");
  // A door without the sign skips the icon and the bobbing but still opens for its card.
  if (!_cardSprite) return;
  if (neededCard && !_cardSprite->children().empty())
    if (auto* image = _cardSprite->children().front()->GetComponent<platform::Image>())
      image->SetSprite(neededCard->cardIcon);
  platform::Tweens::LocalMoveY(_cardSprite->transform(), 7.5f, 1.f)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

void DoorPassCard::SetupColor() {
  if (!neededCard) {
    platform::Log::Warning("DoorPassCard " + gameObject().name() + ": no neededCard");
    return;
  }
  if (doors.size() < 2)
    platform::Log::Warning("DoorPassCard " + gameObject().name() + ": " + std::to_string(doors.size()) +
                           " leaves, two are tinted");
  // The limit guards both ends: a single leaf is not read past the list, and a third leaf keeps
  // its own colour.
  for (size_t i = 0; i < std::min<size_t>(doors.size(), 2); ++i) {
    platform::Renderer* renderer = doors[i] ? doors[i]->GetComponent<platform::Renderer>() : nullptr;
    if (renderer) renderer->material()->color = neededCard->color;
  }
}

void DoorPassCard::OnTriggerEnter(platform::Collider& other) {
  if (!LevelHelpers::IsTaggedPlayer(other.gameObject()) || !PLAYER) return;
  const auto& hand = PLAYER->cardsInHand;
  // An empty hand gives false, so the door stays as it is.
  const bool held = std::any_of(hand.begin(), hand.end(),
                                [this](const platform::Ref<PassCard>& card) { return SameCard(card, neededCard); });
  if (!held) return;
  OpenDoor();
  if (platform::Trace::Enabled()) platform::Trace::Emit("card", {{"name", _neededCardName}, {"event", "used"}});
  // The match was settled above, before this call changes the hand that the reference points to.
  PLAYER->RemoveCardToHand(neededCard);
  if (_cardSprite) _cardSprite->SetActive(false);
}

}  // namespace Qorvin
