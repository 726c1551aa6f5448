/*
 * Shows or hides a screen by switching its whole object on or off.
 */
#include "game/screens/AMenu.h"

#include "platform/engine/GameObject.h"

namespace Qorvin {

void AMenu::Display() { gameObject().SetActive(true); }

void AMenu::Hide() { gameObject().SetActive(false); }

}  // namespace Qorvin
