/*
 * Contact by the tagged player destroys the arrow first, if one is set, and then this object;
 * contact by any other body leaves both in place.
 */
#include "game/level/EndIndicator.h"

#include "game/level/LevelHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void EndIndicator::Fields(platform::FieldVisitor& v) { v("helpArrow", helpArrow); }

void EndIndicator::OnTriggerEnter(platform::Collider& other) {
  if (!Qorvin::LevelHelpers::IsTaggedPlayer(other.gameObject())) return;
  if (helpArrow) platform::Destroy(helpArrow.get());
  platform::Destroy(&gameObject());
}
