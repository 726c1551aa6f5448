#pragma once
// The component that shows the powers' effects at the player; PlayerAnimation, among the powers, is the one kind.
// The player only holds it, for the powers to find through PLAYER.

#include "game/base/QVBehaviour.h"

namespace Qorvin {

class PlayerEffects : public QVBehaviour {};

}  // namespace Qorvin
