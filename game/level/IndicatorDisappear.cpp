/*
 * Contact by the tagged player destroys the hint and then activates the emoji; either reference
 * may be left empty, and contact by any other body changes nothing.
 */
#include "game/level/IndicatorDisappear.h"

#include "game/level/LevelHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void IndicatorDisappear::Fields(platform::FieldVisitor& v) {
  v("indicator", indicator);
  v("feedbackEmoji", feedbackEmoji);
}

void IndicatorDisappear::OnTriggerEnter(platform::Collider& other) {
  if (!Qorvin::LevelHelpers::IsTaggedPlayer(other.gameObject())) return;
  if (indicator) platform::Destroy(indicator.get());
  if (feedbackEmoji) feedbackEmoji->SetActive(true);
}
